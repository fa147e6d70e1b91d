"""Challenge levels built on the course elements that move or turn: a
turning gate, a pad riding a moving platform, and barrels that turn while
they hold the ragdoll (one firing on its own, one on the player's tap).
Each keeps the usual 1- and 2-star hoops and puts the 3-star hoop where only
its element leads, naming the element so the validator can take it out and
prove the hoop lost.

`m` is the make_levels module (rig and part builders), `d` demo_levels (the
builders of the newer elements)."""


def gate_level(m, hoop, speed=50, at=15.0, height=12.0):
    """A tall gate turns end over end about its middle. Standing, it is too
    tall to throw over; a throw that comes while it lies flat passes under it
    to the hoop behind. The gate body and its rotator are separate objects,
    so the validator can take the turning out and leave the gate standing."""
    gate = {"name": "Gate", "layer": 10, "position": [0, height / 2, at], "components": [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": [1, height, 0.6]}], "children": [
        {"name": "Mesh", "scale": [1, height, 0.6], "components": [
            {"type": "MeshRenderer", "mesh": "box", "color": "#E4572E"}]}]}
    rotator = {"name": "Gate Rotator", "components": [
        {"type": "Rotator", "body": "#Gate", "axis": [1, 0, 0], "rotationSpeed": speed}]}
    return m.level(m.near_hoops() + [gate, rotator, m.hoop(3, [0, hoop[0], hoop[1]])],
                   element="Gate Rotator", camera_distance=22)


def moving_pad_level(m, hoop, at=14.5, travel=2.0, speed=1.0):
    """A platform slides back and forth with a bounce pad on it: where the pad
    is when the ragdoll lands sets where the bounce carries it."""
    plate = {"name": "Platform", "layer": 10, "components": [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": [2, 0.3, 2]}], "children": [
        {"name": "Mesh", "scale": [2, 0.3, 2], "components": [
            {"type": "MeshRenderer", "mesh": "box", "color": "#6B7A8F"}]},
        m.pad("Pad", [0, 0.2, 0], angle=55, speed=13)]}
    platform = {"name": "MovingPlatform", "position": [0, 0.15, at], "components": [
        {"type": "MotionRoute", "rigidbody": "#MovingPlatform/Platform", "speed": speed,
         "waypoints": [[0, 0, 0], [0, 0, travel]], "mode": 3}], "children": [plate]}
    return m.level(m.near_hoops() + [platform, m.hoop(3, [0, hoop[0], hoop[1]])],
                   element="MovingPlatform", camera_distance=24)


def turning_barrel_level(m, d, hoop, turn=32.0, delay=0.8):
    """A barrel on a stand catches the ragdoll lying flat and turns up while it
    holds it, firing once its muzzle points up and forward (the way a
    standing barrel fires) towards the far hoop."""
    barrel = d.turning_barrel("TurningBarrel", [0, 1.4, 14.0], force=12000)
    barrel["rotation"] = [turn, 0, 0]
    barrel["overrides"][":Barrel"]["autoLaunchDelay"] = delay
    barrel["components"][1]["rotationSpeed"] = -turn / delay
    return m.level(m.near_hoops() + [
        m.box("BarrelStand", [0, 0.3, 14.0], [1, 0.6, 1.0], m.WOOD), barrel,
        m.hoop(3, [0, hoop[0], hoop[1]])], element="TurningBarrel", camera_distance=24)


def tap_barrel_level(m, hoop, speed=-30):
    """A barrel that turns up while it holds the ragdoll and fires only when
    the player taps: the moment of the tap is the aim."""
    barrel = {"template": "Barrel", "name": "TapBarrel", "position": [0, 1.4, 14.0],
              "overrides": {":Barrel": {"launchType": 0, "force": 12000,
                                        "rotator": "#TapBarrel", "rotatorEnable": 2,
                                        "rotatorDisable": 1}},
              "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                             {"type": "Rotator", "body": "#TapBarrel", "axis": [1, 0, 0],
                              "rotationSpeed": speed}]}
    return m.level(m.near_hoops() + [
        m.box("BarrelStand", [0, 0.3, 14.0], [1, 0.6, 1.0], m.WOOD), barrel,
        m.hoop(3, [0, hoop[0], hoop[1]])], element="TapBarrel", camera_distance=24)
