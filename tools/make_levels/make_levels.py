#!/usr/bin/env python3
"""Writes the challenge level scenes (assets/scenes/Challenge01.json ...) and
the shared environment scene (assets/scenes/Environment.json) from one
description, so that every level carries the same camera rig, input area,
presenter, level data and boundaries, and only its course differs.

World: play happens in the plane x = 0, y is up, z is screen right. The
ragdoll stands at z = 0 on the ground, whose top is y = 0. Everything that
the ragdoll can touch lives in the level scene (the shot simulator loads the
level alone); the environment scene only paints: sky, ground, backdrop and
the light. Run from the repository root after changing a level, then run
`hoopfling validate-levels --write` to find and store the winning drags."""
import json
import os
import sys

import challenge_levels
import demo_levels
import element_levels
import level_coins
import level_sound

# The palette of the courses: warm stone and wood against the green ground.
STONE = "#8D99AE"
STONE_DARK = "#5C677D"
WOOD = "#B5835A"
POLE = "#D9D9D9"
GRASS = "#4E9445"
GRASS_DARK = "#3F7F3A"
SKY_TOP = "#3D8BE0"
SKY_BOTTOM = "#CFEFFF"

# The mass of all the ragdoll's bodies (templates/Ragdoll.json), kg.
RAGDOLL_MASS = 18.7

# The layers whose hard contacts sound as hits in a challenge level: the
# course (10) and the endless platforms (13). Only the sound reads this mask
# in challenge mode, so no shot changes with it.
HIT_LAYERS = (1 << 10) | (1 << 13)


def vec(v):
    return [float(x) if isinstance(x, float) else x for x in v]


def box(name, pos, size, color, collider=True, layer=10, rot=None):
    """A solid block (collider on the Course layer) with its mesh."""
    o = {"name": name, "layer": layer, "position": vec(pos)}
    if rot:
        o["rotation"] = vec(rot)
    o["components"] = [{"type": "BoxCollider", "size": vec(size)}] if collider else []
    o["children"] = [{"name": "Mesh", "scale": vec(size),
                      "components": [{"type": "MeshRenderer", "mesh": "box", "color": color}]}]
    return o


