"""Demonstration levels: one scene per moving or blowing course element, each
with the same rig as a challenge level (make_levels.level) and a 1-, 2- and
3-star hoop, so `hoopfling validate-levels --level NAME` can prove it and
store its winning drags. They are not in the challenge list; open one with
`hoopfling --scene NAME,Environment` or replay it with `hoopfling sim`.

The 1- and 2-star hoops stand where the first challenge level has them; the
element sits beyond them, on the way to the 3-star hoop."""


def element(template, name, pos, overrides=None, rot=None, scale=None):
    o = {"template": template, "name": name, "position": list(pos)}
    if overrides:
        o["overrides"] = overrides
    if rot:
        o["rotation"] = list(rot)
    if scale:
        o["scale"] = list(scale)
    return o


def wind(name, pos, angle=0, force=120, mode=0, radius=3):
    """A wind zone from the Wind template (its gusts and fan follow `angle`)."""
    return element("Wind", name, pos, {
        ":Wind": {"angle": angle, "force": force, "forceMode": mode, "radius": radius}})


def rain(name, pos, force=400, mode=0, length=6, width=3, phases=None):
    o = {":Rain": {"force": force, "forceMode": mode, "length": length, "width": width}}
    if phases:
        o[":Rain"]["phases"] = [{"isOn": on, "duration": d} for on, d in phases]
    return element("Rain", name, pos, o)


def coin(name, pos, value=100):
    return element("Coin", name, pos, {":Coin": {"coinValue": value}})


def explosive(name, pos, force=320, radius=4, lift=1):
    return element("Explosive", name, pos, {
        ":Explosive": {"force": force, "radius": radius, "upwardsModifier": lift}})


def demo_levels(m):
    """The demonstration scenes by name; `m` is the make_levels module (its
    rig and part builders)."""
    base = lambda: [m.start_step(), m.hoop(1, [0, 2.0, 5.0]), m.hoop(2, [0, 2.8, 9.0])]
    levels = {}

    # Wind: a gust zone lifts and carries the ragdoll to a far, high hoop.
    levels["WindDemo"] = m.level(base() + [
        wind("Wind", [0, 4.0, 15.0], angle=35, force=6, mode=1, radius=3.5),
        m.hoop(3, [0, 6.0, 25.0]),
    ], camera_distance=24)

    # Rain: a wall hides the 3-star hoop; the rain behind it presses a lob
    # down into the hoop before it flies past.
    levels["RainDemo"] = m.level(base() + [
        m.box("Wall", [0, 3.0, 12.0], [1, 6, 0.6], m.STONE),
        rain("Rain", [0, 9.0, 14.6], force=45, mode=1, length=8.5, width=3.4,
             phases=[(True, 3.0), (False, 1.5)]),
        m.hoop(3, [0, 1.4, 13.6]),
    ], camera_distance=20)

    # Coins: a row of coins along the lob to the 3-star hoop.
    levels["CoinDemo"] = m.level(base() + [
        coin("Coin1", [0, 6.1, 6.5]),
        coin("Coin2", [0, 6.3, 8.5]),
        coin("Coin3", [0, 5.7, 10.5]),
        m.hoop(3, [0, 3.6, 13.5]),
    ], camera_distance=18)

    # Explosive: a charge on a stand blows the ragdoll up to a high hoop.
    levels["ExplosiveDemo"] = m.level(base() + [
        m.box("Stand", [0, 0.5, 15.0], [1, 1.0, 1.0], m.WOOD),
        explosive("Explosive", [0, 1.55, 15.0], force=550, lift=3),
        m.hoop(3, [0, 9.0, 32.0]),
    ], camera_distance=24)

    # Puncher: a fist punches across the lob to the 3-star hoop.
    levels["PuncherDemo"] = m.level(base() + [
        element("Puncher", "Puncher", [0, 7.0, 9.5]),
        m.hoop(3, [0, 3.0, 18.0]),
    ], camera_distance=20)

    # Rotator: a turning bar guards the 3-star hoop.
    levels["RotatorDemo"] = m.level(base() + [
        element("Spinner", "Spinner", [0, 4.0, 11.5]),
        m.hoop(3, [0, 3.6, 13.5]),
    ], camera_distance=18)

    # Moving platform: a platform going back and forth across the lob to the
    # 3-star hoop.
    levels["MovingPlatformDemo"] = m.level(base() + [
        element("MovingPlatform", "MovingPlatform", [0, 5.8, 8.0]),
        m.hoop(3, [0, 3.6, 13.5]),
    ], camera_distance=18)

    # Barrels: one that turns while it holds the ragdoll, one that travels,
    # and one that fires on a tap.
    levels["BarrelDemo"] = m.level(base() + [
        turning_barrel("TurningBarrel", [0, 2.0, 13.0]),
        *travelling_barrel("TravellingBarrel", [0, 1.6, 18.8], [[0, 0, 0], [0, 2.5, 0]]),
        tap_barrel("TapBarrel", [0, 1.4, 30.0]),
        m.hoop(3, [0, 4.6, 27.5]),
    ], camera_distance=26, length=80)
    return levels


def turning_barrel(name, pos, force=11000):
    """An automatic barrel that turns about the x axis while it holds the
    ragdoll and fires after 0.8 s, wherever its muzzle then points."""
    o = element("Barrel", name, pos, {
        ":Barrel": {"launchType": 1, "autoLaunchDelay": 0.8, "force": force,
                    "rotator": "#%s" % name, "rotatorEnable": 2, "rotatorDisable": 1}})
    o["components"] = [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                       {"type": "Rotator", "body": "#%s" % name, "axis": [1, 0, 0],
                        "rotationSpeed": -40}]
    return o


def travelling_barrel(name, pos, waypoints, force=11000, speed=1.5):
    """An automatic barrel that travels back and forth along `waypoints`
    (relative to `pos`) all the time. The route lives on a still object of
    its own, since its waypoints are in the route object's coordinates."""
    barrel = element("Barrel", name, pos, {
        ":Barrel": {"launchType": 1, "autoLaunchDelay": 1.0, "force": force,
                    "motionRoute": "#%s Route" % name, "motionRouteEnable": 1}})
    barrel["components"] = [{"type": "Rigidbody", "isKinematic": True, "useGravity": False}]
    # The post it rides: drawn only, behind the plane of play like the hoops'
    # poles, from the ground to the top of the route.
    top = max(w[1] for w in waypoints)
    half = (pos[1] + top) / 2
    post = {"name": "Post", "position": [0.7, top - half, 0], "components": [], "children": [
        {"name": "Mesh", "scale": [0.16, half, 0.16],  # the cylinder is 2 m tall
         "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": "#6B7A8F"}]}]}
    route = {"name": name + " Route", "position": list(pos), "components": [
        {"type": "MotionRoute", "rigidbody": "#%s" % name, "speed": speed,
         "waypoints": waypoints, "mode": 3}], "children": [post]}
    return [barrel, route]


def tap_barrel(name, pos, force=12000):
    """Fires when the player taps the screen."""
    return element("Barrel", name, pos, {":Barrel": {"launchType": 0, "force": force}})
