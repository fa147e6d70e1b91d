"""The replay's screen parts, added by make_screens.py: a "Replay" button on
the success, foul and miss screens (it plays the shot just made again) and
the overlay shown while a replay runs."""

RESULT_SCREENS = ("UISuccess", "UIFailureChallenge", "UIFoul")


def replay_button(ms, root):
    path = f"{root}/Panel/Replay Button"
    b = ms.button("Replay Button", ms.rt((0, 1), None, (150, -70), (240, 90)), ms.TEAL, "REPLAY",
                  size=34, click=ms.on_click(f"#{root}/Panel/Replay Button", "Play", component="ReplayButton"),
                  term="Replay/Button")
    b["components"].append({"type": "ReplayButton"})
    return b


def add_to_results(ms, screens):
    """Adds the Replay button to the result screens' panels in `screens`."""
    for s in screens:
        if s["name"] not in RESULT_SCREENS:
            continue
        for child in s["children"]:
            if child["name"] == "Panel":
                child.setdefault("children", []).append(replay_button(ms, s["name"]))
    return screens


def overlay(ms):
    """UIReplay: a banner at the top while a replay runs; it takes no presses."""
    return ms.screen("UIReplay", {"type": "UIReplay"}, [
        ms.obj("Banner", [ms.rt((0.5, 1), None, (0, -80), (760, 130)),
                          ms.image([0.04, 0.07, 0.14, 0.6], 30, raycast=False)], [
            ms.label("Title", "REPLAY", 56, ms.GOLD, True, ms.rt((0.5, 1), None, (0, -40), (720, 70)),
                     term="Replay/Title"),
            ms.label("Hint", "Tap: double speed, tap again: skip", 28, ms.WHITE, False,
                     ms.rt((0.5, 0), None, (0, 28), (720, 44)), term="Replay/Hint"),
        ]),
    ], backdrop=0)


def add_to_challenges(ms, screens):
    """A play button on each challenge list entry: it shows the level's best
    shot (hidden by the game when the level has none)."""
    for s in screens:
        if s["name"] != "UIChallenges":
            continue
        entry = _find(s, "Template")
        path = "#UIChallenges/Panel/Scroll/Content/Template"
        # Right of the entry's middle (a press there starts the level) and
        # clear of the "LEVEL" label at its largest text size.
        b = ms.button("Watch Button", ms.rt((0.5, 0.5), None, (60, 0), (90, 84)), ms.TEAL,
                      sprite="icon_play", icon_size=48,
                      click=ms.on_click(path, "Play", component="WatchBestShot"), active=False)
        entry["components"].append({"type": "WatchBestShot", "watchButton": f"{path}/Watch Button"})
        entry["children"].append(b)
    return screens


def _find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        f = _find(c, name)
        if f:
            return f
    return None
