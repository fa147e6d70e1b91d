"""The guided tutorials for make_screens.py: their cards and pointing hands
on a canvas above every screen, and their behaviour trees.

- templates/TutorialFirstThrow.json: the first throw (tutorial 0), placed in
  the first challenge level and in the endless scene.
- templates/TutorialPowerup.json: the first usable powerup (tutorial 2),
  placed in every challenge level.
- the first powerup bought in the shop (tutorial 1): an object of the shop's
  own scene (shop_screens), so its tree reaches the shop's widgets directly.
- trees/Tutorial0.json, Tutorial1.json, Tutorial2.json.

Nothing in the tutorials' canvases takes a touch except the cards' own
buttons, so a drag or a HUD button works as without them. Every step that
holds the player (a pause, a shop locked to one entry) ends by the card's
button too. Each function takes `ui`, the make_screens module."""
import json
import os

import keyboard  # the tutorial cards are main actions

SORTING_ORDER = 500  # above every screen (stack indices), below the loading screen
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
# The screens a level's tutorial shows over: the HUD, and the result screens
# the first throw's stars card may still stand on.
LEVEL_SCREENS = ["UILevelHUD", "UISuccess", "UIFoul", "UIFailureChallenge", "UIFailure"]
HUD_POWERUPS = ["Trajectory", "FreezeTime", "Portal", "DownwardSlam"]  # the HUD's button order


def canvas(ui, name, children, screens, comps=()):
    """A tutorial's canvas above every screen, shown only while one of
    `screens` is the top screen (so that, say, the pause screen opened in the
    middle of a gesture is not drawn under the hand and caption)."""
    return ui.obj(name, [ui.fill(), {"type": "Canvas", "sortingOrder": SORTING_ORDER},
                         {"type": "TutorialCanvasScreens", "screens": list(screens)}] + list(comps),
                  children)


def hand(ui, name, amin, pos, active=False, extra=()):
    """A pointing hand whose fingertip is at `pos` (the object's pivot): a
    ring where the finger touches, the finger, the palm below."""
    skin, line = "#ffe0bd", ui.NAVY
    return ui.obj(name, [ui.rt(amin, None, pos, (10, 10)), *extra], [
        ui.obj("Ring", [ui.rt((0.5, 0.5), None, (0, 0), (90, 90)),
                        ui.image([1, 1, 1, 0.55], 45, raycast=False)]),
        ui.obj("Finger Line", [ui.rt((0.5, 0.5), None, (0, -48), (42, 104)), ui.image(line, 21, raycast=False)]),
        ui.obj("Palm Line", [ui.rt((0.5, 0.5), None, (12, -128), (104, 104)), ui.image(line, 36, raycast=False)]),
        ui.obj("Finger", [ui.rt((0.5, 0.5), None, (0, -48), (30, 92)), ui.image(skin, 15, raycast=False)]),
        ui.obj("Palm", [ui.rt((0.5, 0.5), None, (12, -128), (92, 92)), ui.image(skin, 30, raycast=False)]),
    ], active)


def card(ui, name, root, r, lines, button_term, button_color=None):
    """A card of text lines with one button that closes it (UITutorialPanel).
    The card's look is its child "Box", which a tree may hide for a while
    without closing the card."""
    path = f"{root}/{name}"
    kids = []
    for i, (term, size, color) in enumerate(lines):
        t = ui.obj(f"Line {i + 1}", [ui.rt((0, 1), (1, 1), (-130, -35 - i * 75), (-340, 100), (0.5, 1))] +
                   ui.text("", size, color, i == 0, 0, term))
        t["components"][1]["wrap"] = True
        kids.append(t)
    # Wide enough for the longer German labels ("NICHT JETZT").
    kids.append(keyboard.main_action(ui.button(
        "Button", ui.rt((1, 0.5), None, (-140, 0), (240, 90)), button_color or ui.TEAL,
        size=34, term=button_term, click=ui.on_click(f"#{path}", "Close", component="UITutorialPanel"))))
    return ui.obj(name, [r, {"type": "UITutorialPanel"}], [
        ui.obj("Box", [ui.fill(), ui.image([0.08, 0.13, 0.24, 0.92], 40, raycast=False)], kids)], active=False)


