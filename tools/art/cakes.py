"""Cake pictures: ten cakes, each in four growth stages (cake_<n>_1 ... cake_<n>_4).

Stage 1 is the bottom tier on its plate, stage 2 adds the second tier, stage 3 the frosting and
decorations, stage 4 the topper and a sparkle: the picture grows as the player reaches each star.
"""

import math

from svgkit import (PALETTE, WHITE, GOLD, Svg, circle, ellipse, poly, polyline, rect, rounded_polygon,
                    rounded_rect_points, star_vertices, transform, mix)

# sponge, cream filling, frosting, topper kind, accent colour
CAKES = [
    ("strawberry", "#fbe2b0", "#ffb0cf", "#ff8cc0", "strawberries", "#e8102e"),
    ("chocolate", "#8a4f2c", "#fff6ea", "#4e2612", "cherries", "#e8102e"),
    ("lemon", "#ffe680", "#fff8e8", "#ffd62a", "candles", "#3fa4ff"),
    ("blueberry", "#fbe2b0", "#b48ae8", "#d8c0ff", "berries", "#3a4ad8"),
    ("mint", "#b8f0c8", "#ffffff", "#4fd6a8", "chips", "#4e2612"),
    ("caramel", "#e8b060", "#fff0d0", "#c87a20", "stars", "#ffd23c"),
    ("rainbow", "#ff8cc0", "#ffffff", "#ffffff", "sprinkles", "#3fa4ff"),
    ("red velvet", "#c8203a", "#fff6ea", "#fff6ea", "hearts", "#e8102e"),
    ("orange", "#ffb060", "#fff6ea", "#ff9f22", "candles", "#5fd23a"),
    ("coffee", "#b0784a", "#fff0dc", "#6b3418", "flowers", "#ff9cc8"),
]

RAINBOW_LAYERS = ["#ff4258", "#ff9f22", "#ffd62a", "#5fd23a", "#3fa4ff", "#b464ee"]


def darker(c, t=0.35):
    return mix(c, "#2a0a05", t)


def lighter(c, t=0.45):
    return mix(c, "#ffffff", t)


def tier(svg, cx, base, w, h, sponge, cream, layers=None):
    """One cylindrical tier in 3/4 view: side with a filling stripe, then the top ellipse."""
    ry = w * 0.16
    top = base - h
    side = [(cx - w / 2, top)] + [(cx + w / 2 * math.cos(math.pi - math.pi * k / 24), base + ry * math.sin(math.pi * k / 24))
                                  for k in range(25)][::-1][::-1] + [(cx + w / 2, top)]
    side = [(cx - w / 2, top)]
    for k in range(25):
        a = math.pi - math.pi * k / 24
        side.append((cx + w / 2 * math.cos(a), base + ry * math.sin(a)))
    side.append((cx + w / 2, top))
    g = svg.linear([(0, darker(sponge, 0.25)), (0.3, lighter(sponge, 0.2)), (0.7, sponge), (1, darker(sponge, 0.35))],
                   0, 0, 1, 0)
    svg.add(poly(side, fill=g, stroke=darker(sponge, 0.5), sw=2))
    if layers:
        n = len(layers)
        for k, col in enumerate(layers):
            y0 = top + h * k / n
            band_pts = [(cx - w / 2 + 1, y0 + 1), (cx + w / 2 - 1, y0 + 1), (cx + w / 2 - 1, y0 + h / n),
                        (cx - w / 2 + 1, y0 + h / n)]
            svg.add(poly(band_pts, fill=col, opacity=0.85))
    else:
        y = top + h * 0.5
        stripe = [(cx - w / 2 + 1, y - 4)]
        for k in range(25):
            a = math.pi - math.pi * k / 24
            stripe.append((cx + (w / 2 - 1) * math.cos(a), y - 4 + ry * math.sin(a)))
        for k in range(25):
            a = math.pi * k / 24
            stripe.append((cx + (w / 2 - 1) * math.cos(a), y + 4 + ry * math.sin(a)))
        svg.add(poly(stripe, fill=cream, stroke=darker(cream, 0.25), sw=1))
    tg = svg.radial([(0, lighter(sponge, 0.5)), (1, sponge)], cx=0.45, cy=0.4, r=0.7)
    svg.add(ellipse(cx, top, w / 2, ry, fill=tg, stroke=darker(sponge, 0.5), sw=2))
    return top, ry


