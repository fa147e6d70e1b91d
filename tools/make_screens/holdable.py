"""Settings that make the game easier to hold and to read, added by
make_screens.py: the left-handed layout of the level HUD (LeftHandedLayout
mirrors the listed objects when the setting is on) and, on the settings
screen, a second column with the left-handed toggle and the text size
choices (100 %, 125 %, 150 %)."""

# The HUD's one-handed controls, mirrored left for right. The top bar moves to
# the other corner, and its two buttons swap within it so that pause stays
# at the outer edge. The tilt buttons keep their sides: each already sits in
# the corner its arrow points to, and a left arrow on the right would turn
# the ragdoll against the thumb that presses it.
HUD_MIRRORED = ["Top Bar", "Top Bar/Retry Button", "Top Bar/Pause Button", "Level Badge", "Powerups"]

# How much of the screen's width the mirrored powerup column covers on the
# right (its 4:3 share, the narrowest screen): the level camera keeps the
# hoops out of it.
HUD_COVERED_RIGHT = 0.21

TEXT_SIZES = (100, 125, 150)

# The settings pop-up grows by a column; what was there moves left to make room.
SETTINGS_WIDTH = 1560
LEFT_SHIFT = -300
RIGHT_X = 420
RIGHT_WIDTH = 600


def add_to_hud(ms, screens):
    """Gives the HUD among `screens` its left-handed layout."""
    for s in screens:
        if s["name"] != "UILevelHUD":
            continue
        root = "#UILevelHUD"
        for path in HUD_MIRRORED:
            assert _find_path(s, path), f"UILevelHUD/{path} is missing"
        s["components"].append({"type": "LeftHandedLayout",
                                "mirrored": [f"{root}/{p}" for p in HUD_MIRRORED],
                                "coveredRight": HUD_COVERED_RIGHT})
    return screens


def _text_size_choice(ms, group, i, percent):
    path = f"{group}/Size {percent}"
    x = (i - 1) * (RIGHT_WIDTH / 3)
    return ms.obj(f"Size {percent}", [ms.rt((0.5, 0.5), None, (x, 0), (RIGHT_WIDTH / 3 - 24, 96)),
                                      ms.image(ms.TRACK, 24),
                                      {"type": "Toggle", "isOn": percent == TEXT_SIZES[0],
                                       "group": group, "graphic": f"{path}/Chosen",
                                       "targetGraphic": path}], [
        ms.obj("Chosen", [ms.fill(), ms.image(ms.TEAL, 24, raycast=False)]),
        # Each choice shows its own size, so the player sees what it gives.
        ms.label("Label", f"{percent}%", round(30 * percent / 100), ms.WHITE, True, ms.fill(8)),
    ])


def _right_column(ms, p):
    group = f"{p}/Text Size"
    left_handed = ms.toggle(p, "Left Handed", "Left-handed layout", (RIGHT_X, 200),
                            term="Settings/LeftHanded")
    left_handed["components"][0]["sizeDelta"] = [RIGHT_WIDTH, 70]
    left_handed["components"][2]["isOn"] = False
    return [
        left_handed,
        ms.obj("Text Size Caption", [ms.rt((0.5, 0.5), None, (RIGHT_X, 80), (RIGHT_WIDTH, 44))] +
               ms.text("Text size", 34, ms.MUTED, False, 0, "Settings/TextSize")),
        ms.obj("Text Size", [ms.rt((0.5, 0.5), None, (RIGHT_X, 0), (RIGHT_WIDTH, 96)),
                             {"type": "ToggleGroup"}],
               [_text_size_choice(ms, group, i, pc) for i, pc in enumerate(TEXT_SIZES)]),
    ]


def add_to_settings(ms, screens):
    """Adds the left-handed toggle and the text size choices to the settings
    screen among `screens`."""
    for s in screens:
        if s["name"] != "UISettings":
            continue
        p = "#UISettings/Popup"
        popup = _find_path(s, "Popup")
        popup["components"][0]["sizeDelta"][0] = SETTINGS_WIDTH
        for child in popup["children"]:
            if child["name"] in ("Close Button", "Title"):
                continue
            child["components"][0]["anchoredPosition"][0] += LEFT_SHIFT
        popup["children"] += _right_column(ms, p)
        controller = s["components"][2]["screen"]
        controller["leftHandedToggle"] = f"{p}/Left Handed"
        controller["textSizeToggles"] = [f"{p}/Text Size/Size {pc}" for pc in TEXT_SIZES]
    return screens


def make_room_for_large_text(screens):
    """Moves what the largest text size would run into: on the success screen
    the title grows towards the Replay button beside it, so the button goes
    down beside the stars; on the endless failure screen the points grow into
    the hoop above them, so the hoop goes up a little."""
    for s in screens:
        if s["name"] == "UISuccess":
            replay = _find_path(s, "Panel/Replay Button")
            replay["components"][0]["anchoredPosition"] = [135, -280]
            replay["components"][0]["sizeDelta"] = [220, 90]
        if s["name"] == "UIFailure":
            hoop = _find_path(s, "Panel/Icon")
            hoop["components"][0]["anchoredPosition"] = [0, 170]
    return screens


def _find_path(o, path):
    for part in path.split("/"):
        o = next((c for c in o.get("children", []) if c["name"] == part), None)
        if o is None:
            return None
    return o
