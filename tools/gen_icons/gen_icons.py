#!/usr/bin/env python3
"""Draws the game's icons as PNGs. Each shape is a union/difference of simple
signed distance shapes on a unit square (y down), sampled 4x4 per pixel for
smooth edges.

The flat UI icons are white on transparent (tinted by the Image colour in the
scenes). The item icons of the catalogue are in colour and drawn from the
catalogue itself (assets/config): a skin's icon is a figure in that skin's
colours with its accessories, a trail's shows its effect's colours in its
shape, plus the bundles and the powerups. They are written under
OUT_DIR/icons/ at the paths the catalogue names. The sprites that carry a
star value (the won and not-won stars, the hoops' badges) come from
star_badges.py, in sizes of their own.
Usage: gen_icons.py OUT_DIR [size] [--config DIR] [--only ui|items|stars]
(the game's own: gen_icons.py assets/sprites 96 --only ui,
gen_icons.py assets/sprites 128 --only items and
gen_icons.py assets/sprites --only stars)."""
import json
import math
import os
import struct
import sys
import zlib

import star_badges


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, rr=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + rr
        qy = abs(y - cy) - hh + rr
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - rr
    return d


def polygon(points):
    def d(x, y):
        inside = False
        best = 1e9
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    return d


def ring(cx, cy, r, w, gap_from=None, gap_to=None):
    def d(x, y):
        dist = abs(math.hypot(x - cx, y - cy) - r) - w
        if gap_from is not None:
            a = math.atan2(y - cy, x - cx)
            if gap_from <= a <= gap_to:
                return max(dist, 0.02)
        return dist
    return d


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def star_points(cx, cy, ro, ri, n=5):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = -math.pi / 2 + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def gear():
    teeth = [box(0.5 + 0.36 * math.cos(a), 0.5 + 0.36 * math.sin(a), 0.07, 0.07, 0.02)
             for a in [i * math.pi / 4 for i in range(8)]]
    body = union(circle(0.5, 0.5, 0.32), *teeth)
    return minus(body, circle(0.5, 0.5, 0.13))


