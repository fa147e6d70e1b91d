#!/usr/bin/env python3
"""Writes the screen scenes (assets/scenes/MenuScreens.json and
LevelScreens.json) from one description, so that the screens share one
palette and one set of building blocks. Layout is in units of the 1920x1080
reference canvas. Run from the repository root after changing a screen."""
import json
import sys

import shop  # the shop screens and the main menu's shop buttons
import devtools  # the developer tools' screens
import tutorials  # the tutorials' cards, hands and trees
import keyboard  # the keys that press buttons
import best_scores  # the best endless score shown on the menu and the failure screen
import rewards  # free coins, the prize wheel, credits and the event message
import replay  # the result screens' Replay button and the replay's overlay
import holdable  # the left-handed HUD and the text size choices on the settings screen
import stars  # won and not-won stars that differ in shape

# The palette: a deep navy night, amber for titles and stars, teal for the
# main action, blue for secondary ones, coral for leaving or failing.
NAVY = "#14213d"
PANEL = "#1d3461"
PANEL_DARK = "#16294d"
AMBER = "#fca311"
GOLD = "#ffd166"
TEAL = "#2ec4b6"
BLUE = "#3a86ff"
CORAL = "#ef476f"
GREEN = "#06d6a0"
WHITE = "#ffffff"
MUTED = "#b8c4d9"
TRACK = "#0f1b33"