def frosting(svg, cx, top, w, ry, col, drips=7):
    """Frosting poured over the top of a tier, with drips down the side."""
    pts = []
    for k in range(49):
        a = math.pi + math.pi * k / 48
        pts.append((cx + (w / 2 + 2) * math.cos(a), top + (ry + 1) * math.sin(a)))
    for k in range(49):
        a = math.pi * k / 48
        x = cx + (w / 2 + 2) * math.cos(a)
        base_y = top + (ry + 1) * math.sin(a)
        phase = (k / 48) * drips
        frac = phase - math.floor(phase)
        drip = 14 * max(0.0, math.sin(math.pi * frac)) ** 3 * (0.6 + 0.4 * math.sin(k * 1.7))
        pts.append((x, base_y + 6 + drip))
    pts = pts[:49] + list(reversed(pts[49:]))
    g = svg.linear([(0, lighter(col, 0.4)), (1, col)])
    svg.add(poly(pts, fill=g, stroke=darker(col, 0.3), sw=1.5))
    svg.add(ellipse(cx - w * 0.15, top - ry * 0.2, w * 0.18, ry * 0.35, fill=WHITE, opacity=0.5))


def plate(svg, cx, y, w):
    svg.add(ellipse(cx, y + 8, w / 2 + 6, w * 0.13 + 4, fill="#2a0a20", opacity=0.25))
    g = svg.linear([(0, "#ffffff"), (1, "#c8d8e8")])
    svg.add(ellipse(cx, y, w / 2, w * 0.13, fill=g, stroke="#8aa0b8", sw=2))
    svg.add(ellipse(cx, y - 2, w / 2 - 12, w * 0.09, stroke="#ffffff", sw=2, opacity=0.8))


def decorate(svg, kind, accent, cx, top, w, ry, count=5):
    pts = []
    for k in range(count):
        a = math.pi * (0.15 + 0.7 * k / max(1, count - 1))
        pts.append((cx + w * 0.36 * math.cos(a + math.pi), top - ry * 0.1 + ry * 0.55 * math.sin(a) * -1 + ry * 0.35))
    for x, y in pts:
        if kind in ("strawberries", "cherries", "berries"):
            r = 7 if kind != "berries" else 5
            col = accent
            g = svg.radial([(0, lighter(col, 0.5)), (1, col)], cx=0.35, cy=0.3, r=0.7)
            svg.add(circle(x, y, r, fill=g, stroke=darker(col), sw=1.2))
            svg.add(circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill=WHITE, opacity=0.8))
        elif kind == "chips":
            svg.add(ellipse(x, y, 5, 3.5, fill=accent))
        elif kind in ("stars",):
            svg.add(poly(star_vertices(x, y, 7, 3, 5), fill=accent, stroke=darker(accent), sw=1))
        elif kind == "hearts":
            svg.add(poly(heart_points(x, y, 6), fill=accent, stroke=darker(accent), sw=1))
        elif kind == "flowers":
            for p in range(5):
                a = p * 2 * math.pi / 5
                svg.add(circle(x + 3.5 * math.cos(a), y + 3.5 * math.sin(a), 3, fill=accent))
            svg.add(circle(x, y, 2.2, fill="#ffd23c"))
        elif kind == "sprinkles":
            for p in range(3):
                col = ["#ff4258", "#5fd23a", "#ffd62a", "#3fa4ff", "#b464ee"][(int(x) + p) % 5]
                svg.add(rect(x - 4 + p * 3, y - 2 + (p % 2) * 4, 5, 2, rx=1, fill=col))
        else:  # candles: small dots of icing on the lower tiers
            svg.add(circle(x, y, 3.5, fill=WHITE, stroke=darker(accent, 0.1), sw=1))


