"""The developer tools' screens, written into assets/scenes/DevScreens.json by
make_screens.py: the cheats screen that testers open with C (or four fingers)
in a development run. It shares the palette and building blocks of the
game's own screens."""


def cheats(ms):
    """UICheats: one button per cheat, copied from the template into the
    column at set-up, and a close button."""
    root = "#UICheats"
    p = f"{root}/Panel"
    column = f"{p}/Buttons"
    template = ms.button("Template", ms.rt((0.5, 1), None, (0, 0), (640, 88)), ms.BLUE, "Cheat",
                         size=38)
    template["components"].append({"type": "LayoutElement", "preferredHeight": 88})
    return ms.screen("UICheats", {
        "type": "UICheats", "container": column, "buttonTemplate": f"{column}/Template"}, [
        ms.panel("Panel", (860, 900), [
            # The balance, so a tester sees each coin cheat land.
            ms.obj("Wallet", [ms.rt((0, 1), None, (40, -40), (230, 80), (0, 1)), ms.image(ms.TRACK, 40),
                              {"type": "PlayerPresenter", "coinsText": f"{p}/Wallet/Amount"}], [
                ms.icon("icon_coin", 52, (40, 0), ms.GOLD, (0, 0.5)),
                ms.obj("Amount", [ms.rt((0, 0), (1, 1), (36, 0), (-90, 0))] +
                       ms.text("0", 40, ms.WHITE, True)),
            ]),
            ms.button("Close Button", ms.rt((1, 1), None, (-20, -20), (100, 100), (1, 1)), ms.CORAL,
                      sprite="icon_close", icon_size=56, click=ms.on_click(root, "Back")),
            ms.obj("Buttons", [ms.rt((0.5, 1), None, (0, -150), (640, 800), (0.5, 1)),
                               {"type": "VerticalLayoutGroup", "spacing": 12,
                                "childControlWidth": True, "childControlHeight": True}],
                   [template]),
        ], title="CHEATS"),
    ])


def scenes(ms):
    """Scene name -> list of screen objects."""
    return {"DevScreens": [cheats(ms)]}
