#!/usr/bin/env python3
"""Adds the endless scene's scenery to assets/scenes/Endless.json: a skyline
that follows the ragdoll, a row of background buildings that the platform
manager's placements recycle, two lanes of traffic between the first and the
last building, and environment variants of which one shows per start.
Rerunning replaces what an earlier run added (objects named in SCENERY)."""
import json
import os

SCENERY = ["Skyline", "Background Buildings", "Traffic", "Cars", "Environment Variants",
           "Background"]
BUILDING_X = 46
SPACING = 40
LANE_TOP_X = 24
LANE_BOTTOM_X = 20


def mesh(name, pos, scale, color, kind="box", lit=True):
    c = {"type": "MeshRenderer", "mesh": kind, "color": color}
    if not lit:
        c["lit"] = False
    return {"name": name, "position": pos, "scale": scale, "components": [c]}


def building(i, z):
    h = [18, 26, 14, 30, 22, 16][i % 6]
    w = [10, 12, 9, 11, 13, 10][i % 6]
    color = ["#7D8CA3", "#9AA5B8", "#6C7A91", "#A7B1C2", "#8593A8", "#737F95"][i % 6]
    windows = [mesh("Window%d" % k, [-w / 2 - 0.05, 3 + k * 4, 0], [0.1, 1.6, w * 0.7], "#F4E7A1",
                    lit=False) for k in range(int(h / 4) - 1)]
    return {"name": "Building%d" % i, "position": [BUILDING_X, 0, z], "components": [],
            "children": [mesh("Mesh", [0, h / 2, 0], [w, h, w * 0.8], color)] + windows}


def car(i):
    color = ["#D64545", "#3A7BD5", "#F2B134", "#3FB07F"][i % 4]
    wheels = [mesh("Wheel%d" % k, [0, 0.35, dz], [0.7, 0.2, 0.7], "#222222", kind="cylinder")
              for k, dz in enumerate([-1.2, 1.2])]
    return {"name": "Car%d" % i, "active": False, "position": [LANE_BOTTOM_X, 0, 0],
            "components": [{"type": "CarEngine", "speed": 7 + 2 * (i % 3)}],
            "children": [mesh("Body", [0, 0.9, 0], [1.8, 0.9, 4.0], color),
                         mesh("Cabin", [0, 1.6, -0.3], [1.6, 0.6, 2.0], "#DDE7F0")] + wheels}


def scenery():
    buildings = [building(i, -40 + SPACING * i) for i in range(6)]
    skyline = {"name": "Skyline", "position": [150, 0, 0], "components": [], "children": [
        mesh("Tower%d" % k, [0, h / 2, -120 + k * 30], [12, h, 16], "#A9B8CC", lit=False)
        for k, h in enumerate([40, 55, 35, 62, 44, 50, 38, 58, 42])]}
    variants = {"name": "Environment Variants", "components": [
        {"type": "EnvironmentSpawnPosition",
         "environments": ["#Environment Variants/Trees", "#Environment Variants/Lamps",
                          "#Environment Variants/Flags"]}], "children": [
        {"name": "Trees", "active": False, "components": [], "children": [
            {"name": "Tree%d" % k, "position": [14, 0, -10 + k * 12], "components": [],
             "children": [mesh("Trunk", [0, 0.9, 0], [0.35, 0.9, 0.35], "#7A5230", "cylinder"),
                          mesh("Crown", [0, 2.6, 0], [2.0, 2.2, 2.0], "#3F8F3A", "sphere")]}
            for k in range(8)]},
        {"name": "Lamps", "active": False, "components": [], "children": [
            {"name": "Lamp%d" % k, "position": [16, 0, -10 + k * 12], "components": [],
             "children": [mesh("Post", [0, 2.5, 0], [0.15, 2.5, 0.15], "#444444", "cylinder"),
                          mesh("Light", [0, 5.1, 0], [0.6, 0.4, 0.6], "#FFE9A0", "sphere",
                               lit=False)]} for k in range(8)]},
        {"name": "Flags", "active": False, "components": [], "children": [
            {"name": "Flag%d" % k, "position": [15, 0, -10 + k * 12], "components": [],
             "children": [mesh("Pole", [0, 2, 0], [0.1, 2, 0.1], "#DDDDDD", "cylinder"),
                          mesh("Cloth", [0, 3.5, 0.6], [0.05, 0.8, 1.2],
                               ["#E94F37", "#3F88C5", "#F6AE2D"][k % 3])]} for k in range(8)]}]}
    cars = [car(i) for i in range(4)]
    manager = {"name": "Background", "components": [
        {"type": "EndlessBackgroundManager", "environmentCarManager": "#Traffic",
         "skyline": "#Skyline",
         "backgroundBuildings": ["#Background Buildings/Building%d" % i for i in range(6)],
         "distanceBetweenBuilding": SPACING}]}
    traffic = {"name": "Traffic", "components": [
        {"type": "EnvironmentCarManager", "endlessBackgroundManager": "#Background",
         "cars": ["#Cars/Car%d" % i for i in range(4)], "spawnXPosTop": LANE_TOP_X,
         "spawnXPosBottom": LANE_BOTTOM_X, "spawnTimeMinMax": [1.0, 3.0]}]}
    return [skyline, {"name": "Background Buildings", "components": [], "children": buildings},
            {"name": "Cars", "components": [], "children": cars}, manager, traffic, variants]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    path = os.path.join(root, "assets", "scenes", "Endless.json")
    with open(path) as f:
        scene = json.load(f)
    scene["objects"] = [o for o in scene["objects"] if o.get("name") not in SCENERY]
    scene["objects"] += scenery()
    # Each placement of a platform recycles a building.
    for o in scene["objects"]:
        if o.get("template") == "EndlessPlatforms":
            o.setdefault("overrides", {})[":EndlessPlatformManager"] = {"onPlacePlatform": [
                {"target": "#Background", "component": "EndlessBackgroundManager",
                 "method": "PlaceBuilding"}]}
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
