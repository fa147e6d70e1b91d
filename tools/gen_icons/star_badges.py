"""The sprites that carry a star value, in the colours of star_palette.json:

- icon_star_filled: a won star, a solid five-point star in gold with a dark
  edge, drawn in its own colours (tint it white);
- icon_star_outline: a star not won, only the inside of the same outline, in
  a light colour meant to be tinted. Its stroke lies inside the filled
  star's edge, so a filled star drawn over it hides it completely;
- badges/hoop_badge_N (N = 1, 2, 3): the badge a hoop of N stars carries in
  the level: a disc with a white rim and a dark ring (one of the two stands
  out against any sky or hill), filled in the value's colour, with the digit
  N and N small stars in dark ink. The value reads from the digit and the
  star count; the fill colour only repeats it.

gen_icons.py imports this module; the drawing helpers are passed in so that
both share one renderer."""
import json
import math
import os

PALETTE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "star_palette.json")

STAR_SIZE = 128
BADGE_SIZE = 256


def load_palette(path=PALETTE_FILE):
    with open(path) as f:
        return json.load(f)


def arc(g, cx, cy, r, w, a0, a1):
    """A stroke of half width `w` along the circle (cx, cy, r) from angle a0
    to a1 (radians, y down, a0 < a1), with round ends."""
    ends = [g.circle(cx + r * math.cos(a), cy + r * math.sin(a), w) for a in (a0, a1)]

    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        # the angle brought into a0 .. a0 + 2 pi
        while a < a0:
            a += 2 * math.pi
        while a >= a0 + 2 * math.pi:
            a -= 2 * math.pi
        if a <= a1:
            return abs(math.hypot(x - cx, y - cy) - r) - w
        return min(e(x, y) for e in ends)
    return d


def digit(g, n, cx, cy, h, w):
    """The digit n (1..3) centred on (cx, cy), `h` tall, stroke half width `w`."""
    s = h / 2  # half height
    if n == 1:
        return g.union(g.segment(cx + 0.05 * s, cy - s, cx + 0.05 * s, cy + s, w),
                       g.segment(cx + 0.05 * s, cy - s, cx - 0.45 * s, cy - 0.6 * s, w),
                       g.segment(cx - 0.45 * s, cy + s, cx + 0.55 * s, cy + s, w))
    if n == 2:
        r = 0.5 * s
        top = (cx, cy - s + r)
        end = (top[0] + r * math.cos(0.55), top[1] + r * math.sin(0.55))
        return g.union(arc(g, top[0], top[1], r, w, math.pi * 1.05, math.pi * 2 + 0.55),
                       g.segment(end[0], end[1], cx - 0.58 * s, cy + s, w),
                       g.segment(cx - 0.58 * s, cy + s, cx + 0.6 * s, cy + s, w))
    r1, r2 = 0.46 * s, 0.54 * s
    return g.union(arc(g, cx, cy - s + r1, r1, w, math.pi * 1.1, math.pi * 2.5),
                   arc(g, cx, cy + s - r2, r2, w, -math.pi * 0.5, math.pi * 0.9))


def star_shape(g, cx=0.5, cy=0.53, ro=0.46, ri=0.2):
    return g.polygon(g.star_points(cx, cy, ro, ri))


def filled_star_layers(g, palette):
    p = palette["star"]
    edge = star_shape(g)
    body = star_shape(g, ro=0.4, ri=0.17)
    return [(edge, g.hex_color(p["filledEdge"])), (body, g.hex_color(p["filled"]))]


def outline_star_layers(g, palette):
    p = palette["star"]
    return [(g.minus(star_shape(g), star_shape(g, ro=0.3, ri=0.125)), g.hex_color(p["outline"]))]


def badge_layers(g, palette, value):
    b = palette["badge"]
    ink = g.hex_color(b["ink"])
    layers = [(g.circle(0.5, 0.5, 0.49), g.hex_color(b["rim"])),
              (g.circle(0.5, 0.5, 0.44), g.hex_color(b["ring"])),
              (g.circle(0.5, 0.5, 0.385), g.hex_color(b["fill"][value - 1])),
              (digit(g, value, 0.5, 0.395, 0.34, 0.045), ink)]
    size = 0.062
    gap = 0.135
    for i in range(value):
        x = 0.5 + (i - (value - 1) / 2) * gap
        layers.append((g.polygon(g.star_points(x, 0.735, size, size * 0.45)), ink))
    return layers


def sprites(g, palette=None):
    """(path under the sprites folder, size, layers) of every sprite here."""
    palette = palette or load_palette()
    out = [("icon_star_filled", STAR_SIZE, filled_star_layers(g, palette)),
           ("icon_star_outline", STAR_SIZE, outline_star_layers(g, palette))]
    for value in (1, 2, 3):
        out.append(("badges/hoop_badge_%d" % value, BADGE_SIZE, badge_layers(g, palette, value)))
    return out