def rotated(shape, cx, cy, angle):
    """`shape` turned by `angle` radians about (cx, cy)."""
    c, s = math.cos(-angle), math.sin(-angle)
    return lambda x, y: shape(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def snowflake():
    arm = union(box(0.5, 0.28, 0.045, 0.24, 0.02),
                polygon([(0.5, 0.2), (0.36, 0.08), (0.32, 0.13), (0.5, 0.3)]),
                polygon([(0.5, 0.2), (0.64, 0.08), (0.68, 0.13), (0.5, 0.3)]))
    return union(*[rotated(arm, 0.5, 0.5, i * math.pi / 3) for i in range(6)], circle(0.5, 0.5, 0.08))


def dotted_arc():
    # A throw: dots along a rising arc, ending in an arrow head.
    dots = []
    for i in range(5):
        t = 0.12 + i * 0.15
        dots.append(circle(t, 0.82 - 2.3 * t + 2.0 * t * t, 0.035 + 0.012 * i))
    return union(*dots, polygon([(0.78, 0.36), (0.94, 0.5), (0.76, 0.6)]))


def wheel():
    return union(ring(0.5, 0.54, 0.36, 0.05), *[rotated(box(0.5, 0.54, 0.03, 0.34), 0.5, 0.54,
                                                          i * math.pi / 4) for i in range(4)],
                 circle(0.5, 0.54, 0.08), polygon([(0.4, 0.04), (0.6, 0.04), (0.5, 0.2)]))


def burst():
    rays = [rotated(polygon([(0.47, 0.5), (0.53, 0.5), (0.5, 0.02)]), 0.5, 0.5, i * math.pi / 6)
            for i in range(12)]
    return minus(union(*rays), circle(0.5, 0.5, 0.2))


ICONS = {
    "icon_star": polygon(star_points(0.5, 0.53, 0.46, 0.2)),
    "icon_pause": union(box(0.35, 0.5, 0.09, 0.32, 0.04), box(0.65, 0.5, 0.09, 0.32, 0.04)),
    "icon_play": polygon([(0.3, 0.18), (0.3, 0.82), (0.82, 0.5)]),
    "icon_retry": union(ring(0.5, 0.52, 0.3, 0.07, -1.9, -0.9),
                        polygon([(0.62, 0.05), (0.88, 0.27), (0.56, 0.36)])),
    "icon_home": union(polygon([(0.5, 0.1), (0.92, 0.5), (0.08, 0.5)]),
                       minus(box(0.5, 0.68, 0.3, 0.22), box(0.5, 0.78, 0.08, 0.14))),
    "icon_gear": gear(),
    "icon_lock": union(minus(box(0.5, 0.66, 0.32, 0.24, 0.06), circle(0.5, 0.64, 0.07)),
                       minus(ring(0.5, 0.42, 0.2, 0.06), box(0.5, 0.62, 0.4, 0.2))),
    "icon_gift": union(box(0.5, 0.65, 0.36, 0.25, 0.03), box(0.5, 0.36, 0.42, 0.08, 0.03),
                       ring(0.37, 0.2, 0.1, 0.04), ring(0.63, 0.2, 0.1, 0.04)),
    "icon_arrow_left": polygon([(0.1, 0.5), (0.55, 0.12), (0.55, 0.34), (0.9, 0.34),
                                (0.9, 0.66), (0.55, 0.66), (0.55, 0.88)]),
    "icon_arrow_right": polygon([(0.9, 0.5), (0.45, 0.12), (0.45, 0.34), (0.1, 0.34),
                                 (0.1, 0.66), (0.45, 0.66), (0.45, 0.88)]),
    "icon_coin": union(ring(0.5, 0.5, 0.38, 0.06), circle(0.5, 0.5, 0.24)),
    "icon_check": polygon([(0.1, 0.52), (0.22, 0.4), (0.4, 0.58), (0.78, 0.18),
                           (0.9, 0.3), (0.4, 0.82)]),
    "icon_close": union(polygon([(0.2, 0.12), (0.88, 0.8), (0.8, 0.88), (0.12, 0.2)]),
                        polygon([(0.8, 0.12), (0.88, 0.2), (0.2, 0.88), (0.12, 0.8)])),
    "icon_ad": union(minus(box(0.5, 0.5, 0.42, 0.3, 0.08), box(0.5, 0.5, 0.34, 0.22, 0.04)),
                     polygon([(0.4, 0.34), (0.4, 0.66), (0.66, 0.5)])),
    "icon_hoop": union(ring(0.5, 0.42, 0.3, 0.06), box(0.5, 0.8, 0.06, 0.14)),
    "icon_trajectory": dotted_arc(),
    "icon_freeze": snowflake(),
    "icon_portal": union(ring(0.5, 0.5, 0.38, 0.06), ring(0.5, 0.5, 0.22, 0.05), circle(0.5, 0.5, 0.07)),
    "icon_slam": union(polygon([(0.5, 0.94), (0.18, 0.58), (0.38, 0.58), (0.38, 0.06),
                                (0.62, 0.06), (0.62, 0.58), (0.82, 0.58)]),
                       box(0.14, 0.3, 0.04, 0.14, 0.02), box(0.86, 0.3, 0.04, 0.14, 0.02)),
    "icon_wheel": wheel(),
    "icon_burst": burst(),
    # A shopping bag: the body with two handles.
    "icon_shop": union(polygon([(0.16, 0.36), (0.84, 0.36), (0.9, 0.9), (0.1, 0.9)]),
                       minus(ring(0.5, 0.34, 0.17, 0.055), box(0.5, 0.5, 0.3, 0.14))),
    "icon_plus": union(box(0.5, 0.5, 0.36, 0.09, 0.03), box(0.5, 0.5, 0.09, 0.36, 0.03)),
    "icon_minus": box(0.5, 0.5, 0.36, 0.09, 0.03),
    # The prize wheel's pointer, pointing down at the wheel.
    "icon_pointer": polygon([(0.14, 0.08), (0.86, 0.08), (0.5, 0.94)]),
    "icon_trophy": union(minus(ring(0.5, 0.3, 0.34, 0.07), box(0.5, 0.05, 0.5, 0.25)),
                         polygon([(0.22, 0.14), (0.78, 0.14), (0.66, 0.52), (0.34, 0.52)]),
                         box(0.5, 0.62, 0.06, 0.12), box(0.5, 0.82, 0.22, 0.07, 0.03)),
}


def write_png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(shape, size, samples=4):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    if shape(x, y) <= 0:
                        hits += 1
            a = round(255 * hits / (samples * samples))
            row += [255, 255, 255, a]
        rows.append(row)
    return rows


# ---------------------------------------------------------------- colour icons

def segment(ax, ay, bx, by, r):
    def d(x, y):
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - r
    return d


def ellipse(cx, cy, rx, ry):
    # Not an exact distance, close enough near the edge for anti-aliasing.
    def d(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1) * min(rx, ry)
    return d


def grow(shape, r):
    return lambda x, y: shape(x, y) - r


def hex_color(text, alpha=1.0):
    t = text.lstrip("#")
    r, g, b = int(t[0:2], 16), int(t[2:4], 16), int(t[4:6], 16)
    a = int(t[6:8], 16) / 255 if len(t) >= 8 else 1.0
    return (r / 255, g / 255, b / 255, a * alpha)


def shade(c, k):
    """Darker (k < 1) or lighter (k > 1) version of a colour."""
    if k <= 1:
        return (c[0] * k, c[1] * k, c[2] * k, c[3])
    t = k - 1
    return (c[0] + (1 - c[0]) * t, c[1] + (1 - c[1]) * t, c[2] + (1 - c[2]) * t, c[3])


def lerp_color(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def render_layers(layers, size, samples=4):
    """Composites (shape, colour) layers in order, 'over' blending. A pixel far
    from a layer's edge is decided by its centre alone, which keeps the pure
    Python renderer quick enough for dozens of layers."""
    px_size = 1.0 / size
    img = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    for shape, color in layers:
        for py in range(size):
            row = img[py]
            cy = (py + 0.5) * px_size
            for px in range(size):
                cx = (px + 0.5) * px_size
                dc = shape(cx, cy)
                if dc > 1.5 * px_size:
                    continue
                if dc < -1.5 * px_size:
                    cover = 1.0
                else:
                    hits = 0
                    for sy in range(samples):
                        for sx in range(samples):
                            x = (px + (sx + 0.5) / samples) * px_size
                            y = (py + (sy + 0.5) / samples) * px_size
                            if shape(x, y) <= 0:
                                hits += 1
                    cover = hits / (samples * samples)
                if cover <= 0:
                    continue
                a = color[3] * cover
                r0, g0, b0, a0 = row[px]
                ao = a + a0 * (1 - a)
                if ao <= 0:
                    continue
                row[px] = ((color[0] * a + r0 * a0 * (1 - a)) / ao,
                           (color[1] * a + g0 * a0 * (1 - a)) / ao,
                           (color[2] * a + b0 * a0 * (1 - a)) / ao, ao)
    return [[v for p in row for v in (round(255 * p[0]), round(255 * p[1]), round(255 * p[2]),
                                      round(255 * p[3]))] for row in img]


OUTLINE = hex_color("#1d2233")
PANEL_LIGHT = hex_color("#dfe8f5")
PANEL_DARK = hex_color("#1d2540")


def panel(color):
    return (box(0.5, 0.5, 0.47, 0.47, 0.12), color)


def skin_color(material, name):
    """The colour a body object of this name takes: the entry with the longest
    name that begins it, else the base colour (as the game applies skins)."""
    best = None
    for p in material.get("parts", []):
        if p["part"] and name.startswith(p["part"]) and (best is None or
                                                          len(p["part"]) > len(best["part"])):
            best = p
    return best


# The figure of a skin icon, front view. Metres on the ragdoll become icon
# units by M; the head's centre is at HEAD_Y.
M = 0.9
HEAD_Y = 0.2


def slot_shape(mesh, cx, cy, hw, hh):
    """An accessory slot's mesh seen from the front, centred at (cx, cy) with
    half sizes (hw, hh) in icon units."""
    if mesh == "box":
        return box(cx, cy, hw, hh, min(hw, hh) * 0.25)
    if mesh == "cylinder":
        return box(cx, cy, hw, hh, min(hw, hh) * 0.1)
    if mesh == "torus":
        return ellipse_ring(cx, cy, hw * 0.9, max(hh, 0.012), 0.012)
    return ellipse(cx, cy, hw, hh)


def skin_layers(skin):
    m = skin.get("material", {})
    base = m.get("baseColor", "#f2f2f2")

    def col(name):
        p = skin_color(m, name)
        return hex_color(p["color"] if p else base)

    def entry(name):
        """The entry restyling object `name`, when it names a mesh."""
        p = skin_color(m, name)
        return p if p and p.get("mesh") else None

    def fitted(name, pos, scale, default_mesh):
        """(mesh, centre x, centre y, half width, half height) of an object of
        the figure's head or chest at local `pos` (metres, from the head's
        centre) with local `scale`, as the skin's entry places it."""
        e = entry(name) or {}
        f = e.get("scale", [1, 1, 1])
        o = e.get("offset", [0, 0, 0])
        mesh = e.get("mesh", default_mesh)
        # primitives are 1 across (sphere 1, box 1, capsule and cylinder 2 tall)
        tall = 2.0 if mesh in ("capsule", "cylinder") else 1.0
        hw = M * 0.5 * scale[0] * f[0]
        hh = M * 0.5 * tall * scale[1] * f[1]
        return mesh, 0.5 - M * (pos[0] + o[0]), HEAD_Y - M * (pos[1] + o[1]), hw, hh

    mesh, hx, hy, hw, hh = fitted("Head", (0, 0), (0.24, 0.14), "capsule")
    if mesh == "capsule":
        head = ellipse(hx, hy, hw, max(hh, hw) * 1.0)
    else:
        head = slot_shape(mesh, hx, hy, hw, hh)
    parts = [
        ("ArmUpperLeft", segment(0.39, 0.36, 0.3, 0.47, 0.045)),
        ("ArmLowerLeft", segment(0.3, 0.47, 0.28, 0.59, 0.04)),
        ("HandLeft", circle(0.28, 0.62, 0.042)),
        ("LegUpperLeft", segment(0.45, 0.6, 0.44, 0.72, 0.05)),
        ("LegUpperRight", segment(0.55, 0.6, 0.56, 0.72, 0.05)),
        ("LegLowerLeft", segment(0.44, 0.72, 0.43, 0.84, 0.045)),
        ("LegLowerRight", segment(0.56, 0.72, 0.57, 0.84, 0.045)),
        ("FootLeft", box(0.41, 0.875, 0.06, 0.028, 0.02)),
        ("FootRight", box(0.59, 0.875, 0.06, 0.028, 0.02)),
        ("LegHip", box(0.5, 0.58, 0.11, 0.05, 0.04)),
        ("TorsoChest", box(0.5, 0.44, 0.12, 0.13, 0.07)),
        ("ArmUpperRight", segment(0.61, 0.36, 0.7, 0.45, 0.045)),
        ("ArmLowerRight", segment(0.7, 0.45, 0.76, 0.52, 0.04)),
        ("Head", head),
    ]
    pack = entry("Pack")
    if pack:  # behind the chest: seen where it is wider or taller than the chest
        pm, _, _, pw, ph = fitted("Pack", (0, 0), (0.26, 0.32), "box")
        f = pack.get("offset", [0, 0, 0])
        parts.insert(0, ("Pack", slot_shape(pm, 0.5, 0.44 - M * f[1], pw, ph)))
    hat = entry("Hat")
    if hat:
        parts.append(("Hat", slot_shape(*fitted("Hat", (0, 0.16), (0.26, 0.06), "cylinder"))))
    visor = entry("Visor")
    visor_shape = slot_shape(*fitted("Visor", (0, 0.02), (0.2, 0.12), "sphere")) if visor else None
    eyes = [circle(0.46, HEAD_Y + 0.005, 0.017), circle(0.54, HEAD_Y + 0.005, 0.017)]
    layers = [panel(PANEL_LIGHT)]
    figure = union(*[sh for _, sh in parts])
    if m.get("shader") == "Glow":
        layers.append((grow(figure, 0.05), hex_color(base, 0.35)))
    layers.append((grow(figure, 0.014), OUTLINE))
    ball = circle(0.79, 0.58, 0.085)
    layers.append((grow(ball, 0.014), OUTLINE))
    layers.append((ball, hex_color("#F08A24")))
    layers.append((ring(0.79, 0.58, 0.085, 0.008, -0.3, 0.3), hex_color("#8a4a10")))
    for name, sh in parts:
        layers.append((sh, col(name)))
        if name == "Head":
            layers += [(e, hex_color("#1B1B22")) for e in eyes]
            if visor_shape:
                layers.append((visor_shape, col("Visor")))
    if m.get("shader") == "Metal":
        layers.append((ellipse(0.46, HEAD_Y - 0.04, 0.03, 0.045), (1, 1, 1, 0.45)))
        layers.append((ellipse(0.45, 0.4, 0.03, 0.07), (1, 1, 1, 0.35)))
    return layers


def ellipse_ring(cx, cy, rx, ry, w):
    e = ellipse(cx, cy, rx, ry)
    return lambda x, y: abs(e(x, y)) - w


def trail_renderers(template_path):
    """(colour at the head, colour at the tail, width, y offset) of every trail
    of an effect template."""
    out = []
    try:
        with open(template_path) as f:
            tpl = json.load(f)
    except OSError:
        return out

    def walk(o, y0):
        y = y0 + (o.get("position") or [0, 0, 0])[1]
        for c in o.get("components", []):
            if c.get("type") == "TrailRenderer":
                st = c.get("settings", {})
                out.append((hex_color(st.get("startColor", "#ffffff")),
                            hex_color(st.get("endColor", "#ffffff00")),
                            st.get("startWidth", 0.1), y))
        for ch in o.get("children", []):
            walk(ch, y)
    for o in tpl.get("objects", []):
        walk(o, 0)
    return out


def path_point(t, kind):
    """The trail's path across the icon, t = 0 at the tail (lower left) and 1
    at the head (upper right); returns (x, y, normal x, normal y)."""
    if kind == "zigzag":
        pts = [(0.12, 0.84), (0.38, 0.6), (0.3, 0.5), (0.6, 0.3), (0.52, 0.24), (0.8, 0.16)]
        n = len(pts) - 1
        i = min(int(t * n), n - 1)
        f = t * n - i
        (ax, ay), (bx, by) = pts[i], pts[i + 1]
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy)
        return ax + dx * f, ay + dy * f, -dy / length, dx / length
    if kind == "spiral":
        a = 0.5 + 4.2 * t
        r = 0.06 + 0.3 * t
        x, y = 0.5 + r * math.cos(a), 0.52 + r * math.sin(a)
        dx = 0.3 * math.cos(a) - r * 4.2 * math.sin(a)
        dy = 0.3 * math.sin(a) + r * 4.2 * math.cos(a)
        length = math.hypot(dx, dy)
        return x, y, -dy / length, dx / length
    # an arc bowed toward the lower right, as a thrown body flies
    x = 0.12 + 0.68 * t
    y = 0.84 - 0.68 * t + 0.22 * math.sin(math.pi * t) * -0.2 - 0.12 * math.sin(math.pi * t)
    dx = 0.68
    dy = -0.68 - 0.12 * math.pi * math.cos(math.pi * t) * 1.2
    length = math.hypot(dx, dy)
    return x, y, -dy / length, dx / length


def trail_layers(trail, templates):
    name = trail.get("effectTemplate", "")
    kind = name.lower()
    renderers = trail_renderers(os.path.join(templates, name + ".json")) or [
        (hex_color("#ffffff"), hex_color("#ffffff00"), 0.1, 0.0)]
    path = "zigzag" if "lightning" in kind else "spiral" if "galaxy" in kind else "arc"
    layers = [panel(PANEL_DARK)]
    steps = 26
    widest = max(w for _, _, w, _ in renderers)
    for head, tail, width, offset in sorted(renderers, key=lambda r: -r[2]):
        # Icon widths: the widest trail fills about a seventh of the icon.
        half = 0.07 * width / widest
        for i in range(steps):
            t0, t1 = i / steps, (i + 1) / steps
            x0, y0, nx0, ny0 = path_point(t0, path)
            x1, y1, nx1, ny1 = path_point(t1, path)
            shift = offset * 0.6
            w = half * (0.25 + 0.75 * t1)
            c = lerp_color(tail, head, t1)
            c = (c[0], c[1], c[2], max(c[3], 0.12 * t1))
            layers.append((segment(x0 + nx0 * shift, y0 + ny0 * shift, x1 + nx1 * shift,
                                   y1 + ny1 * shift, w), c))
    hx, hy, _, _ = path_point(1.0, path)
    lead = renderers[0][0]
    if "bubble" in kind:
        for t, r in ((0.25, 0.03), (0.45, 0.045), (0.65, 0.04), (0.85, 0.055)):
            x, y, nx, ny = path_point(t, path)
            layers.append((ring(x + nx * 0.06, y + ny * 0.06, r, 0.008), (1, 1, 1, 0.9)))
            layers.append((circle(x + nx * 0.06 - r * 0.35, y + ny * 0.06 - r * 0.35, r * 0.2),
                           (1, 1, 1, 0.9)))
    elif "star" in kind:
        for t, r in ((0.3, 0.035), (0.55, 0.045), (0.8, 0.06)):
            x, y, nx, ny = path_point(t, path)
            layers.append((polygon(star_points(x - nx * 0.07, y - ny * 0.07, r, r * 0.45)),
                           hex_color("#ffe066")))
    elif "fire" in kind:
        for t, s in ((0.55, 0.7), (0.75, 0.85), (0.95, 1.0)):
            x, y, nx, ny = path_point(t, path)
            layers.append((polygon([(x - 0.05 * s, y + 0.02), (x, y - 0.1 * s),
                                    (x + 0.05 * s, y + 0.02)]), hex_color("#ff7a1a")))
            layers.append((circle(x, y, 0.045 * s), hex_color("#ffb21a")))
    elif "comet" in kind:
        layers.append((circle(hx, hy, 0.075), (lead[0], lead[1], lead[2], 0.45)))
        layers.append((circle(hx, hy, 0.05), hex_color("#ffffff")))
    elif "galaxy" in kind:
        for x, y, r in ((0.2, 0.22, 0.012), (0.78, 0.76, 0.014), (0.3, 0.8, 0.01),
                        (0.82, 0.3, 0.012), (0.5, 0.12, 0.009)):
            layers.append((circle(x, y, r), (1, 1, 1, 0.95)))
        layers.append((circle(0.5, 0.52, 0.035), hex_color("#fff6d0")))
    elif "laurel" in kind:
        for i in range(6):
            t = 0.15 + i * 0.14
            x, y, nx, ny = path_point(t, path)
            side = 1 if i % 2 == 0 else -1
            cx, cy = x + nx * 0.055 * side, y + ny * 0.055 * side
            layers.append((ellipse(cx, cy, 0.035, 0.02), hex_color("#30d158")))
        layers.append((circle(hx, hy, 0.03), hex_color("#ffd60a")))
    elif "rainbow" not in kind and "lightning" not in kind:
        layers.append((circle(hx, hy, 0.03), lead))
    return layers


def coin(cx, cy, r):
    return [(circle(cx, cy, r + 0.012), hex_color("#8a5a00")),
            (circle(cx, cy, r), hex_color("#ffc83d")),
            (ring(cx, cy, r * 0.68, 0.01), hex_color("#e09a00")),
            (ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.22, r * 0.12), (1, 1, 1, 0.6))]


