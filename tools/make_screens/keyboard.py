"""The screens under the keyboard.

Shortcuts: Escape backs out of the top screen (closes it, pauses a level,
leaves a result screen for the menu) and Enter presses a pop-up's or result
screen's main button. The engine presses a shortcut's button only when
nothing covers it, so a pop-up's buttons take the keys from the screen behind
it. Keys are script names, space-separated. The developer keys (C, K, L, B)
are never used here, nor are Space and the arrows (Tab focus and aiming).

Main actions: the widget the keyboard's focus starts on when its screen or
pop-up comes up. A list's template marks every entry made from it; the
focus takes the first in reading order. Every other widget is reached with
Tab in reading order, except those listed as not navigable."""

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
    "UIBundleOffer/Box/Close Button": "escape",
    "UIFreeCoins/Confirm Popup/No Button": "escape",
    "UIFreeCoins/Received Popup/OK Button": "return escape",
    "UIFreeSpin/Popup/No Button": "escape",
    "UICredits/Panel/Close Button": "escape",
    "UIEventMessage/Panel/Accept Button": "return escape",
    "UIShop/Panel/Close Button": "escape",
    "UIShop/Message Popup/Box/OK Button": "return escape",
    "UIShop/Locked Popup/Box/OK Button": "return escape",
    "UIShop/Powerup Popup/Box/Cancel Button": "escape",
    "UIShop/Confirm Popup/Box/No Button": "escape",
    "UIShop/Bundle Popups/Pack Confirm/Box/Cancel Button": "escape",
    "UIShop/Bundle Popups/Item Received/Box/OK Button": "return escape",
    "UIShop/Bundle Popups/Coins Received/Box/OK Button": "return escape",
}

MAIN_ACTIONS = [
    "UIMainMenu/Buttons/Play Button",
    "UIChallenges/Panel/Scroll/Content/Template",
    "UIChallenges/Locked Popup/OK Button",
    "UISettings/Popup/Music/Slider",
    "UIFinishAllChallenge/Panel/OK Button",
    "UIBundleOffer/Box/Shop Button",
    "UIFreeCoins/Confirm Popup/Watch Button",
    "UIFreeCoins/Received Popup/OK Button",
    "UIFreeSpin/Popup/Watch Button",
    "UIWheel/Panel/Spin Button",
    "UIWheel/Winnings/Accept Button",
    "UICredits/Panel/Close Button",
    "UIEventMessage/Panel/Accept Button",
    "UILevelSettings/Panel/Resume Button",
    "UISuccess/Panel/Next Button",
    "UISuccess/Reward Popup/OK Button",
    "UIFailureChallenge/Panel/Retry Button",
    "UIFoul/Panel/Retry Button",
    "UIFailure/Panel/Coins Button",
    "UIFailure/Buy Popup/Box/Confirm Button",
    "UIFailure/Reward Popup/OK Button",
    "UIShop/Panel/Powerups/Scroll/Content/Template",
    "UIShop/Panel/Skins/Scroll/Content/Template",
    "UIShop/Panel/Trails/Scroll/Content/Template",
    "UIShop/Panel/Bundles/Scroll/Content/Template",
    "UIShop/Panel/Coins/Scroll/Content/Template",
    "UIShop/Message Popup/Box/OK Button",
    "UIShop/Locked Popup/Box/OK Button",
    "UIShop/Powerup Popup/Box/OK Button",
    "UIShop/Confirm Popup/Box/Yes Button",
    "UIShop/Bundle Popups/Pack Confirm/Box/OK Button",
    "UIShop/Bundle Popups/Item Received/Box/OK Button",
    "UIShop/Bundle Popups/Coins Received/Box/OK Button",
]

# Buttons Tab passes by: the shop's title replays the shop's entrance when
# clicked, a flourish with nothing to catch the pointer either.
NOT_NAVIGABLE = [
    "UIShop/Panel/Title Button",
]

WIDGETS = ("Button", "Toggle", "Slider", "Dropdown")


def main_action(o):
    """Marks the widget of object `o` as its screen's main action (for
    objects built outside the screens, such as the tutorials' cards)."""
    widgets = [c for c in o["components"] if c["type"] in WIDGETS]
    assert widgets, f"{o['name']} has no widget to be a main action"
    widgets[0]["mainAction"] = True
    return o


def _walk(o, path, found):
    path = f"{path}/{o['name']}" if path else o["name"]
    keys = SHORTCUTS.get(path)
    if keys:
        buttons = [c for c in o["components"] if c["type"] == "Button"]
        assert buttons, f"{path} has no Button for its shortcut"
        buttons[0]["shortcut"] = keys
        found.add(path)
    if path in MAIN_ACTIONS:
        main_action(o)
        found.add(path)
    if path in NOT_NAVIGABLE:
        [w for w in o["components"] if w["type"] in WIDGETS][0]["navigable"] = False
        found.add(path)
    for child in o.get("children", []):
        _walk(child, path, found)


def add_shortcuts(objects):
    """Sets the shortcut of every listed button and marks the main actions
    among `objects` (one scene's screens); a listed path under these screens
    that is missing stops the bake."""
    found = set()
    for o in objects:
        _walk(o, "", found)
    roots = {o["name"] for o in objects}
    missing = [p for p in list(SHORTCUTS) + MAIN_ACTIONS + NOT_NAVIGABLE
               if p.split("/")[0] in roots and p not in found]
    assert not missing, f"shortcut buttons not found: {missing}"
