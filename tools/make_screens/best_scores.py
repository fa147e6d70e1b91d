"""What the player has won, shown where it belongs: the best endless score
under the main menu's hoop (next to the endless button) and beside the run's
points on the endless failure screen. Each badge is a caption and a number
that a PlayerPresenter keeps up to date."""


def _best_badge(ms, path, pos, size, amin=(0.5, 0.5)):
    """`ms` is the screen generator module, with its palette and building blocks."""
    return ms.obj("Best", [ms.rt(amin, None, pos, size), ms.image(ms.TRACK, size[1] / 2, raycast=False),
                           {"type": "PlayerPresenter", "endlessScoreText": f"{path}/Best/Amount"}], [
        ms.obj("Label", [ms.rt((0, 0), (0.6, 1), (10, 0), (-10, 0))] +
               ms.text("BEST", 30, ms.AMBER, True, 1, "Endless/Best")),
        ms.obj("Amount", [ms.rt((0.6, 0), (1, 1), (-10, 0), (-10, 0))] + ms.text("0", 40, ms.WHITE, True)),
    ])


# Screen name -> (path of the parent below the screen, badge builder).
BADGES = {
    "UIMainMenu": ("", lambda ms, root: _best_badge(ms, root, (600, -130), (260, 70))),
    "UIFailure": ("Panel", lambda ms, root: _best_badge(ms, f"{root}/Panel", (330, 40), (260, 70))),
}


def add_best_scores(objects, ms):
    """Adds the best-score badges to the screens among `objects`, built with
    the generator module `ms`."""
    for o in objects:
        if o["name"] not in BADGES:
            continue
        parent_path, build = BADGES[o["name"]]
        parent = o
        for part in filter(None, parent_path.split("/")):
            parent = next(c for c in parent["children"] if c["name"] == part)
        parent.setdefault("children", []).append(build(ms, "#" + o["name"]))