def sack(cx, cy, s, color):
    body = union(circle(cx, cy + 0.06 * s, 0.2 * s), box(cx, cy - 0.12 * s, 0.07 * s, 0.05 * s, 0.02))
    return [(grow(body, 0.012), OUTLINE), (body, hex_color(color)),
            (box(cx, cy - 0.09 * s, 0.1 * s, 0.015 * s, 0.01), hex_color("#5a3a1a"))]


def mini_figure(cx, cy, s, colors):
    head, torso, legs = (hex_color(c) for c in colors)
    shapes = [(union(circle(cx, cy - 0.16 * s, 0.07 * s), box(cx, cy, 0.075 * s, 0.09 * s, 0.04 * s),
                     box(cx, cy + 0.16 * s, 0.06 * s, 0.08 * s, 0.03 * s)), None)]
    return [(grow(shapes[0][0], 0.012), OUTLINE),
            (box(cx, cy + 0.16 * s, 0.06 * s, 0.08 * s, 0.03 * s), legs),
            (box(cx, cy, 0.075 * s, 0.09 * s, 0.04 * s), torso),
            (circle(cx, cy - 0.16 * s, 0.07 * s), head)]


def swoosh(x0, y0, x1, y1, bow, width, head, tail):
    layers = []
    steps = 18
    for i in range(steps):
        def at(t):
            return (x0 + (x1 - x0) * t - bow * math.sin(math.pi * t) * (y1 - y0),
                    y0 + (y1 - y0) * t + bow * math.sin(math.pi * t) * (x1 - x0))
        t0, t1 = i / steps, (i + 1) / steps
        (ax, ay), (bx, by) = at(t0), at(t1)
        layers.append((segment(ax, ay, bx, by, width * (0.3 + 0.7 * t1)),
                       lerp_color(tail, head, t1)))
    return layers


