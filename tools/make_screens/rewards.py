"""The reward and live-service screens for make_screens.py: free coins, the
free spin and the prize wheel, the credits, the seasonal event message, and
the connectivity checks that hide what needs the internet while offline.
The functions take `h`, the make_screens module, for its building blocks and
palette."""
import math

# The wheel's prizes, clockwise from the top; the pointer reads them off the
# segments' texts, so this list is the prize table.
WHEEL_PRIZES = [50, 10, 100, 20, 250, 30, 500, 40]
WHEEL_COLORS = ["#3a86ff", "#2ec4b6", "#ef476f", "#fca311", "#8338ec", "#06d6a0", "#ff7043", "#118ab2"]
# The 2D world of the wheel, in metres: 100 canvas units to a metre.
WHEEL_RADIUS = 3.1
SEGMENT_DEPTH = 0.8
POINTER_DEPTH = 0.8


def main_menu_fields(root):
    """The main menu controller's fields for the reward buttons."""
    return {"freeCoinsButton": f"{root}/Rewards/Free Coins Button",
            "spinWheelButton": f"{root}/Rewards/Free Spin Button"}


def main_menu_objects(h, root):
    """The reward buttons (hidden while offline), the achievements button and
    the version label of the main menu."""
    return [
        h.obj("Rewards", [h.rt((1, 0), None, (-40, 40), (420, 290), (1, 0))], [
            h.button("Free Coins Button", h.rt((0.5, 1), None, (0, -65), (420, 130)), h.AMBER, "FREE COINS",
                     "icon_coin", 40, term="Menu/FreeCoins"),
            h.button("Free Spin Button", h.rt((0.5, 0), None, (0, 65), (420, 130)), h.TEAL, "FREE SPIN",
                     "icon_wheel", 40, term="Menu/FreeSpin"),
        ]),
        h.button("Achievements Button", h.rt((0, 0), None, (105, 250), (130, 130)), h.PANEL,
                 sprite="icon_trophy", icon_size=80, click=h.on_click(root, "ShowAchievements")),
        h.obj("Version", [h.rt((0.5, 0), None, (0, 30), (600, 50), (0.5, 0))] +
              h.text("", 30, h.MUTED, False, 1) +
              [{"type": "VersionNumber", "versionTextLabel": "v{0}", "versionText": f"{root}/Version"}]),
    ]


def success_fields(p):
    return {"allStarsButton": f"{p}/Ad Buttons/All Stars Button",
            "spinWheelButton": f"{p}/Ad Buttons/Wheel Button"}


def success_ad_buttons(h, p):
    """The success screen's two advertisement offers in one place: the screen
    shows one of them, the connectivity check hides the pair while offline."""
    return h.obj("Ad Buttons", [h.rt((0.5, 0), None, (0, 270), (520, 100))], [
        h.button("All Stars Button", h.fill(), h.TEAL, "ALL 3 STARS", "icon_ad", 38, icon_size=56,
                 term="Result/AllStars"),
        h.button("Wheel Button", h.fill(), h.AMBER, "SPIN THE WHEEL", "icon_wheel", 38, icon_size=56,
                 term="Result/SpinWheel", active=False),
    ])


def connectivity(objects):
    """A connectivity check that shows `objects` online and hides them offline."""
    return {"name": "Connectivity", "components": [{"type": "BackendChecker", "backendObjects": objects}]}


def popup_box(h, name, size, children, active=False, extra=None):
    return h.obj(name, [h.rt((0.5, 0.5), None, (0, 0), size), h.image(h.PANEL, 40)] + (extra or []),
                 children, active)


