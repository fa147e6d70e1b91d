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
}


def add_coins(name, scene):
    """Adds the level's coins (if it has any) to its scene."""
    for i, (y, z) in enumerate(COINS.get(name, [])):
        scene["objects"].append({"template": "Coin", "name": "Coin%d" % (i + 1),
                                 "position": [0, y, z],
                                 "overrides": {":Coin": {"coinValue": COIN_VALUE}}})
    return scene