def bundle_layers(bundle, skins, trails):
    name = bundle["icon"].rsplit("/", 1)[-1]
    layers = [panel(PANEL_LIGHT)]
    if bundle.get("hasSkin"):
        picks = [skins.get(i) for i in bundle.get("skinID", [])][:3] or [None]
        n = len(picks)
        for k, skin in enumerate(picks):
            m = (skin or {}).get("material", {})
            base = m.get("baseColor", "#f2f2f2")
            cols = []
            for part in ("Head", "Torso", "Leg"):
                p = skin_color(m, part)
                cols.append(p["color"] if p else base)
            x = 0.5 + (k - (n - 1) / 2) * 0.26
            layers += mini_figure(x, 0.52 + (0.04 if k % 2 else 0), 1.1, cols)
        return layers
    if bundle.get("hasTrail"):
        layers = [panel(PANEL_DARK)]
        picks = [trails.get(i) for i in bundle.get("trailID", [])][:3] or [None]
        for k, trail in enumerate(picks):
            rs = trail_renderers(trail["_template"]) if trail else []
            head, tail = (rs[0][0], rs[0][1]) if rs else (hex_color("#ffffff"), hex_color("#ffffff00"))
            y = 0.3 + k * 0.2
            layers += swoosh(0.15, y + 0.12, 0.85, y - 0.06, 0.08, 0.05, head, tail)
        return layers
    if "ads" in name:
        tv = box(0.5, 0.5, 0.34, 0.24, 0.06)
        layers += [(grow(tv, 0.015), OUTLINE), (tv, hex_color("#3a7be0")),
                   (polygon([(0.43, 0.38), (0.43, 0.62), (0.62, 0.5)]), hex_color("#ffffff")),
                   (ring(0.5, 0.5, 0.36, 0.045), hex_color("#e0362b")),
                   (segment(0.25, 0.25, 0.75, 0.75, 0.045), hex_color("#e0362b"))]
        return layers
    coins = bundle.get("coins", 0)
    if coins >= 5000:  # a vault door with coins before it
        door = circle(0.5, 0.44, 0.3)
        layers += [(grow(door, 0.015), OUTLINE), (door, hex_color("#8d96a0")),
                   (ring(0.5, 0.44, 0.22, 0.02), hex_color("#5a6470")),
                   (circle(0.5, 0.44, 0.06), hex_color("#5a6470"))]
        for a in range(6):
            ang = a * math.pi / 3
            layers.append((segment(0.5, 0.44, 0.5 + 0.17 * math.cos(ang), 0.44 + 0.17 * math.sin(ang),
                                   0.018), hex_color("#5a6470")))
        for x, y in ((0.24, 0.8), (0.4, 0.82), (0.6, 0.82), (0.76, 0.8), (0.5, 0.72)):
            layers += coin(x, y, 0.08)
    elif coins >= 1000:  # an open chest brimming with coins
        layers += [(grow(box(0.5, 0.66, 0.32, 0.18, 0.04), 0.015), OUTLINE),
                   (box(0.5, 0.66, 0.32, 0.18, 0.04), hex_color("#8a4f24"))]
        for x, y in ((0.3, 0.46), (0.5, 0.42), (0.7, 0.46), (0.4, 0.36), (0.6, 0.36)):
            layers += coin(x, y, 0.085)
        layers += [(box(0.5, 0.58, 0.32, 0.03, 0.01), hex_color("#d9a23a")),
                   (box(0.5, 0.66, 0.05, 0.06, 0.01), hex_color("#d9a23a"))]
    elif coins >= 700:
        layers += sack(0.46, 0.52, 1.25, "#c9974f")
        layers += coin(0.72, 0.74, 0.09) + coin(0.28, 0.78, 0.07)
        layers.append((polygon(star_points(0.46, 0.6, 0.07, 0.03)), hex_color("#ffc83d")))
    elif coins >= 400:
        layers += sack(0.42, 0.55, 1.0, "#b8874a")
        layers += coin(0.7, 0.72, 0.1)
    else:
        layers += coin(0.36, 0.6, 0.13) + coin(0.62, 0.5, 0.13) + coin(0.5, 0.74, 0.1)
    return layers