def free_coins(h):
    root = "#UIFreeCoins"
    c = f"{root}/Confirm Popup"
    r = f"{root}/Received Popup"
    return h.screen("UIFreeCoins", {
        "type": "UIFreeCoins", "freeCoinsConfirmationButton": "#UIMainMenu/Rewards/Free Coins Button",
        "confirmButton": f"{c}/Watch Button", "receivedButton": f"{r}/OK Button",
        "coinsReceived": "FreeCoins/Received", "freeCoinsConfirmationPopup": c, "receivedPopup": r,
        "recievedText": f"{r}/Message"}, [
        popup_box(h, "Confirm Popup", (1150, 560), [
            h.icon("icon_coin", 150, (0, 130), h.GOLD),
            h.obj("Message", [h.rt((0.5, 0.5), None, (0, -20), (1060, 130))] +
                  h.text("", 40, h.WHITE, True, 1, "FreeCoins/Offer")),
            h.button("No Button", h.rt((0.5, 0), None, (-190, 90), (300, 110)), h.CORAL, "NO", size=44,
                     click=h.on_click(root, "Back"), term="Common/No"),
            h.button("Watch Button", h.rt((0.5, 0), None, (190, 90), (300, 110)), h.GREEN, "WATCH", "icon_ad",
                     40, icon_size=56, term="Common/Watch"),
        ]),
        popup_box(h, "Received Popup", (900, 560), [
            h.icon("icon_coin", 170, (0, 120), h.GOLD),
            h.obj("Message", [h.rt((0.5, 0.5), None, (0, -40), (800, 110))] + h.text("", 48, h.WHITE, True, 1)),
            h.button("OK Button", h.rt((0.5, 0), None, (0, 90), (300, 110)), h.GREEN, "OK", size=44,
                     term="Common/OK"),
        ], extra=[{"type": "Animator", "controller": "RewardPopup"},
                  {"type": "GenericPopupAnimationEvent", "finishOut": h.on_click(root, "Close", "UIFreeCoins")}]),
    ])


def free_spin(h):
    root = "#UIFreeSpin"
    p = f"{root}/Popup"
    return h.screen("UIFreeSpin", {
        "type": "UIFreeSpin", "freeSpinConfirmationButton": "#UIMainMenu/Rewards/Free Spin Button",
        "confirmWheelButton": f"{p}/Watch Button", "freeSpinPopup": p}, [
        popup_box(h, "Popup", (1150, 560), [
            h.icon("icon_wheel", 160, (0, 130), h.AMBER),
            h.obj("Message", [h.rt((0.5, 0.5), None, (0, -20), (1060, 130))] +
                  h.text("", 40, h.WHITE, True, 1, "FreeSpin/Offer")),
            h.button("No Button", h.rt((0.5, 0), None, (-190, 90), (300, 110)), h.CORAL, "NO", size=44,
                     click=h.on_click(root, "Back"), term="Common/No"),
            h.button("Watch Button", h.rt((0.5, 0), None, (190, 90), (300, 110)), h.GREEN, "WATCH", "icon_ad",
                     40, icon_size=56, term="Common/Watch"),
        ]),
    ])


def wheel_segment(h, i, prize):
    """Segment i of the wheel: a trigger box along its arc in the wheel's 2D
    body, turned to the segment's angle, and the amount as its first child."""
    step = 360 / len(WHEEL_PRIZES)
    angle = (90 - i * step) % 360  # clockwise from the top
    r = WHEEL_RADIUS - SEGMENT_DEPTH / 2
    width = 2 * r * math.sin(math.radians(step / 2)) * 0.98  # neighbours never overlap
    return {"name": f"Segment {i + 1}", "rotation": [0, 0, angle], "components": [
        h.fill(), {"type": "BoxCollider2D", "isTrigger": True, "size": [SEGMENT_DEPTH, round(width, 4)],
                   "offset": [round(r, 4), 0]}],
            "children": [h.obj("Amount", [h.rt((0.5, 0.5), None, (0, 0), (160, 80))] +
                               h.text(str(prize), 52, h.WHITE, True, 1))]}


