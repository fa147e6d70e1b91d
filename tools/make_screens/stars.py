"""Stars that read by shape as well as by colour, added by make_screens.py: a
won star is a solid gold five-point star (sprite icon_star_filled, drawn in
its own colours), a star still to win is a hollow outline (icon_star_outline).
Both sprites and their colours come from the icon tool's star palette
(tools/gen_icons/star_palette.json)."""
import json
import os

FILLED = "icon_star_filled"
OUTLINE = "icon_star_outline"
# White: the filled sprite shows its own gold. The list entries tint a star
# not won grey in code; the success screen's empty slots take the palette's
# slot colour.
UNTINTED = "#ffffff"

_PALETTE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gen_icons",
                        "star_palette.json")


def palette():
    with open(_PALETTE) as f:
        return json.load(f)


def row(ms, name, pos, size):
    """Three won stars in a row, the middle one raised (the list entries and
    the all-levels-done screen)."""
    return ms.obj(name, [ms.rt((0.5, 0.5), None, pos, (size * 3 + 40, size))], [
        ms.obj(f"Star {i + 1}", [ms.rt((0.5, 0.5), None, ((i - 1) * (size + 20), 12 if i == 1 else 0),
                                       (size, size)), ms.image(UNTINTED, sprite=FILLED, raycast=False)])
        for i in range(3)])


def entry_fields():
    """The challenge list entry's sprites for a won star and one not won."""
    return {"wonSprite": FILLED, "unwonSprite": OUTLINE}


def result_stars(ms, pos, size):
    """Three empty outline slots; the tally shows the solid gold star inside
    each, over the outline, which it covers. The middle one sits higher and
    larger, the burst glows behind all three."""
    slot = palette()["star"]["slot"]
    kids = [ms.obj("Burst", [ms.rt((0.5, 0.5), None, (0, 10), (size * 3, size * 2)),
                             ms.image([1, 0.82, 0.4, 0.55], sprite="icon_burst", raycast=False)],
                   active=False)]
    for i in range(3):
        s = size * (1.2 if i == 1 else 1)
        kids.append(ms.obj(f"Slot {i + 1}", [
            ms.rt((0.5, 0.5), None, ((i - 1) * (size + 40), 30 if i == 1 else 0), (s, s)),
            ms.image(slot, sprite=OUTLINE, raycast=False)], [
            ms.obj("Star", [ms.fill(), ms.image(UNTINTED, sprite=FILLED, raycast=False)], active=False)]))
    return ms.obj("Stars", [ms.rt((0.5, 0.5), None, pos, (size * 3 + 80, size * 1.4))], kids)