def hoop(star, pos, pole=True):
    """A hoop worth `star` stars (1..3) at `pos`, on a pole behind the plane
    of play (the pole has no collider, so it never stops a shot)."""
    o = {"template": "Hoop", "name": "Hoop%d" % star, "position": vec(pos),
         "overrides": {":Hoop": {"star": star - 1}}}
    if pole and pos[1] > 1.2:
        h = pos[1] - 0.4
        o["children"] = [{"name": "Pole", "position": [0.9, -h / 2 - 0.4, 0.72],
                          "components": [], "children": [
                              {"name": "Mesh", "scale": [0.12, h / 2, 0.12],  # the cylinder is 2 m tall
                               "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                                               "color": POLE}]}]}]
    return o


def pad(name, pos, angle=70, speed=14):
    """A bounce pad that throws the whole ragdoll at `angle` degrees with
    `speed` m/s: an impulse of the ragdoll's mass times the speed, shared
    among the bodies by their masses, so every body gets the same speed."""
    return {"template": "BouncePad", "name": name, "position": vec(pos),
            "overrides": {":BouncePad": {"bounceAngle": angle, "bounceMode": 2,
                                         "bounceForce": round(speed * RAGDOLL_MASS, 1)}}}


def bounce_ball(name, pos, force=6000, scale=1.0):
    o = {"template": "BounceBall", "name": name, "position": vec(pos),
         "overrides": {":BounceBall": {"force": force}}}
    if scale != 1.0:
        o["scale"] = [scale, scale, scale]
    return o


def barrel(name, pos, force=14000, delay=0.6):
    """A barrel that fires on its own `delay` seconds after it caught the
    ragdoll, along its muzzle (45 degrees up and forward)."""
    return {"template": "Barrel", "name": name, "position": vec(pos),
            "overrides": {":Barrel": {"launchType": 1, "autoLaunchDelay": delay,
                                      "force": force}}}


def portal(name, entrance, exit_pos):
    """A designer-placed portal: entering the purple ring moves the ragdoll to
    the teal one, keeping its speed."""
    ez, ey = entrance
    xz, xy = exit_pos
    ring = lambda color: {"name": "Mesh", "rotation": [0, 0, 90], "scale": [1.6, 1.6, 1.6],
                          "components": [{"type": "MeshRenderer", "mesh": "torus",
                                          "color": color}]}
    return {"name": name, "components": [], "children": [
        {"name": "Entrance", "layer": 10, "position": [0, ey, ez],
         "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.8},
                        {"type": "Portal", "entranceCollider": "#%s/Entrance" % name,
                         "exitTransform": "#%s/Exit" % name, "cooldownFrames": 10}],
         "children": [ring("#7B2FF7")]},
        {"name": "Exit", "position": [0, xy, xz], "components": [], "children": [ring("#00C2A8")]}]}


def pickup(name, pos, kind=0):
    return {"template": "PowerupPickup", "name": name, "position": vec(pos),
            "overrides": {":PowerupPickup": {"powerupType": kind}}}


def level(elements, camera_distance=16.0, screen_y=0.68, length=70, element=None):
    """The parts every challenge level shares, then its course. `element`
    names the root objects (a name or a list) that make the 3-star hoop
    reachable: the validator takes them out and expects the hoop lost."""
    names = [element] if isinstance(element, str) else list(element or [])
    level_data = {"type": "LevelData", "levelRagdoll": "#Ragdoll"}
    if names:
        level_data["element"] = ",".join(names)
    objects = [
        {"name": "Main Camera", "position": [-camera_distance, 2, 4],
         "components": [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 400},
                        {"type": "CameraRig"}]},
        {"name": "Follow Camera", "components": [
            {"type": "FollowCamera", "screenX": 0.3, "screenY": screen_y, "deadZoneWidth": 0.2,
             "deadZoneHeight": 0.2, "cameraDistance": camera_distance, "fieldOfView": 50,
             "follow": "#Ragdoll/CameraTarget"}]},
        {"name": "Level Camera", "components": [
            {"type": "LevelCamera", "cameraRigController": "#Main Camera",
             "postLaunchScreenX": 0.35, "postLaunchScreenY": 0.55}]},
        {"name": "Input", "components": [
            {"type": "DragInputArea", "ragdoll": "#Ragdoll", "levelCamera": "#Level Camera"}]},
        {"name": "LevelPresenter", "components": [
            {"type": "LevelPresenter", "gameOverScreenName": "UISuccess",
             "foulScreenName": "UIFoul", "hudScreenName": "UILevelHUD"}]},
        {"name": "LevelData", "components": [level_data]},
        # The ground: solid, drawn by the environment scene.
        {"name": "Ground", "layer": 10, "position": [0, -0.5, length / 2 - 10],
         "components": [{"type": "BoxCollider", "size": [6, 1, length]}]},
        # Walls at both ends keep every shot on the course, so each one comes to rest.
        {"name": "Boundaries ", "components": [], "children": [
            {"name": "Back", "position": [0, 20, -8],
             "components": [{"type": "BoxCollider", "size": [6, 40, 1]}]},
            {"name": "Front", "position": [0, 20, length - 10.5],
             "components": [{"type": "BoxCollider", "size": [6, 40, 1]}]}]},
        {"template": "Ragdoll", "name": "Ragdoll", "position": [0, 0.1, 0],
         "overrides": {":Ragdoll": {"location": "#Follow Camera",
                                    "trajectoryCamera": "#Main Camera",
                                    "endlessPlatformLayer": HIT_LAYERS}}},
    ]
    return {"objects": objects + elements}


def start_step():
    """The block the ragdoll stands beside: a visual marker of the start line."""
    return box("Start", [0, 0.1, -1.2], [2, 0.2, 1.4], WOOD)


def near_hoops():
    """The start step and the 1- and 2-star hoops that every level from 11 on
    keeps within a plain throw; each level adds its element and 3-star hoop."""
    return [start_step(), hoop(1, [0, 1.5, 4.5]), hoop(2, [0, 2.6, 9.0])]


# --- the ten levels -------------------------------------------------------

LEVELS = {}

# 1: a straight shot. Three hoops in a rising row; the far one needs the
# longest, most exact throw.
LEVELS["Challenge01"] = level([
    start_step(),
    hoop(1, [0, 2.0, 5.0]),
    hoop(2, [0, 2.8, 9.0]),
    hoop(3, [0, 3.6, 13.5]),
])

# 2: height. The hoops stand on ever taller poles close by: steep lobs.
LEVELS["Challenge02"] = level([
    start_step(),
    hoop(1, [0, 4.5, 4.5]),
    hoop(2, [0, 6.8, 7.0]),
    hoop(3, [0, 9.0, 9.5]),
], camera_distance=19, screen_y=0.78)

# From level 3 on the 3-star hoop stands beyond the reach of any throw from
# the start (about 26 m away at 5 m height: a full-strength throw comes down
# short or passes too low), so the level's element is the way there.

# 3: a bounce pad far out throws the ragdoll on over a low wall to the far
# hoop.
LEVELS["Challenge03"] = level([
    start_step(),
    hoop(1, [0, 2.0, 5.5]),
    hoop(2, [0, 2.4, 9.5]),
    pad("Pad", [0, 0.1, 14.5], angle=55, speed=13),
    box("Wall", [0, 2.0, 21.0], [1, 4, 0.6], STONE),
    hoop(3, [0, 5.0, 27.0]),
], camera_distance=24, element='Pad')

# 4: the pad again, with no wall but nearer 1- and 2-star hoops: the bounce
# alone must find the far hoop, a narrower window than over the wall.
LEVELS["Challenge04"] = level([
    start_step(),
    hoop(1, [0, 1.5, 4.5]),
    hoop(2, [0, 2.6, 9.0]),
    pad("Pad", [0, 0.1, 14.5], angle=55, speed=13),
    hoop(3, [0, 5.0, 27.0]),
], camera_distance=24, element='Pad')

# 5: a barrel catches the ragdoll and fires it on to the far hoop.
LEVELS["Challenge05"] = level([
    start_step(),
    hoop(1, [0, 2.4, 3.8]),
    hoop(2, [0, 1.4, 8.5]),
    box("BarrelStand", [0, 0.3, 14.0], [1, 0.6, 1.0], WOOD),
    barrel("Barrel", [0, 1.4, 14.0], force=12000),
    hoop(3, [0, 4.8, 26.0]),
], camera_distance=24, element='Barrel')

# 6: a powerup pick-up floats on the way to the 3-star hoop.
LEVELS["Challenge06"] = level([
    start_step(),
    hoop(1, [0, 2.5, 6.0]),
    box("Ledge", [0, 1.9, 11.0], [1, 0.4, 3.0], STONE),
    hoop(2, [0, 3.4, 11.0]),
    pickup("Pickup", [0, 6.5, 9.0]),
    box("Step", [0, 0.8, 15.5], [1, 1.6, 0.5], STONE),
    hoop(3, [0, 1.2, 17.0]),
], camera_distance=18)

# 7: a portal. A wall too tall to throw over stands between the start and the
# 3-star hoop; the portal's exit is on the far side.
LEVELS["Challenge07"] = level([
    start_step(),
    hoop(1, [0, 1.8, 4.0]),
    hoop(2, [0, 2.2, 9.0]),
    box("Wall", [0, 8.0, 12.0], [1, 16, 0.8], STONE),
    portal("Portal", (6.0, 5.5), (16.0, 7.0)),
    hoop(3, [0, 4.0, 21.0]),
], camera_distance=22, element='Portal')

# 8: a pad and a barrel: the near pad lifts the ragdoll to the high 2-star
# hoop, the far barrel fires it on to the 3-star one.
LEVELS["Challenge08"] = level([
    start_step(),
    hoop(1, [0, 1.5, 3.5]),
    pad("Pad", [0, 0.1, 6.5], angle=60, speed=12),
    hoop(2, [0, 5.5, 15.5]),
    box("BarrelStand", [0, 0.3, 14.0], [1, 0.6, 1.0], WOOD),
    barrel("Barrel", [0, 1.4, 14.0], force=12000),
    hoop(3, [0, 4.8, 26.0]),
], camera_distance=24, element='Barrel')


# 9: a pad and a bumper: the bumper hangs over the 2-star hoop, so that
# hoop wants a flat throw; the far pad leads to the 3-star hoop.
LEVELS["Challenge09"] = level([
    start_step(),
    hoop(1, [0, 1.3, 6.0]),
    bounce_ball("Bumper", [0, 5.6, 9.0], force=6000, scale=1.4),
    hoop(2, [0, 2.4, 9.8]),
    pad("Pad", [0, 0.1, 14.5], angle=55, speed=13),
    hoop(3, [0, 5.0, 27.0]),
], camera_distance=24, element='Pad')

# 10: a barrel and a portal: the barrel fires into the portal.
LEVELS["Challenge10"] = level([
    start_step(),
    hoop(1, [0, 2.0, 4.0]),
    hoop(2, [0, 3.5, 10.0]),
    barrel("Barrel", [0, 3.0, 6.5], force=11000),
    box("Wall", [0, 6.0, 13.0], [1, 12, 0.8], STONE),
    portal("Portal", (10.0, 7.5), (17.0, 6.0)),
    hoop(3, [0, 3.5, 22.0]),
], camera_distance=22, element=['Barrel', 'Portal'])

# Stars needed to start each level: two more per level and three at the
# start of each block of five, so a player needs eleven of the fifteen stars
# a block offers (about three in four) to go on to the next. Only the second
# level asks for a single star: the first throw is the tutorial's.
def stars_required(count):
    req = [0, 1]
    for i in range(2, count):
        req.append(req[-1] + (3 if i % 5 == 0 else 2))
    return req[:count]


# Only every twentieth level hands out a reward (the success screen gives
# none elsewhere): level 20 the Trajectory powerups and the trail of id 6,
# level 40 the DownwardSlam powerups and the skin of id 9.
REWARDS = {
    20: {"hasPowerup": True, "powerupReward": 0, "count": 2, "hasTrail": True, "trailID": 6},
    40: {"hasPowerup": True, "powerupReward": 3, "count": 2, "hasSkin": True, "skinID": 9},
}


def challenge_config(names):
    entries = []
    for i, (name, req) in enumerate(zip(names, stars_required(len(names))), start=1):
        e = {"scene": name, "starsRequired": req, "hasPowerup": False, "powerupReward": 0,
             "count": 0, "hasSkin": False, "skinID": 0, "hasTrail": False, "trailID": 0}
        e.update(REWARDS.get(i, {}))
        entries.append(e)
    return {"challenges": entries}


def environment():
    """Sky, ground, backdrop and light, shared by every level."""
    hills = []
    for i, (z, h, w, c) in enumerate([(-30, 14, 30, GRASS_DARK), (-2, 20, 36, "#4C8F47"),
                                      (30, 16, 34, GRASS_DARK), (58, 22, 40, "#4C8F47"),
                                      (90, 15, 32, GRASS_DARK), (120, 19, 36, "#4C8F47")]):
        hills.append({"name": "Hill%d" % i, "position": [70, -h * 0.35, z], "scale": [w, h, w],
                      "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": c}]})
    mountains = []
    for i, (z, h, w) in enumerate([(-50, 60, 70), (10, 75, 80), (75, 65, 75), (140, 70, 80)]):
        mountains.append({"name": "Mountain%d" % i, "position": [160, -h * 0.2, z],
                          "scale": [w, h, w],
                          "components": [{"type": "MeshRenderer", "mesh": "sphere",
                                          "color": "#8FB8D8"}]})
    clouds = []
    for i, (z, y, s) in enumerate([(-20, 16, 7), (8, 19, 9), (28, 15, 6), (50, 20, 10),
                                   (75, 17, 8), (100, 21, 9)]):
        clouds.append({"name": "Cloud%d" % i, "position": [45, y, z], "scale": [2, s * 0.35, s],
                       "components": [{"type": "MeshRenderer", "mesh": "sphere",
                                       "color": "#FFFFFF", "lit": False},
                                      {"type": "CloudRotator"}]})
    trees = []
    for i, z in enumerate([-6, 3, 11, 19, 26, 34, 43, 51, 60]):
        x = 9 + (i % 3) * 4
        trees.append({"name": "Tree%d" % i, "position": [x, 0, z], "components": [], "children": [
            {"name": "Trunk", "position": [0, 0.9, 0], "scale": [0.35, 0.9, 0.35],
             "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": "#7A5230"}]},
            {"name": "Crown", "position": [0, 2.6, 0], "scale": [2.0, 2.2, 2.0],
             "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": "#3F8F3A"}]}]})
    return {"objects": [
        {"name": "Sky", "components": [
            {"type": "EnvironmentSky", "skyTop": SKY_TOP, "skyBottom": SKY_BOTTOM}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "color": "#FFF1DC", "intensity": 0.95, "ambient": "#56606E"}]},
        {"name": "Ground", "position": [40, -0.5, 40], "components": [], "children": [
            {"name": "Mesh", "scale": [120, 1, 400],
             "components": [{"type": "MeshRenderer", "mesh": "box", "color": GRASS}]}]},
        {"name": "Path", "position": [0, -0.49, 25], "components": [], "children": [
            {"name": "Mesh", "scale": [2.4, 1, 90],
             "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#B89F6A"}]}]},
        {"name": "Backdrop", "components": [], "children": hills + mountains + clouds + trees},
    ]}


def add_tutorials(levels):
    """The first throw's tutorial on the first level, the first usable
    powerup's on every level (templates written by make_screens)."""
    for i, data in enumerate(levels.values()):
        if i == 0:
            data["objects"].append({"template": "TutorialFirstThrow", "name": "Tutorial"})
        data["objects"].append({"template": "TutorialPowerup", "name": "Tutorial Powerup"})


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    scenes = os.path.join(root, "assets", "scenes")
    for i, data in enumerate(challenge_levels.challenge_levels(sys.modules[__name__], demo_levels,
                                                                   element_levels),
                             start=11):
        LEVELS["Challenge%02d" % i] = data
    add_tutorials(LEVELS)
    for name, data in LEVELS.items():
        write(os.path.join(scenes, name + ".json"),
              level_sound.add_sound(level_coins.add_coins(name, data)))
    for name, data in demo_levels.demo_levels(sys.modules[__name__]).items():
        write(os.path.join(scenes, name + ".json"), level_sound.add_sound(data))
    write(os.path.join(scenes, "Environment.json"), environment())
    write(os.path.join(root, "assets", "config", "ChallengeConfig.json"),
          challenge_config(sorted(LEVELS)))


if __name__ == "__main__":
    main()