def wheel(h):
    root = "#UIWheel"
    p = f"{root}/Panel"
    w = f"{p}/Wheel"
    won = f"{root}/Winnings"
    size = WHEEL_RADIUS * 200
    s = h.screen("UIWheel", {
        "type": "UIWheel", "timeText": f"{p}/Time", "nextSpinTerm": "Wheel/NextSpin",
        "readyTerm": "Wheel/Ready"}, [
        h.obj("Panel", [h.rt((0.5, 0.5), None, (0, 0), (1100, 1020)), h.image(h.PANEL, 40)], [
            h.obj("Title", [h.rt((0.5, 1), None, (0, -60), (1000, 90))] +
                  h.text("PRIZE WHEEL", 66, h.AMBER, True, 1, "Wheel/Title")),
            h.obj("Time", [h.rt((0.5, 1), None, (0, -118), (1000, 50))] + h.text("", 32, h.MUTED, False, 1)),
            h.obj("Wheel", [h.rt((0.5, 0.5), None, (0, -20), (size, size)),
                            {"type": "WheelFace", "colors": WHEEL_COLORS, "rimColor": h.GOLD,
                             "sliceDegrees": 360 / len(WHEEL_PRIZES), "raycastTarget": False},
                            {"type": "Rigidbody2D", "bodyType": 2, "gravityScale": 0, "pinned": True}],
                  [wheel_segment(h, i, prize) for i, prize in enumerate(WHEEL_PRIZES)] +
                  [h.obj("Hub", [h.rt((0.5, 0.5), None, (0, 0), (110, 110)), h.image(h.NAVY, 55, raycast=False)])]),
            # The pointer's trigger sits over the top segment, in the wheel's 2D world.
            h.obj("Pointer", [h.rt((0.5, 0.5), None, (0, -20 + size / 2 + 10), (90, 110)),
                              h.image(h.WHITE, sprite="icon_pointer", raycast=False),
                              {"type": "BoxCollider2D", "isTrigger": True, "size": [0.1, POINTER_DEPTH],
                               "offset": [0, WHEEL_RADIUS - POINTER_DEPTH / 2]},
                              {"type": "PointerScript", "triggerBox": f"{p}/Pointer"}]),
            h.button("Spin Button", h.rt((0.5, 0), None, (0, 80), (420, 120)), h.GREEN, "SPIN!", "icon_wheel", 50,
                     click=[{"target": root, "component": "SpinToWinScript", "method": "OnSpin"}],
                     term="Wheel/Spin"),
        ]),
        # The result sits low, so the segment under the pointer stays in sight above it.
        h.obj("Winnings", [h.fill(), h.image([0.04, 0.07, 0.14, 0.55])], [
            h.obj("Box", [h.rt((0.5, 0.5), None, (0, -230), (900, 400)), h.image(h.PANEL, 40)], [
                h.icon("icon_coin", 130, (0, 90), h.GOLD),
                h.obj("Reward", [h.rt((0.5, 0.5), None, (0, -30), (820, 90))] + h.text("", 52, h.WHITE, True, 1)),
            ]),
            h.button("Accept Button", h.rt((0.5, 0.5), None, (0, -370), (340, 100)), h.GREEN, "COLLECT",
                     size=44, term="Wheel/Accept"),
        ], active=False),
    ])
    s["components"] += [
        {"type": "SpinToWinScript", "wheel": w, "spinButton": f"{p}/Spin Button", "winningsPanel": won,
         "acceptButton": f"{won}/Accept Button", "wheelBody": w, "coinIncrementTerm": "Wheel/Won"},
        {"type": "TimeGetScript"}]
    return s