def write_json(relative, data):
    with open(os.path.join(ROOT, relative), "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def var(name, kind, value=None, find=None):
    v = {"name": name, "type": kind}
    if value:
        v["value"] = value
    if find:
        v["find"] = find
    return v


def ref(name):
    return {"var": name}


def show(name, active=True):
    return {"type": "SetObjectActiveAction", "targetObject": ref(name), "isObjectActive": active}


def seen_and_saved(tutorial):
    return {"type": "ActionList", "actions": [{"type": "SetTutorialSeenAction", "tutorialID": tutorial},
                                              {"type": "SaveAction"}]}


def not_seen(tutorial):
    return {"type": "Inverter", "child": {"type": "IsTutorialSeenCondition", "tutorialID": tutorial}}


# ---------------------------------------------------------------- tutorial 0: the first throw


def first_throw(ui):
    root = "Tutorial"
    c = f"{root}/Canvas"
    # The drag gesture: from the ragdoll (where the follow cameras hold it,
    # 30 % across and about a third up) back and down, pressed, then released.
    gesture = hand(ui, "Hand", (0.3, 0.33), (0, 0), extra=[{"type": "Animator", "controller": "TutorialDrag"}])
    objects = [{"name": root, "components": [
        {"type": "TutorialBlackboard", "variables": [
            var("Hand", "object", f"#{c}/Hand"),
            var("DragCaption", "object", f"#{c}/Drag Caption"),
            var("StarsCard", "object", f"#{c}/Stars Card"),
            var("Success", "canvas", find="UISuccess"),
            var("Foul", "canvas", find="UIFoul"),
            var("Miss", "canvas", find="UIFailureChallenge")]},
        {"type": "BehaviourTreeOwner", "tree": "Tutorial0"}],
        "children": [canvas(ui, "Canvas", [
            gesture,
            ui.obj("Drag Caption", [ui.rt((0.5, 0), None, (0, 120), (1000, 100)),
                                    ui.image([0.08, 0.13, 0.24, 0.85], 50, raycast=False)],
                   [ui.label("Text", "", 40, ui.WHITE, True, term="Hud/DragHint")], active=False),
            card(ui, "Stars Card", c, ui.rt((0.5, 1), None, (0, -170), (1240, 230), (0.5, 1)),
                 [("Tutorial/Stars", 40, ui.GOLD), ("Tutorial/FromAbove", 36, ui.WHITE)], "Tutorial/GotIt"),
        ], LEVEL_SCREENS)]}]
    write_json("templates/TutorialFirstThrow.json", {"objects": objects})

    waits_for_result = [{"type": "WaitUntilCanvasIsEnabledAction", "targetCanvas": ref(n)}
                        for n in ("Success", "Foul", "Miss")]
    write_json("trees/Tutorial0.json", {
        "comment": "The first throw: the drag gesture until the launch, then stars and the drop-in rule.",
        "variables": {"Hand": "object", "DragCaption": "object", "StarsCard": "object",
                      "Success": "canvas", "Foul": "canvas", "Miss": "canvas"},
        "root": {"type": "Sequence", "children": [
            not_seen(0),
            {"type": "UndoableDecorator", "undoKey": "drag", "child": {
                "type": "ActionList", "actions": [show("Hand"), show("DragCaption")]}},
            {"type": "WaitUntilEventAction", "eventName": "Ragdoll+Event+Launched"},
            {"type": "UndoAction", "undoKey": "drag"},
            show("StarsCard"),
            seen_and_saved(0),
            # The card goes with its button, a result screen, or after a while.
            {"type": "Parallel", "policy": "any", "children": [
                {"type": "WaitUntilObjectIsActiveAction", "targetObject": ref("StarsCard"),
                 "isObjectActive": False},
                {"type": "Wait", "seconds": 8}] + waits_for_result},
            show("StarsCard", False)]}})

    # The gesture: press at the ragdoll, pull back and down, hold, let go.
    write_json("anim/TutorialDrag.json", {
        "parameters": [],
        "clips": {"Drag": {"length": 2.4, "loop": True, "tracks": [
            {"property": "position.x", "curve": [[0, 0], [0.4, 0], [1.4, -260], [2.0, -260], [2.4, -260]]},
            {"property": "position.y", "curve": [[0, 0], [0.4, 0], [1.4, -150], [2.0, -150], [2.4, -150]]},
            # The ring shows while the finger presses.
            {"path": "Ring", "property": "scale.x", "curve": [[0, 0], [0.3, 1], [1.9, 1], [2.0, 0], [2.4, 0]]},
            {"path": "Ring", "property": "scale.y", "curve": [[0, 0], [0.3, 1], [1.9, 1], [2.0, 0], [2.4, 0]]}]}},
        "layers": [{"name": "Base", "defaultState": "Drag", "states": [{"name": "Drag", "clip": "Drag"}],
                    "transitions": []}]})


# ---------------------------------------------------------------- tutorial 2: the first usable powerup


def first_powerup(ui):
    root = "Tutorial Powerup"
    c = f"{root}/Canvas"
    # The HUD's powerup column: 30 units in, 178 down, buttons 100 high 14
    # apart; the hand touches each button's disc.
    hands = [hand(ui, f"Hand {name}", (0, 1), (84, -228 - 114 * i)) for i, name in enumerate(HUD_POWERUPS)]
    hud = "UILevelHUD"
    variables = [var("Card", "object", f"#{c}/Card"),
                 var("Pause", "control", find=f"{hud}/Top Bar/Pause Button"),
                 var("Retry", "control", find=f"{hud}/Top Bar/Retry Button"),
                 var("StarsCard", "object", find="Tutorial/Canvas/Stars Card")]
    for i, name in enumerate(HUD_POWERUPS):
        variables.append(var(f"Hand{i}", "object", f"#{c}/Hand {name}"))
        variables.append(var(f"Count{i}", "object", find=f"{hud}/Powerups/Powerup {name}/Count"))
    objects = [{"name": root, "components": [
        {"type": "TutorialBlackboard", "variables": variables},
        {"type": "BehaviourTreeOwner", "tree": "Tutorial2"}],
        "children": [canvas(ui, "Canvas", hands + [
            card(ui, "Card", c, ui.rt((0.5, 1), None, (0, -170), (1100, 200), (0.5, 1)),
                 [("Tutorial/Powerup", 40, ui.GOLD)], "Tutorial/NotNow", ui.BLUE)], ["UILevelHUD"])]}]
    write_json("templates/TutorialPowerup.json", {"objects": objects})

    def branch(i):
        # A powerup's button is usable while its count shows; the step ends
        # when it is used (the count hides) or the card is closed.
        return {"type": "Sequence", "children": [
            {"type": "ObjectIsActive", "target": ref(f"Count{i}")},
            {"type": "UndoableDecorator", "undoKey": "powerup", "child": {"type": "ActionList", "actions": [
                show(f"Hand{i}"), show("Card"),
                # No way into the pause screen while the tutorial's own pause holds.
                {"type": "SetInteractableAction", "interactableElement": ref("Pause"), "isInteractable": False},
                {"type": "SetInteractableAction", "interactableElement": ref("Retry"), "isInteractable": False},
                {"type": "PauseAction"}]}},
            {"type": "Parallel", "policy": "any", "children": [
                {"type": "WaitUntilObjectIsActiveAction", "targetObject": ref(f"Count{i}"),
                 "isObjectActive": False},
                {"type": "WaitUntilObjectIsActiveAction", "targetObject": ref("Card"), "isObjectActive": False}]},
            {"type": "UndoAction", "undoKey": "powerup"},
            seen_and_saved(2)]}

    declared = {"Card": "object", "Pause": "control", "Retry": "control", "StarsCard": "object"}
    for i in range(len(HUD_POWERUPS)):
        declared[f"Hand{i}"] = "object"
        declared[f"Count{i}"] = "object"
    write_json("trees/Tutorial2.json", {
        "comment": "The first usable powerup, after the first throw: point at its button and pause until used.",
        "variables": declared,
        "root": {"type": "Sequence", "children": [
            not_seen(2),
            {"type": "Repeat", "until": "success", "child": {"type": "Sequence", "children": [
                {"type": "IsTutorialSeenCondition", "tutorialID": 0},
                # Not over the first throw's card (on the first level, after the launch).
                {"type": "Inverter", "child": {"type": "ObjectIsActive", "target": ref("StarsCard")}},
                {"type": "Selector", "children": [branch(i) for i in range(len(HUD_POWERUPS))]}]}}]}})


# ---------------------------------------------------------------- tutorial 1: the first powerup in the shop


def shop_tutorial(ui):
    """The shop's tutorial object, for the shop's scene."""
    root = "Tutorial Shop"
    c = f"{root}/Canvas"
    shop = "#UIShop"
    powerup = 0  # the flight preview ("Preview"): needs no level, so a first-time player can always have it
    objects = {"name": root, "components": [
        {"type": "TutorialBlackboard", "variables": [
            var("Shop", "canvas", shop),
            var("Powerups", "object", f"{shop}/Panel/Powerups"),
            var("PowerupPopup", "object", f"{shop}/Powerup Popup"),
            var("ConfirmPopup", "object", f"{shop}/Confirm Popup"),
            var("AddButton", "control", f"{shop}/Powerup Popup/Box/Add Button"),
            var("Card", "object", f"#{c}/Card"),
            var("CardBox", "object", f"#{c}/Card/Box"),
            var("HandItem", "object", f"#{c}/Hand Item"),
            var("HandBuy", "object", f"#{c}/Hand Buy"),
            var("HandYes", "object", f"#{c}/Hand Yes")]},
        {"type": "BehaviourTreeOwner", "tree": "Tutorial1"}],
        # Reference units from the bottom-left: the first powerup card's icon,
        # the quantity pop-up's buy button and the confirmation's yes button
        # (the hands touch their right ends, so the labels stay readable).
        # The card sits over the page's caption, clear of tabs and cards.
        "children": [canvas(ui, "Canvas", [
            hand(ui, "Hand Item", (0, 0), (330, 440)),
            hand(ui, "Hand Buy", (0, 0), (1225, 345)),
            hand(ui, "Hand Yes", (0, 0), (1225, 385)),
            card(ui, "Card", c, ui.rt((0.5, 0), None, (0, 605), (1200, 150), (0.5, 0)),
                 [("Tutorial/ShopFirst", 38, ui.GOLD)], "Tutorial/NotNow", ui.BLUE)], ["UIShop"])]}

    def only(name):
        # The card makes way for the pop-ups, which have their own way out.
        return {"type": "ActionList", "actions": [show(h, h == name) for h in ("HandItem", "HandBuy", "HandYes")] +
                [show("CardBox", name == "HandItem")]}

    locked = [{"type": "PowerupShopSetPriceOverrideAction", "powerupID": powerup, "price": 0},
              {"type": "PowerupShopDisableIfNotMatchAction", "powerupID": powerup},
              # A price of 0 would let the quantity grow without end: one, for the tutorial.
              {"type": "SetInteractableAction", "interactableElement": ref("AddButton"), "isInteractable": False},
              show("Card")]
    unlocked = [{"type": "PowerupShopEnableAllAction"},
                {"type": "PowerupShopUnsetPriceOverrideAction", "powerupID": powerup},
                {"type": "SetInteractableAction", "interactableElement": ref("AddButton"), "isInteractable": True},
                show("Card", False), show("CardBox"), show("HandItem", False), show("HandBuy", False), show("HandYes", False)]
    write_json("trees/Tutorial1.json", {
        "comment": "The first powerup: free, one, in the shop's powerup page. Leaving the page starts it over.",
        "variables": {"Shop": "canvas", "Powerups": "object", "PowerupPopup": "object",
                      "ConfirmPopup": "object", "AddButton": "control", "Card": "object", "CardBox": "object",
                      "HandItem": "object", "HandBuy": "object", "HandYes": "object"},
        "root": {"type": "Sequence", "children": [
            not_seen(1),
            {"type": "Repeat", "until": "success", "child": {"type": "Sequence", "children": [
                {"type": "WaitUntilCanvasIsEnabledAction", "targetCanvas": ref("Shop")},
                {"type": "WaitUntilObjectIsActiveAction", "targetObject": ref("Powerups")},
                {"type": "ActionList", "actions": locked},
                {"type": "Parallel", "policy": "any", "children": [
                    {"type": "WaitUntilEventAction", "eventName": "UIPowerupShopItem+Event+Purchased"},
                    {"type": "WaitUntilObjectIsActiveAction", "targetObject": ref("Card"), "isObjectActive": False},
                    {"type": "WaitUntilCanvasIsEnabledAction", "targetCanvas": ref("Shop"),
                     "isCanvasEnabled": False},
                    {"type": "WaitUntilObjectIsActiveAction", "targetObject": ref("Powerups"),
                     "isObjectActive": False},
                    # The hand follows the purchase: the card, the buy button, the yes button.
                    {"type": "Repeat", "child": {"type": "Selector", "children": [
                        {"type": "Sequence", "children": [
                            {"type": "ObjectIsActive", "target": ref("ConfirmPopup")}, only("HandYes")]},
                        {"type": "Sequence", "children": [
                            {"type": "ObjectIsActive", "target": ref("PowerupPopup")}, only("HandBuy")]},
                        only("HandItem")]}}]},
                {"type": "ActionList", "actions": unlocked},
                # Bought or declined with the page still open: done. Left: again on the next visit.
                {"type": "CanvasIsEnabled", "target": ref("Shop")},
                {"type": "ObjectIsActive", "target": ref("Powerups")},
                seen_and_saved(1)]}}]}})
    return [objects]


def templates(ui):
    first_throw(ui)
    first_powerup(ui)
