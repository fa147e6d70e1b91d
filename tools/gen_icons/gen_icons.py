#!/usr/bin/env python3
"""Draws the game's flat UI icons as white-on-transparent PNGs (tinted by the
Image colour in the scenes). Each icon is a union/difference of simple signed
distance shapes on a unit square (y down), sampled 4x4 per pixel for smooth
edges. Usage: gen_icons.py OUT_DIR [size]."""
import math
import os
import struct
import sys
import zlib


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


def main():
    out = sys.argv[1]
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 96
    os.makedirs(out, exist_ok=True)
    for name, shape in ICONS.items():
        write_png(os.path.join(out, name + ".png"), size, render(shape, size))


if __name__ == "__main__":
    main()
