"""Keyboard shortcuts of the screens' buttons: Escape backs out of the top
screen (closes it, pauses a level, leaves a result screen for the menu) and
Enter presses a pop-up's or result screen's main button. The engine presses
a shortcut's button only when nothing covers it, so a pop-up's buttons take
the keys from the screen behind it. Keys are script names, space-separated.
The developer keys (C, K, L, B) are never used here."""

SHORTCUTS = {
    "UISettings/Popup/Close Button": "escape",
    "UIChallenges/Panel/Close Button": "escape",
    "UIChallenges/Locked Popup/OK Button": "return escape",
    "UIFinishAllChallenge/Panel/OK Button": "return escape",
    "UILevelHUD/Top Bar/Pause Button": "escape",
    "UILevelSettings/Panel/Resume Button": "escape",
    "UISuccess/Panel/Next Button": "return",
    "UISuccess/Panel/Menu Button": "escape",
    "UISuccess/Reward Popup/OK Button": "return escape",
    "UIFailureChallenge/Panel/Retry Button": "return",
    "UIFailureChallenge/Panel/Menu Button": "escape",
    "UIFoul/Panel/Retry Button": "return",
    "UIFoul/Panel/Menu Button": "escape",
    "UIFailure/Panel/Menu Button": "escape",
    "UIFailure/Buy Popup/Box/Confirm Button": "return",
    "UIFailure/Buy Popup/Box/Cancel Button": "escape",
    "UIFailure/Reward Popup/OK Button": "return escape",
}


def _walk(o, path, found):
    path = f"{path}/{o['name']}" if path else o["name"]
    keys = SHORTCUTS.get(path)
    if keys:
        buttons = [c for c in o["components"] if c["type"] == "Button"]
        assert buttons, f"{path} has no Button for its shortcut"
        buttons[0]["shortcut"] = keys
        found.add(path)
    for child in o.get("children", []):
        _walk(child, path, found)


def add_shortcuts(objects):
    """Sets the shortcut of every listed button among `objects` (one scene's
    screens); a listed path under these screens that is missing stops the bake."""
    found = set()
    for o in objects:
        _walk(o, "", found)
    roots = {o["name"] for o in objects}
    missing = [p for p in SHORTCUTS if p.split("/")[0] in roots and p not in found]
    assert not missing, f"shortcut buttons not found: {missing}"
