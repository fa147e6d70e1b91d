# Runs the UIConfig bake on a fixture and checks what it writes and refuses.
import json, os, subprocess, sys, tempfile

tool, here = sys.argv[1], sys.argv[2]
assets = os.path.join(here, "assets")
out = os.path.join(tempfile.mkdtemp(), "config", "UIConfig.json")

def bake(config):
    path = os.path.join(tempfile.mkdtemp(), "in.json")
    json.dump(config, open(path, "w"))
    return subprocess.run([tool, path, assets, out], capture_output=True, text=True)

r = bake({"scenePaths": ["Screens", "scenes/More.json"]})
assert r.returncode == 0, r.stderr
baked = json.load(open(out))
assert baked["scenePaths"] == ["Screens", "scenes/More.json"], baked
# Root screens only, in scene and object order; a template's root counts.
assert baked["screens"] == [
    {"sceneName": "Screens", "screenName": "First"},
    {"sceneName": "Screens", "screenName": "FromTemplate"},
    {"sceneName": "More", "screenName": "Second"}], baked["screens"]

r = bake({"scenePaths": ["Screens", "NotThere"]})
assert r.returncode == 1 and "NotThere" in r.stderr, r
r = bake({"scenePaths": ["Screens", "Twin"]})
assert r.returncode == 1 and "First" in r.stderr, r
print("bake checks passed")