def powerup_layers(kind):
    layers = [panel(hex_color("#2b3a66"))]
    white = hex_color("#ffffff")
    if kind == 0:  # flight preview: a dotted arc to a hoop
        for i in range(7):
            t = i / 6
            x = 0.16 + 0.62 * t
            y = 0.78 - 0.62 * t + 0.5 * t * t
            layers.append((circle(x, y, 0.025 + 0.015 * (1 - t)), hex_color("#ffd166")))
        layers.append((circle(0.16, 0.78, 0.07), hex_color("#F08A24")))
        layers.append((ring(0.8, 0.55, 0.1, 0.02), white))
    elif kind == 1:  # time freeze: a snowflake
        for a in range(3):
            ang = a * math.pi / 3
            dx, dy = math.cos(ang) * 0.34, math.sin(ang) * 0.34
            layers.append((segment(0.5 - dx, 0.5 - dy, 0.5 + dx, 0.5 + dy, 0.03), hex_color("#bfe9ff")))
        for a in range(6):
            ang = a * math.pi / 3
            tx, ty = 0.5 + math.cos(ang) * 0.22, 0.5 + math.sin(ang) * 0.22
            for s in (-1, 1):
                b = ang + s * 0.8
                layers.append((segment(tx, ty, tx + math.cos(b) * 0.09, ty + math.sin(b) * 0.09, 0.022),
                               hex_color("#bfe9ff")))
        layers.append((circle(0.5, 0.5, 0.06), white))
    elif kind == 2:  # portal: an entrance and an exit
        layers += [(ellipse_ring(0.32, 0.5, 0.12, 0.28, 0.03), hex_color("#ff9f1c")),
                   (ellipse_ring(0.68, 0.5, 0.12, 0.28, 0.03), hex_color("#2ec4ff")),
                   (ellipse(0.32, 0.5, 0.08, 0.22), hex_color("#ff9f1c", 0.35)),
                   (ellipse(0.68, 0.5, 0.08, 0.22), hex_color("#2ec4ff", 0.35))]
    else:  # downward slam: an arrow down onto the ground
        layers += [(polygon([(0.5, 0.78), (0.26, 0.5), (0.4, 0.5), (0.4, 0.14), (0.6, 0.14),
                             (0.6, 0.5), (0.74, 0.5)]), hex_color("#ff5a36")),
                   (box(0.5, 0.86, 0.34, 0.025, 0.01), white),
                   (segment(0.16, 0.72, 0.26, 0.8, 0.018), white),
                   (segment(0.84, 0.72, 0.74, 0.8, 0.018), white)]
    return layers