def rt(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin),
            "anchorMax": list(amax if amax else amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(inset=0):
    return rt((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def obj(name, comps, children=None, active=True):
    o = {"name": name, "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def image(color, radius=0, sprite=None, raycast=True):
    c = {"type": "Image", "color": color}
    if radius:
        c["cornerRadius"] = radius
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(s, size=40, color=WHITE, bold=False, align=1, term=None):
    # Every language must fit: shrink on one line to 60 % first, then wrap.
    comps = [{"type": "Text", "text": term or s, "fontSize": size, "bold": bold, "align": align,
              "valign": 1, "color": color, "raycastTarget": False,
              "overflow": 2, "minFontSize": round(size * 0.6), "wrap": True}]
    if term:
        comps.append({"type": "LocalizedText", "term": term})
    return comps


def label(name, s, size, color=WHITE, bold=False, r=None, align=1, term=None):
    return obj(name, [r or fill()] + text(s, size, color, bold, align, term))


def icon(sprite, size=64, pos=(0, 0), color=WHITE, amin=(0.5, 0.5), name="Icon"):
    return obj(name, [rt(amin, None, pos, (size, size)), image(color, sprite=sprite, raycast=False)])


def on_click(target, method, arg=None, component="UIScreen"):
    call = {"target": target, "component": component, "method": method}
    if arg is not None:
        call["arg"] = arg
    return [call]


def button(name, r, color, caption=None, sprite=None, size=44, click=None, icon_size=64,
           term=None, active=True, interactable=True):
    b = {"type": "Button"}
    if click:
        b["onClick"] = click
    if not interactable:
        b["interactable"] = False
    children = []
    if sprite and (caption or term):
        children.append(icon(sprite, icon_size, (40 + icon_size / 2, 0), amin=(0, 0.5)))
        children.append(obj("Label", [rt((0, 0), (1, 1), (40 + icon_size / 2, 0),
                                         (-(80 + icon_size), 0))] +
                            text(caption, size, WHITE, True, 1, term)))
    elif sprite:
        children.append(icon(sprite, icon_size))
    elif caption or term:
        children.append(label("Label", caption, size, WHITE, True, term=term))
    return obj(name, [r, image(color, 28), b], children, active)


def screen(name, controller, children, backdrop=0.7):
    comps = [fill(), {"type": "Canvas"}, {"type": "UIScreen"}]
    if controller:
        comps[2]["screen"] = controller
    kids = []
    if backdrop:
        kids.append(obj("Backdrop", [fill(), image([0.08, 0.13, 0.24, backdrop])]))
    return obj(name, comps, kids + children)


def panel(name, size, children, pos=(0, 0), title=None, title_color=AMBER, term=None, title_rect=None):
    kids = []
    if title or term:
        kids.append(obj("Title", [title_rect or rt((0.5, 1), None, (0, -70), (size[0] - 80, 100))] +
                        text(title, 72, title_color, True, 1, term)))
    return obj(name, [rt((0.5, 0.5), None, pos, size), image(PANEL, 40)], kids + children)


def slider(root, name, caption, pos, width=720, value=0.5, term=None):
    path = f"{root}/{name}"
    return obj(name, [rt((0.5, 0.5), None, pos, (width, 110))], [
        obj("Caption", [rt((0, 1), (1, 1), (0, 0), (0, 44), (0.5, 1))] +
            text(caption, 34, MUTED, False, 0, term)),
        obj("Slider", [rt((0, 0), (1, 0), (0, 10), (0, 40), (0.5, 0)), image(TRACK, 20),
                       {"type": "Slider", "value": value, "fillRect": f"{path}/Slider/Fill Area/Fill",
                        "handleRect": f"{path}/Slider/Handle Area/Handle"}], [
            obj("Fill Area", [rt((0, 0), (1, 1), (0, 0), (-40, 0))], [
                obj("Fill", [rt((0, 0), (0.5, 1), (0, 0), (40, 0)), image(TEAL, 20, raycast=False)])]),
            obj("Handle Area", [rt((0, 0), (1, 1), (0, 0), (-40, 0))], [
                obj("Handle", [rt((0.5, 0), (0.5, 1), (0, 0), (56, 16)), image(WHITE, 28)])])])])


def toggle(root, name, caption, pos, term=None):
    path = f"{root}/{name}"
    return obj(name, [rt((0.5, 0.5), None, pos, (720, 70)), image([0, 0, 0, 0]),
                      {"type": "Toggle", "isOn": True, "graphic": f"{path}/Box/Check",
                       "targetGraphic": f"{path}/Box"}], [
        obj("Box", [rt((0, 0.5), None, (0, 0), (64, 64), (0, 0.5)), image(TRACK, 14)], [
            obj("Check", [fill(8), image(TEAL, 8, "icon_check")])]),
        obj("Label", [rt((0, 0), (1, 1), (44, 0), (-88, 0))] + text(caption, 36, WHITE, False, 0, term))])


def stars_row(name, pos, size):
    return stars.row(sys.modules[__name__], name, pos, size)


# ---------------------------------------------------------------- menus


def main_menu():
    root = "#UIMainMenu"
    return screen("UIMainMenu", {
        "type": "UIMainMenu", "endlessButton": f"{root}/Buttons/Endless Button",
        "endlessSceneName": "Endless", "previewGroup": f"{root}/Character",
        "freeCoinsParticle": f"{root}/Coins/Glow", **shop.menu_fields(root),
        **rewards.main_menu_fields(root)}, [
        label("Title", "Hoopfling", 160, AMBER, True, rt((0.5, 1), None, (0, -70), (1400, 190), (0.5, 1)),
              term="Game/Title"),
        label("Tagline", "", 44, MUTED, False, rt((0.5, 1), None, (0, -260), (1400, 60), (0.5, 1)),
              term="Menu/Tagline"),
        obj("Character", [rt((0.5, 0.5), None, (-560, -80), (240, 340)), image("#ff7043", 70)], [
            obj("Face", [rt((0.5, 1), None, (0, -70), (120, 60)), image("#ffe0b2", 30)]),
            obj("Ball", [rt((1, 1), None, (20, 20), (120, 120)), image("#ff9800", 60)], [
                obj("Seam", [fill(50), image("#e65100", 4)])])]),
        obj("Hoop", [rt((0.5, 0.5), None, (600, 60), (220, 220)), image(AMBER, sprite="icon_hoop")]),
        obj("Buttons", [rt((0.5, 0.5), None, (0, -90), (640, 480))], [
            button("Play Button", rt((0.5, 1), None, (0, -60), (620, 130)), GREEN, "PLAY", "icon_play",
                   52, on_click(root, "Open", "UIChallenges"), term="Menu/Play"),
            button("Endless Button", rt((0.5, 1), None, (0, -215), (620, 130)), BLUE, "ENDLESS",
                   "icon_hoop", 52, term="Menu/Endless"),
            button("Settings Button", rt((0.5, 1), None, (0, -370), (620, 130)), PANEL, "SETTINGS",
                   "icon_gear", 52, on_click(root, "Open", "UISettings"), term="Menu/Settings"),
        ]),
        obj("Coins", [rt((1, 1), None, (-40, -40), (300, 90), (1, 1)), image([0, 0, 0, 0.4], 45),
                      {"type": "PlayerPresenter", "coinsText": f"{root}/Coins/Amount"}], [
            obj("Glow", [fill(-8), image([1, 0.82, 0.4, 0.25], 50, raycast=False)]),
            icon("icon_coin", 60, (45, 0), GOLD, (0, 0.5)),
            obj("Amount", [rt((0, 0), (1, 1), (40, 0), (-100, 0))] + text("0", 44, WHITE, True, 0)),
        ]),
    ] + shop.menu_buttons(sys.modules[__name__], root) +
        rewards.main_menu_objects(sys.modules[__name__], root), backdrop=0.35)


def settings():
    root = "#UISettings"
    p = f"{root}/Popup"
    return screen("UISettings", {
        "type": "UISettings", "closeButton": f"{p}/Close Button", "settingsPopup": p,
        "creditsButton": f"{p}/Credits Button", "languageDropdown": f"{p}/Language",
        "BGMSlider": f"{p}/Music/Slider", "SFXSlider": f"{p}/Effects/Slider",
        "OpacitySlider": f"{p}/Opacity/Slider", "ZoomInToggle": f"{p}/Zoom",
        "tiltButtons": [f"{p}/Tilt Preview/Left", f"{p}/Tilt Preview/Right"],
        "restorePurchasesButton": f"{p}/Restore Button"}, [
        panel("Popup", (1000, 960), [
            button("Close Button", rt((1, 1), None, (-20, -20), (100, 100), (1, 1)), CORAL,
                   sprite="icon_close", icon_size=56),
            slider(p, "Music", "Music", (0, 270), term="Settings/Music"),
            slider(p, "Effects", "Sound effects", (0, 140), term="Settings/Effects"),
            slider(p, "Opacity", "Tilt button opacity", (0, 10), term="Settings/Opacity"),
            obj("Tilt Preview", [rt((0.5, 0.5), None, (0, -100), (400, 100))], [
                button("Left", rt((0, 0.5), None, (60, 0), (100, 100)), BLUE, sprite="icon_arrow_left"),
                button("Right", rt((1, 0.5), None, (-60, 0), (100, 100)), BLUE, sprite="icon_arrow_right"),
            ]),
            toggle(p, "Zoom", "Zoom the camera in", (0, -200), term="Settings/Zoom"),
            obj("Language", [rt((0.5, 0.5), None, (-170, -330), (380, 80)), image(TRACK, 16),
                             {"type": "Dropdown", "captionText": f"{p}/Language/Label",
                              "fontSize": 34}], [
                obj("Label", [fill(20)] + text("", 34, WHITE, False, 0))]),
            button("Credits Button", rt((0.5, 0.5), None, (210, -330), (300, 80)), BLUE, "CREDITS",
                   size=36, term="Settings/Credits"),
            button("Restore Button", rt((0.5, 0.5), None, (0, -428), (560, 64)), PANEL_DARK,
                   "RESTORE PURCHASES", size=30, term="Settings/Restore"),
        ], title="SETTINGS", term="Settings/Title"),
    ])


def challenges():
    root = "#UIChallenges"
    p = f"{root}/Panel"
    t = f"{p}/Scroll/Content/Template"
    entry = obj("Template", [rt((0, 1), None, (0, 0), (1000, 150)), image(PANEL_DARK, 30),
                             {"type": "UIChallenge", "startButton": t, "levelText": f"{t}/Number",
                              "starGraphics": [f"{t}/Stars/Star 1", f"{t}/Stars/Star 2",
                                               f"{t}/Stars/Star 3"],
                              "lockedScreen": f"{t}/Locked", "giftLogo": f"{t}/Gift",
                              **stars.entry_fields()},
                             {"type": "Button"},
                             {"type": "LayoutElement", "preferredHeight": 150}], [
        obj("Badge", [rt((0, 0.5), None, (95, 0), (110, 110)), image(AMBER, 55, raycast=False)]),
        obj("Number", [rt((0, 0.5), None, (95, 0), (110, 110))] + text("1", 56, NAVY, True)),
        # The label's box ends before the lock and the watch button, so a larger
        # text size shrinks it back instead of growing it under them.
        label("Name", "Level", 40, WHITE, True, rt((0, 0.5), None, (320, 0), (220, 80)), align=0,
              term="Challenges/Level"),
        stars_row("Stars", (250, 0), 80),
        obj("Gift", [rt((1, 0.5), None, (-60, 0), (80, 80)), image(CORAL, sprite="icon_gift", raycast=False)],
            active=False),
        obj("Locked", [fill(), image([0.05, 0.08, 0.16, 0.82], 30, raycast=False)], [
            obj("Needed", [rt((0.5, 0.5), None, (120, 0), (200, 80))] + text("0", 48, GOLD, True, 2)),
            icon("icon_star", 64, (260, 0), GOLD),
            icon("icon_lock", 80, (-20, 0), MUTED, name="Lock"),
        ], active=False),
    ])
    return screen("UIChallenges", {
        "type": "UIChallenges", "challengeTemplate": t, "starCount": f"{p}/Total/Count",
        "popup": f"{root}/Locked Popup", "starsNeededTerm": "Challenges/StarsNeeded",
        "lastLevelTerm": "Challenges/LastLevel", "closeButton": f"{p}/Close Button",
        "scrollRect": f"{p}/Scroll", "contentPanel": f"{p}/Scroll/Content"}, [
        panel("Panel", (1200, 1000), [
            button("Close Button", rt((1, 1), None, (-20, -20), (100, 100), (1, 1)), CORAL,
                   sprite="icon_close", icon_size=56, click=on_click(root, "Back")),
            obj("Total", [rt((0, 1), None, (40, -40), (300, 80), (0, 1)), image(TRACK, 40)], [
                icon("icon_star", 56, (45, 0), GOLD, (0, 0.5)),
                obj("Count", [rt((0, 0), (1, 1), (40, 0), (-100, 0))] + text("0 / 30", 40, WHITE, True)),
            ]),
            obj("Scroll", [rt((0.5, 0), (0.5, 0), (0, 40), (1040, 800), (0.5, 0)), image(TRACK, 30),
                           {"type": "ScrollRect", "horizontal": False, "content": f"{p}/Scroll/Content"}], [
                obj("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                                {"type": "VerticalLayoutGroup",
                                 "padding": {"left": 20, "right": 20, "top": 20, "bottom": 20},
                                 "spacing": 16, "childControlWidth": True, "childForceExpandWidth": True},
                                {"type": "ContentSizeFitter", "verticalFit": 1}], [entry]),
            ]),
        ], title="CHALLENGES", term="Challenges/Title",
            # Between the star count on the left and the close button on the right.
            title_rect=rt((0.5, 1), None, (120, -70), (720, 100))),
        obj("Locked Popup", [fill(), image([0.04, 0.07, 0.14, 0.75])], [
            obj("Box", [rt((0.5, 0.5), None, (0, 0), (900, 420)), image(PANEL, 40)]),
            icon("icon_lock", 110, (0, 110), AMBER, name="Lock"),
            obj("Message", [rt((0.5, 0.5), None, (0, -20), (800, 140))] + text("", 44, WHITE, True)),
            button("OK Button", rt((0.5, 0.5), None, (0, -140), (300, 100)), TEAL, "OK", size=44,
                   term="Common/OK"),
        ], active=False),
    ])


def finish_all():
    root = "#UIFinishAllChallenge"
    return screen("UIFinishAllChallenge", {"type": "UIFinishAllChallenge"}, [
        panel("Panel", (1100, 640), [
            stars_row("Stars", (0, 90), 130),
            obj("Message", [rt((0.5, 0.5), None, (0, -70), (960, 140))] +
                text("", 44, WHITE, False, 1, "Finish/Message")),
            button("OK Button", rt((0.5, 0), None, (0, 110), (360, 110), (0.5, 0.5)), GREEN, "GREAT!",
                   size=48, click=on_click(root, "Back"), term="Finish/OK"),
        ], title="CONGRATULATIONS!", term="Finish/Title"),
    ])


# ---------------------------------------------------------------- level


def powerup_button(root):
    """The HUD's powerup button template: icon and name on a pill, the owned
    count in a badge on its corner. The HUD copies it once per powerup."""
    t = f"{root}/Powerups/Template"
    return obj("Template", [rt((0, 1), None, (0, 0), (300, 100), (0, 1)), image(PANEL, 50),
                            # The disc greys out while the button cannot be used.
                            {"type": "Button", "targetGraphic": f"{t}/Disc",
                             "colors": {"disabled": [0.45, 0.45, 0.5, 0.7]}},
                            {"type": "LayoutElement", "preferredWidth": 300, "preferredHeight": 100},
                            # Fades the whole button while it cannot be used.
                            {"type": "CanvasGroup"},
                            {"type": "UILevelHUDPowerup", "presenter": t, "button": t,
                             "countGroup": f"{t}/Count"},
                            {"type": "PowerupPresenter", "nameText": f"{t}/Name",
                             "countText": f"{t}/Count/Amount", "iconImage": f"{t}/Icon"}], [
        obj("Disc", [rt((0, 0.5), None, (54, 0), (84, 84)), image(BLUE, 42, raycast=False)]),
        icon(None, 60, (54, 0), amin=(0, 0.5)),
        obj("Name", [rt((0, 0), (1, 1), (58, 0), (-132, 0))] + text("", 34, WHITE, True, 0)),
        obj("Count", [rt((1, 1), None, (-4, -2), (60, 60)), image(AMBER, 30, raycast=False)], [
            obj("Amount", [fill()] + text("0", 34, NAVY, True)),
        ]),
    ])


def tilt_button(root, name, left):
    """A held button that spins the ragdoll in flight: a shaded disc with the
    arrow on top; the arrow takes the stored tilt button opacity."""
    arrow = f"{root}/{name}/Arrow"
    call = lambda m: [{"target": arrow, "component": "TiltButton", "method": m}]
    amin = (0, 0) if left else (1, 0)
    return obj(name, [rt(amin, None, (170 if left else -170, 170), (240, 240))], [
        obj("Disc", [fill(), image([0.08, 0.13, 0.24, 0.35], 120, raycast=False)]),
        obj("Arrow", [fill(40), image(WHITE, sprite="icon_arrow_left" if left else "icon_arrow_right"),
                      {"type": "TiltButton", "isLeft": left, "disc": f"{root}/{name}/Disc"},
                      {"type": "EventTrigger", "onPointerDown": call("OnPointerDown"),
                       "onPointerUp": call("OnPointerUp")}]),
    ])


def hud():
    root = "#UILevelHUD"
    return screen("UILevelHUD", {
        "type": "UILevelHUD", "challengeObjects": [f"{root}/Level Badge"],
        "endlessObjects": [f"{root}/Score Badge"], "tiltLeft": f"{root}/Tilt Left",
        "tiltRight": f"{root}/Tilt Right", "retryButton": f"{root}/Top Bar/Retry Button",
        "pauseButton": f"{root}/Top Bar/Pause Button",
        "powerupButtonTemplate": f"{root}/Powerups/Template",
        "instructionObjects": [
            {"instruction": 0, "instructionObject": f"{root}/Hints/Portal Entrance"},
            {"instruction": 1, "instructionObject": f"{root}/Hints/Portal Exit"},
            {"instruction": 2, "instructionObject": f"{root}/Hints/Trajectory"}],
        "powerupInstructionExpiry": 2.5}, [
        obj("Top Bar", [rt((1, 1), None, (-30, -30), (270, 120), (1, 1))], [
            button("Retry Button", rt((0, 0.5), None, (60, 0), (120, 120)), BLUE, sprite="icon_retry",
                   icon_size=70),
            button("Pause Button", rt((1, 0.5), None, (-60, 0), (120, 120)), PANEL, sprite="icon_pause",
                   icon_size=64),
        ]),
        obj("Level Badge", [rt((0, 1), None, (30, -30), (340, 110), (0, 1)),
                            image([0.08, 0.13, 0.24, 0.75], 55, raycast=False),
                            {"type": "UILevelTitle", "text": f"{root}/Level Badge/Level"}], [
            obj("Level", [fill()] + text("", 52, AMBER, True, 1)),
        ]),
        # The run's points, and one ball per try left under them.
        obj("Score Badge", [rt((0.5, 1), None, (0, -30), (340, 110), (0.5, 1)),
                            image([0.08, 0.13, 0.24, 0.75], 55, raycast=False),
                            {"type": "EndlessPresenter", "pointsText": f"{root}/Score Badge/Points"},
                            {"type": "PlayerPresenter", "endlessTriesImages":
                                [f"{root}/Score Badge/Tries/Try {i}/Icon" for i in (1, 2, 3)]}], [
            icon("icon_hoop", 70, (60, 0), AMBER, (0, 0.5)),
            obj("Points", [rt((0, 0), (1, 1), (50, 0), (-120, 0))] + text("0", 60, WHITE, True)),
            obj("Tries", [rt((0.5, 0), None, (0, -34), (180, 50), (0.5, 0.5))], [
                obj(f"Try {i}", [rt((0.5, 0.5), None, ((i - 2) * 56, 0), (50, 50))],
                    [icon("icon_coin", 44, (0, 0), CORAL)])
                for i in (1, 2, 3)]),
        ], active=False),
        # A column down the left edge, clear of the tilt buttons in the corners
        # below even on the widest phones (a canvas 930 units high).
        obj("Powerups", [rt((0, 1), None, (30, -178), (300, 442), (0, 1)),
                         {"type": "VerticalLayoutGroup", "spacing": 14, "childControlWidth": True,
                          "childControlHeight": True}], [powerup_button(root)]),
        tilt_button(root, "Tilt Left", True),
        tilt_button(root, "Tilt Right", False),
        obj("Hints", [rt((0.5, 0), None, (0, 120), (1000, 100))], [
            obj(n, [fill(), image([0.08, 0.13, 0.24, 0.8], 50, raycast=False)],
                [label("Text", "", 40, WHITE, True, term=tm)],
                active=False)
            for n, tm in [("Portal Entrance", "Hud/PortalEntrance"), ("Portal Exit", "Hud/PortalExit"),
                          ("Trajectory", "Hud/Trajectory")]]),
    ], backdrop=0)


def settings_rows(p, top):
    return [
        slider(p, "Music", "Music", (0, top), term="Settings/Music"),
        slider(p, "Effects", "Sound effects", (0, top - 130), term="Settings/Effects"),
        slider(p, "Opacity", "Tilt button opacity", (0, top - 260), value=1, term="Settings/Opacity"),
        toggle(p, "Zoom", "Zoom the camera in", (0, top - 370), term="Settings/Zoom"),
    ]


def level_settings():
    root = "#UILevelSettings"
    p = f"{root}/Panel"
    return screen("UILevelSettings", {
        "type": "UILevelSettings", "menuButton": f"{p}/Menu Button", "retryButton": f"{p}/Retry Button",
        "BGMSlider": f"{p}/Music/Slider", "SFXSlider": f"{p}/Effects/Slider",
        "OpacitySlider": f"{p}/Opacity/Slider", "ZoomInToggle": f"{p}/Zoom",
        "tiltLeft": f"{root}/Tilt Left", "tiltRight": f"{root}/Tilt Right"}, [
        panel("Panel", (1000, 940), settings_rows(p, 230) + [
            button("Menu Button", rt((0.5, 0), None, (-310, 100), (280, 110)), CORAL, "MENU", "icon_home",
                   36, icon_size=56, term="Level/Menu"),
            button("Retry Button", rt((0.5, 0), None, (0, 100), (280, 110)), BLUE, "RETRY", "icon_retry",
                   36, icon_size=56, term="Level/Retry"),
            button("Resume Button", rt((0.5, 0), None, (310, 100), (280, 110)), GREEN, "PLAY", "icon_play",
                   36, on_click(root, "Back"), icon_size=56, term="Level/Resume"),
        ], title="PAUSED", term="Level/Paused"),
        obj("Tilt Left", [rt((0, 0), None, (150, 150), (200, 200)), image([1, 1, 1, 1], 28, "icon_arrow_left")],
            active=False),
        obj("Tilt Right", [rt((1, 0), None, (-150, 150), (200, 200)), image([1, 1, 1, 1], 28, "icon_arrow_right")],
            active=False),
    ])


def reward_popup(title_term, text_term, sprite):
    """The reward pop-up and the shade behind it, both hidden until a reward.
    The box holds the prize's icon as its first child and its line of text as
    its second, then the button that puts it away."""
    return [
        obj("Reward Shade", [fill(), image([0.04, 0.07, 0.14, 0.8])], active=False),
        obj("Reward Popup", [rt((0.5, 0.5), None, (0, 0), (900, 600)), image(PANEL, 40)], [
            icon(sprite, 170, (0, 50), WHITE),
            obj("Text", [rt((0.5, 0.5), None, (0, -95), (820, 90))] +
                text("", 42, WHITE, True, 1, text_term)),
            obj("Title", [rt((0.5, 1), None, (0, -60), (820, 90))] + text("", 64, GOLD, True, 1, title_term)),
            button("OK Button", rt((0.5, 0), None, (0, 80), (300, 100)), GREEN, "OK", size=44, term="Common/OK"),
        ], active=False),
    ]


def success():
    root = "#UISuccess"
    p = f"{root}/Panel"
    return screen("UISuccess", {
        "type": "UISuccess", "menuButton": f"{p}/Menu Button", "retryButton": f"{p}/Retry Button",
        "nextButton": f"{p}/Next Button", **rewards.success_fields(p),
        "installButton": f"{p}/Install Button",
        "popupWindow": [f"{root}/Reward Popup", f"{root}/Reward Shade"], "popupText": "Result/Reward"}, [
        obj("Panel", [rt((0.5, 0.5), None, (0, 0), (1100, 900)), image(PANEL, 40),
                      {"type": "UIStars", "stars": [f"{p}/Stars/Slot {i}/Star" for i in (1, 2, 3)],
                       "threeStarParticle": f"{p}/Stars/Burst"}], [
            obj("Title", [rt((0.5, 1), None, (0, -70), (1020, 100))] +
                text("LEVEL CLEAR!", 72, GOLD, True, 1, "Result/SuccessTitle")),
            stars.result_stars(sys.modules[__name__], (0, 170), 170),
            label("Message", "", 46, WHITE, True, rt((0.5, 0.5), None, (0, -20), (900, 70)),
                  term="Result/Success"),
            rewards.success_ad_buttons(sys.modules[__name__], p),
            button("Install Button", rt((0.5, 0), None, (0, 270), (520, 100)), BLUE, "INSTALL", size=38,
                   active=False),
            button("Menu Button", rt((0.5, 0), None, (-350, 110), (240, 120)), CORAL, sprite="icon_home",
                   icon_size=70),
            button("Retry Button", rt((0.5, 0), None, (-80, 110), (240, 120)), BLUE, sprite="icon_retry",
                   icon_size=70),
            button("Next Button", rt((0.5, 0), None, (250, 110), (400, 120)), GREEN, "NEXT", "icon_play",
                   50, term="Result/Next"),
        ]),
    ] + reward_popup("Result/RewardTitle", None, "icon_gift"))


def failure(name, title_term, msg_term, sprite):
    root = f"#{name}"
    p = f"{root}/Panel"
    return screen(name, {"type": "UILevelSettings", "menuButton": f"{p}/Menu Button",
                         "retryButton": f"{p}/Retry Button"}, [
        panel("Panel", (1100, 700), [
            icon(sprite, 150, (0, 100), CORAL),
            label("Message", "", 40, WHITE, False, rt((0.5, 0.5), None, (0, -50), (960, 110)), term=msg_term),
            button("Menu Button", rt((0.5, 0), None, (-170, 110), (300, 120)), CORAL, "MENU", "icon_home", 40,
                   term="Level/Menu", icon_size=56),
            button("Retry Button", rt((0.5, 0), None, (170, 110), (300, 120)), BLUE, "RETRY", "icon_retry", 40,
                   term="Level/Retry", icon_size=56),
        ], title="", term=title_term),
    ])


def endless_failure():
    root = "#UIFailure"
    p = f"{root}/Panel"
    b = f"{root}/Buy Popup/Box"
    return screen("UIFailure", {
        "type": "UIFailure", "menuButton": f"{p}/Menu Button", "payCoinsButton": f"{p}/Coins Button",
        "adsButton": f"{p}/Ads Button", "buyPopup": f"{root}/Buy Popup", "confirmBuy": f"{b}/Confirm Button",
        "cancelBuy": f"{b}/Cancel Button", "popupText": f"{b}/Message",
        "costText": f"{p}/Coins Button/Label",
        "popupWindow": [f"{root}/Reward Popup", f"{root}/Reward Shade"]}, [
        panel("Panel", (1100, 760), [
            # Above the panel's corner, clear of the title in every language.
            obj("Wallet", [rt((1, 1), None, (0, 100), (230, 80), (1, 1)), image(TRACK, 40),
                           {"type": "PlayerPresenter", "coinsText": f"{p}/Wallet/Amount"}], [
                icon("icon_coin", 52, (40, 0), GOLD, (0, 0.5)),
                obj("Amount", [rt((0, 0), (1, 1), (36, 0), (-90, 0))] + text("0", 40, WHITE, True)),
            ]),
            icon("icon_hoop", 150, (0, 150), CORAL),
            obj("Points", [rt((0.5, 0.5), None, (0, 40), (600, 80)),
                           {"type": "EndlessPresenter", "pointsText": f"{p}/Points/Amount"}], [
                icon("icon_star", 56, (-50, 0), GOLD),
                obj("Amount", [rt((0.5, 0.5), None, (40, 0), (120, 80))] + text("0", 60, GOLD, True)),
            ]),
            label("Message", "", 46, WHITE, True, rt((0.5, 0.5), None, (0, -60), (900, 80)), term="Result/Out"),
            button("Coins Button", rt((0.5, 0), None, (-340, 110), (300, 120)), AMBER, "20", "icon_coin", 48,
                   icon_size=64),
            button("Ads Button", rt((0.5, 0), None, (0, 110), (300, 120)), TEAL, "FREE", "icon_ad", 40,
                   icon_size=60, interactable=False, term="Common/Free"),
            button("Menu Button", rt((0.5, 0), None, (340, 110), (300, 120)), CORAL, "MENU", "icon_home", 40,
                   term="Level/Menu", icon_size=56),
        ], title="", term="Result/OutTitle"),
        obj("Buy Popup", [fill(), image([0.04, 0.07, 0.14, 0.8])], [
            obj("Box", [rt((0.5, 0.5), None, (0, 0), (900, 460)), image(PANEL, 40)], [
                icon("icon_coin", 120, (0, 110), GOLD),
                # The scene text is the message's format: a term with {0} for the price.
                obj("Message", [rt((0.5, 0.5), None, (0, -20), (820, 100))] +
                    text("Result/ContinuePrompt", 44, WHITE, True)),
                button("Cancel Button", rt((0.5, 0), None, (-170, 90), (280, 100)), CORAL, "NO", size=44,
                       term="Common/No"),
                button("Confirm Button", rt((0.5, 0), None, (170, 90), (280, 100)), GREEN, "YES", size=44,
                       term="Common/Yes"),
            ])], active=False),
    ] + reward_popup("Result/RewardTitle", "Result/EndlessReward", "icon_gift"))


def write(name, objects):
    best_scores.add_best_scores(objects, sys.modules[__name__])
    keyboard.add_shortcuts(objects)
    with open(f"assets/scenes/{name}.json", "w") as f:
        json.dump({"objects": objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")


write("MenuScreens", holdable.add_to_settings(sys.modules[__name__], replay.add_to_challenges(
    sys.modules[__name__], [main_menu(), challenges(), settings(), finish_all()])) +
      shop.menu_screens(sys.modules[__name__]) + rewards.menu_screens(sys.modules[__name__]))
for _name, _screens in devtools.scenes(sys.modules[__name__]).items():
    write(_name, _screens)
write("LevelScreens", holdable.make_room_for_large_text(replay.add_to_results(
    sys.modules[__name__], holdable.add_to_hud(sys.modules[__name__], [
    hud(), level_settings(), success(),
    failure("UIFailureChallenge", "Result/MissTitle", "Result/Miss", "icon_hoop"),
    failure("UIFoul", "Result/FoulTitle", "Result/Foul", "icon_close"),
    endless_failure()] + rewards.level_screens(sys.modules[__name__])))) + [replay.overlay(sys.modules[__name__])])
write("ShopScreens", shop.shop_screens(sys.modules[__name__]) + tutorials.shop_tutorial(sys.modules[__name__]))
tutorials.templates(sys.modules[__name__])