def credits(h):
    root = "#UICredits"
    p = f"{root}/Panel"
    v = f"{p}/Viewport"
    lines = [("Hoopfling", 64, h.AMBER), ("", 30, h.WHITE),
             ("Game design and code", 36, h.MUTED), ("The Hoopfling team", 44, h.WHITE), ("", 30, h.WHITE),
             ("Physics", 36, h.MUTED), ("Bullet and Box2D", 44, h.WHITE), ("", 30, h.WHITE),
             ("Window, sound and input", 36, h.MUTED), ("SDL2 and SDL_mixer", 44, h.WHITE), ("", 30, h.WHITE),
             ("Rendering", 36, h.MUTED), ("OpenGL with libepoxy", 44, h.WHITE), ("", 30, h.WHITE),
             ("Data", 36, h.MUTED), ("SQLite, nlohmann-json, libcurl", 44, h.WHITE), ("", 30, h.WHITE),
             ("Fonts and images", 36, h.MUTED), ("DejaVu Sans, stb", 44, h.WHITE), ("", 30, h.WHITE),
             ("Tools", 36, h.MUTED), ("Dear ImGui, spdlog", 44, h.WHITE), ("", 30, h.WHITE),
             ("Thank you for playing!", 48, h.GOLD)]
    rows, y = [], 0
    for i, (s, size, color) in enumerate(lines):
        rows.append(h.obj(f"Line {i + 1}", [h.rt((0.5, 1), None, (0, -y), (880, size + 24), (0.5, 1))] +
                          h.text(s, size, color, size >= 44, 1)))
        y += size + 24
    return h.screen("UICredits", {
        "type": "UICredits", "closeButton": f"{p}/Close Button", "eventTrigger": v,
        "scrollingAnimation": v}, [
        h.panel("Panel", (1000, 960), [
            h.button("Close Button", h.rt((1, 1), None, (-20, -20), (100, 100), (1, 1)), h.CORAL,
                     sprite="icon_close", icon_size=56),
            # Holding a finger on the credits stops them; the area takes the presses.
            h.obj("Viewport", [h.rt((0.5, 0), None, (0, 50), (900, 700), (0.5, 0)), h.image(h.TRACK, 30),
                               {"type": "RectMask"}, {"type": "EventTrigger"},
                               {"type": "Animator", "controller": "Credits"}], [
                h.obj("Content", [h.rt((0.5, 1), None, (0, 0), (900, y), (0.5, 1))], rows)]),
        ], title="CREDITS", term="Credits/Title"),
    ])


def event_message(h):
    root = "#UIEventMessage"
    p = f"{root}/Panel"
    return h.screen("UIEventMessage", {
        "type": "UIEventMessage", "bundleOfferAcceptButton": f"{p}/Accept Button",
        "bundleOfferAnimation": p}, [
        h.obj("Panel", [h.rt((0.5, 0.5), None, (0, 0), (1100, 700)), h.image(h.PANEL, 40),
                        {"type": "Animator", "controller": "EventMessage"}, {"type": "UIBundleAnimationEvent"}], [
            h.icon("icon_gift", 170, (0, 170), h.CORAL),
            h.obj("Title", [h.rt((0.5, 0.5), None, (0, 30), (1000, 100))] +
                  h.text("HAPPY HOLIDAYS!", 72, h.GOLD, True, 1, "Event/Title")),
            h.obj("Message", [h.rt((0.5, 0.5), None, (0, -90), (960, 130))] +
                  h.text("", 42, h.WHITE, False, 1, "Event/Message")),
            h.button("Accept Button", h.rt((0.5, 0), None, (0, 90), (420, 120)), h.GREEN, "HOORAY!", size=48,
                     term="Event/Accept"),
        ]),
    ])


def menu_screens(h):
    """The screens this module adds to MenuScreens, with the menu's connectivity check."""
    return [free_coins(h), free_spin(h), wheel(h), credits(h), event_message(h),
            connectivity(["#UIMainMenu/Rewards"])]


def level_screens(h):
    """What this module adds to LevelScreens: the connectivity check of the result screens."""
    return [connectivity(["#UISuccess/Panel/Ad Buttons", "#UIFailure/Panel/Ads Button"])]