POWERUP_ICONS = {0: "trajectory", 1: "freeze_time", 2: "portal", 3: "downward_slam"}


def item_icons(config_dir, templates_dir):
    """(icon path, layers) for every item of the catalogue and every powerup."""
    def items(name):
        path = os.path.join(config_dir, name + ".json")
        with open(path) as f:
            return json.load(f)
    skins = items("SkinConfig")["items"]
    trails = items("TrailConfig")["items"]
    for t in trails:
        t["_template"] = os.path.join(templates_dir, t.get("effectTemplate", "") + ".json")
    out = []
    for s in skins:
        if s.get("icon"):
            out.append((s["icon"], skin_layers(s)))
    for t in trails:
        if t.get("icon"):
            out.append((t["icon"], trail_layers(t, templates_dir)))
    by_id_s = {s["id"]: s for s in skins}
    by_id_t = {t["id"]: t for t in trails}
    for b in items("BundleConfig")["items"]:
        if b.get("icon"):
            out.append((b["icon"], bundle_layers(b, by_id_s, by_id_t)))
    for kind, name in POWERUP_ICONS.items():
        out.append(("icons/powerups/" + name, powerup_layers(kind)))
    return out


def main():
    args = sys.argv[1:]
    here = os.path.dirname(os.path.abspath(__file__))
    assets = os.path.normpath(os.path.join(here, "..", "..", "assets"))
    config = os.path.join(assets, "config")
    only = None
    if "--config" in args:
        i = args.index("--config")
        config = args[i + 1]
        del args[i:i + 2]
    if "--only" in args:
        i = args.index("--only")
        only = args[i + 1]
        del args[i:i + 2]
    out = args[0]
    size = int(args[1]) if len(args) > 1 else 96
    os.makedirs(out, exist_ok=True)
    if only in (None, "ui"):
        for name, shape in ICONS.items():
            write_png(os.path.join(out, name + ".png"), size, render(shape, size))
    if only in (None, "items"):
        templates = os.path.join(os.path.dirname(config), "templates")
        for path, layers in item_icons(config, templates):
            file = os.path.join(out, path + ".png")
            os.makedirs(os.path.dirname(file), exist_ok=True)
            write_png(file, size, render_layers(layers, size))
    if only in (None, "stars"):
        for path, own_size, layers in star_badges.sprites(sys.modules[__name__]):
            file = os.path.join(out, path + ".png")
            os.makedirs(os.path.dirname(file), exist_ok=True)
            write_png(file, own_size, render_layers(layers, own_size))


if __name__ == "__main__":
    main()
