"""Coins in the challenge levels: a few along the flight to each level's
3-star hoop, where a good throw carries the ragdoll through them. Coins are
triggers: they never change a shot, so the stored winning drags stay valid.
Each coin pays COIN_VALUE once per run of the level (a retry brings it back)."""

COIN_VALUE = 10

# Level scene -> coin positions (y, z) in the plane of play.
COINS = {
    "Challenge01": [(6.1, 6.3), (6.3, 8.0)],
    "Challenge02": [(9.0, 4.6), (10.3, 7.5)],
    "Challenge03": [(5.6, 7.4), (6.6, 22.5)],
    "Challenge04": [(5.1, 6.9), (6.6, 22.5)],
    "Challenge05": [(5.7, 6.4), (5.5, 21.9)],
    "Challenge06": [(7.5, 6.7), (8.0, 10.7)],
    "Challenge07": [(4.3, 4.6), (6.0, 18.2)],
    "Challenge08": [(5.7, 5.9), (5.5, 21.7)],
    "Challenge09": [(11.7, 7.4), (6.4, 22.4)],
    "Challenge10": [(8.1, 8.5), (5.7, 19.6)],
    "Challenge11": [(5.1, 5.8), (5.8, 7.0)],
    "Challenge12": [(4.9, 5.6), (5.6, 6.8)],
    "Challenge13": [(5.0, 5.6), (5.6, 6.9)],
    "Challenge14": [(4.7, 5.8), (5.3, 7.1)],
    "Challenge15": [(5.0, 5.6), (5.6, 6.8)],
    "Challenge16": [(5.3, 10.7), (5.3, 13.3)],
    "Challenge17": [(5.4, 11.1), (5.2, 13.7)],
    "Challenge18": [(5.3, 10.0), (5.3, 12.3)],
    "Challenge19": [(7.0, 9.1), (7.3, 11.2)],
    "Challenge20": [(11.6, 6.9), (12.3, 8.8)],
    "Challenge21": [(5.6, 4.6), (6.4, 5.8)],
    "Challenge22": [(5.2, 5.0), (5.9, 6.1)],
    "Challenge23": [(5.7, 6.9), (5.6, 8.5)],
    "Challenge24": [(5.6, 6.9), (5.7, 8.4)],
    "Challenge25": [(5.7, 6.4), (5.7, 7.9)],
    "Challenge26": [(5.0, 6.6), (5.1, 8.1)],
    "Challenge27": [(5.1, 6.6), (5.1, 8.1)],
    "Challenge28": [(5.5, 6.3), (5.7, 7.6)],
    "Challenge29": [(6.4, 4.7), (7.4, 5.8)],
    "Challenge30": [(6.3, 4.9), (7.4, 6.2)],
    "Challenge31": [(5.8, 6.7), (5.7, 8.3)],
    "Challenge32": [(5.7, 6.8), (5.6, 8.6)],
    "Challenge33": [(6.3, 6.2), (6.4, 7.8)],
    "Challenge34": [(9.2, 5.5), (9.7, 7.1)],
    "Challenge35": [(11.9, 6.0), (12.3, 7.6)],
    "Challenge36": [(4.2, 3.3), (7.2, 17.8)],
    "Challenge37": [(6.6, 8.8), (6.7, 10.9)],
    "Challenge38": [(5.1, 6.8), (5.1, 8.3)],
    "Challenge39": [(6.2, 9.1), (5.4, 11.6)],
    "Challenge40": [(6.0, 6.7), (6.1, 8.2)],
}


def add_coins(name, scene):
    """Adds the level's coins (if it has any) to its scene."""
    for i, (y, z) in enumerate(COINS.get(name, [])):
        scene["objects"].append({"template": "Coin", "name": "Coin%d" % (i + 1),
                                 "position": [0, y, z],
                                 "overrides": {":Coin": {"coinValue": COIN_VALUE}}})
    return scene