def heart_points(cx, cy, s):
    out = []
    for k in range(24):
        t = 2 * math.pi * k / 24
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        out.append((cx + x * s / 16, cy - y * s / 16))
    return out


def topper(svg, kind, accent, cx, top):
    if kind == "candles":
        for k, dx in enumerate((-16, 0, 16)):
            col = [accent, "#ff8cc0", "#ffd62a"][k]
            svg.add(rect(cx + dx - 3.5, top - 30, 7, 30, rx=2, fill=col, stroke=darker(col), sw=1))
            svg.add(polyline([(cx + dx - 3, top - 22), (cx + dx + 3, top - 26)], stroke=WHITE, sw=1.5))
            svg.add(ellipse(cx + dx, top - 38, 4, 7, fill="#ffb020"))
            svg.add(ellipse(cx + dx, top - 36, 2, 4, fill="#fff7c2"))
    elif kind in ("strawberries",):
        body = [(cx - 14, top - 16), (cx + 14, top - 16), (cx, top + 6)]
        svg.add(poly(rounded_polygon(body, 6, 4), fill=accent, stroke=darker(accent), sw=1.5))
        svg.add(poly(star_vertices(cx, top - 17, 9, 4, 5), fill="#3aa81e"))
    elif kind == "stars":
        svg.add(poly(rounded_polygon(star_vertices(cx, top - 20, 20, 9, 5), 2, 2), fill=GOLD[1], stroke=GOLD[3], sw=2))
    elif kind == "hearts":
        svg.add(poly(heart_points(cx, top - 14, 16), fill=accent, stroke=darker(accent), sw=2))
    elif kind == "flowers":
        for p in range(6):
            a = p * math.pi / 3
            svg.add(ellipse(cx + 9 * math.cos(a), top - 14 + 9 * math.sin(a), 7, 7, fill=accent, stroke=darker(accent, 0.2), sw=1))
        svg.add(circle(cx, top - 14, 6, fill="#ffd23c"))
    else:
        r = 11
        g = svg.radial([(0, "#ffb0b8"), (1, "#e8102e")], cx=0.35, cy=0.3, r=0.7)
        svg.add(polyline([(cx, top - r * 2), (cx + 6, top - r * 3.2)], stroke="#4a7a1a", sw=2.5, cap="round"))
        svg.add(circle(cx, top - r, r, fill=g, stroke="#7a0010", sw=1.5))
        svg.add(circle(cx - 4, top - r - 4, 3, fill=WHITE, opacity=0.8))


def cake_svg(n, stage):
    name, sponge, cream, frost, kind, accent = CAKES[n - 1]
    svg = Svg(200, 200)
    cx = 100
    plate(svg, cx, 172, 170)
    layers = RAINBOW_LAYERS if name == "rainbow" else None
    top1, ry1 = tier(svg, cx, 166, 140, 52, sponge, cream, layers[:3] if layers else None)
    if stage >= 3:
        frosting(svg, cx, top1, 140, ry1, frost)
        decorate(svg, kind if kind != "candles" else "candles", accent, cx, top1 + ry1 * 1.6, 140, ry1, 7)
    if stage >= 2:
        top2, ry2 = tier(svg, cx, top1 + 6, 96, 44, sponge, cream, layers[3:] if layers else None)
        if stage >= 3:
            frosting(svg, cx, top2, 96, ry2, frost, drips=5)
            decorate(svg, kind, accent, cx, top2, 96, ry2, 5)
        if stage >= 4:
            topper(svg, kind, accent, cx, top2)
            for x, y, s in ((34, 40, 10), (168, 56, 8), (150, 24, 6)):
                svg.add(poly(star_vertices(x, y, s, s * 0.3, 4), fill=WHITE, stroke=GOLD[1], sw=1))
    return svg.text()


def all_cakes():
    for n in range(1, len(CAKES) + 1):
        for stage in range(1, 5):
            yield "Cakes/cake_%d_%d" % (n, stage), cake_svg(n, stage)
