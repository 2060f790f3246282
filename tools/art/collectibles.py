"""Collectibles 1-20 (treats that must reach the bottom row) and the collection box."""

import math

from svgkit import (Svg, WHITE, circle, ellipse, poly, polyline, raw_path, rect, ring_points,
                    rounded_polygon, rounded_rect_points, star_vertices, transform, f)


def ball(svg, cx, cy, r, light, base, dark, stroke=None):
    g = svg.radial([(0, light), (0.55, base), (1, dark)], cx=0.38, cy=0.34, r=0.72)
    svg.add(circle(cx, cy, r, fill=g, stroke=stroke or dark, sw=1.8))
    svg.add(ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.32, r * 0.2, fill=WHITE, opacity=0.75))


def shadow(svg, cx=50, cy=90, rx=30, ry=6):
    svg.add(ellipse(cx, cy, rx, ry, fill="#3a1a0a", opacity=0.25))


def shaded(svg, points, light, base, dark, stroke=None, sw=1.8):
    g = svg.radial([(0, light), (0.55, base), (1, dark)], cx=0.38, cy=0.32, r=0.75)
    svg.add(poly(points, fill=g, stroke=stroke or dark, sw=sw))


def leaf(svg, x, y, ang, size=12, col=("#a8f07a", "#4cb82a", "#2a7a14")):
    pts = []
    for k in range(17):
        t = k / 16
        w = math.sin(t * math.pi) * size * 0.42
        pts.append((t * size, -w))
    for k in range(15, 0, -1):
        t = k / 16
        w = math.sin(t * math.pi) * size * 0.42
        pts.append((t * size, w))
    pts = transform([(x + px, y + py) for px, py in pts], 1, cx=x, cy=y, rot=ang)
    shaded(svg, pts, *col, sw=1.2)


def cherry(svg):
    shadow(svg)
    svg.add(polyline([(36, 62), (46, 30), (58, 14)], stroke="#4a7a1a", sw=3, cap="round"))
    svg.add(polyline([(66, 64), (62, 34), (58, 14)], stroke="#4a7a1a", sw=3, cap="round"))
    leaf(svg, 58, 14, -0.3, 22)
    ball(svg, 34, 68, 19, "#ff9aa8", "#e8102e", "#7a0010")
    ball(svg, 67, 70, 19, "#ff9aa8", "#e8102e", "#7a0010")


def strawberry(svg):
    shadow(svg)
    body = []
    for k in range(60):
        t = 2 * math.pi * k / 60
        x = 50 + 34 * math.sin(t) * (0.75 + 0.25 * math.cos(t))
        y = 52 - 30 * math.cos(t) * (1.0 if math.cos(t) > 0 else 1.25)
        body.append((x, y))
    shaded(svg, body, "#ffa0a8", "#f0243a", "#8a0a18")
    for k in range(14):
        r = 24 * math.sqrt((k + 0.5) / 14)
        a = k * 2.4
        svg.add(ellipse(50 + r * math.cos(a), 56 + r * 0.9 * math.sin(a), 1.4, 2.2, fill="#fff2a0"))
    crown = rounded_polygon(star_vertices(50, 24, 20, 8, 6, start=math.pi / 2), 2, 3)
    shaded(svg, crown, "#a8f07a", "#3aa81e", "#1e6a0a", sw=1.2)
    svg.add(rect(48, 10, 4, 12, rx=2, fill="#2e7a12"))


def acorn(svg):
    shadow(svg)
    nut = [(50 + 26 * math.cos(a), 52 + 34 * math.sin(a) if math.sin(a) > 0 else 52 + 4 * math.sin(a))
           for a in [math.pi * k / 30 for k in range(61)]]
    shaded(svg, nut, "#f0b878", "#c07030", "#6a3a10")
    cap = rounded_rect_points(20, 28, 60, 26, 13, 8)
    shaded(svg, cap, "#c08a5a", "#7a4a22", "#3e220a")
    for x in range(28, 76, 8):
        svg.add(polyline([(x, 32), (x - 4, 50)], stroke="#3e220a", sw=1.2, opacity=0.6))
    svg.add(rect(47, 14, 6, 16, rx=3, fill="#5a3212"))
    svg.add(ellipse(38, 66, 5, 9, fill=WHITE, opacity=0.45))


def cupcake(svg, frost=("#ffe6f1", "#ff8cc0", "#c8407a")):
    shadow(svg)
    wrap = [(24, 52), (76, 52), (68, 90), (32, 90)]
    g = svg.linear([(0, "#9ad8ff"), (1, "#3a8ad8")], 0, 0, 1, 0)
    svg.add(poly(wrap, fill=g, stroke="#1e5a9a", sw=1.8))
    for x in (34, 42, 50, 58, 66):
        svg.add(polyline([(x, 54), (x + (x - 50) * 0.1, 88)], stroke=WHITE, sw=1.4, opacity=0.6))
    top = []
    for k in range(41):
        a = math.pi + math.pi * k / 40
        wob = 2.5 * math.sin(a * 9)
        top.append((50 + (30 + wob) * math.cos(a), 52 + (30 + wob) * math.sin(a) * 0.95))
    top += [(80, 56), (20, 56)]
    shaded(svg, top, *frost)
    ball(svg, 50, 20, 7, "#ff9aa8", "#e8102e", "#7a0010")
    for k, (x, y) in enumerate([(36, 38), (60, 34), (46, 46), (66, 46), (30, 48)]):
        col = ["#ffd23c", "#3fa4ff", "#5fd23a", "#ffffff", "#b464ee"][k]
        svg.add(rect(x, y, 6, 2.4, rx=1.2, fill=col))


def donut(svg, glaze=("#ffe0f0", "#ff7ab8", "#c8347a")):
    shadow(svg, rx=36)
    svg.add(circle(50, 54, 38, fill="#d89050", stroke="#7a4212", sw=2))
    outer = ring_points(50, 52, 34, 60)
    wob = [(x + 2 * math.sin(k * 1.7), y + 2.5 * math.cos(k * 1.3)) for k, (x, y) in enumerate(outer)]
    shaded(svg, wob, *glaze)
    svg.add(circle(50, 54, 12, fill="#f4d8c0", stroke="#7a4212", sw=2))
    for k in range(12):
        a = k * 0.53 + 0.2
        r = 24 if k % 2 else 19
        col = ["#ffd23c", "#3fa4ff", "#5fd23a", "#ffffff"][k % 4]
        x = 50 + r * math.cos(a * 1.0 + k)
        y = 52 + r * math.sin(a * 1.0 + k)
        svg.add(rect(x - 3, y - 1.2, 6, 2.4, rx=1.2, fill=col))
    svg.add(ellipse(34, 34, 9, 4, fill=WHITE, opacity=0.6))


def icecream(svg):
    cone = [(32, 50), (68, 50), (50, 94)]
    g = svg.linear([(0, "#f8d08a"), (1, "#c88a3a")], 0, 0, 1, 0)
    svg.add(poly(cone, fill=g, stroke="#8a5a1a", sw=1.8))
    for k in range(4):
        svg.add(polyline([(36 + k * 8, 50), (50 + k * 3, 90)], stroke="#8a5a1a", sw=1, opacity=0.6))
        svg.add(polyline([(64 - k * 8, 50), (50 - k * 3, 90)], stroke="#8a5a1a", sw=1, opacity=0.6))
    ball(svg, 50, 42, 18, "#e0ffe8", "#8ee8b0", "#3a9a64")
    ball(svg, 50, 22, 14, "#ffe6f1", "#ff9cc8", "#c8407a")
    ball(svg, 52, 8, 5, "#ff9aa8", "#e8102e", "#7a0010")


def lollipop(svg):
    svg.add(rect(47, 54, 6, 40, rx=3, fill="#fff6ea", stroke="#b89a7a", sw=1.2))
    ball(svg, 50, 36, 28, "#fff2a0", "#ffb020", "#c86a00")
    for k in range(5):
        pts = []
        for s in range(30):
            t = s / 29
            a = t * 2.2 * math.pi + k * 2 * math.pi / 5
            r = 3 + 23 * t
            pts.append((50 + r * math.cos(a), 36 + r * math.sin(a)))
        col = ["#ff4258", "#ffffff", "#3fa4ff", "#ffffff", "#5fd23a"][k]
        svg.add(polyline(pts, stroke=col, sw=3.4, cap="round", opacity=0.85))
    svg.add(ellipse(40, 24, 8, 5, fill=WHITE, opacity=0.65))


def candy_cane(svg):
    shadow(svg, 40, 92, 16, 4)
    pts = [(40, 92), (40, 34)]
    for k in range(1, 21):
        a = math.pi + math.pi * k / 20
        pts.append((56 + 16 * math.cos(a), 34 + 16 * math.sin(a)))
    pts.append((72, 46))
    svg.add(polyline(pts, stroke="#7a0a1e", sw=15, cap="round"))
    svg.add(polyline(pts, stroke="#ffffff", sw=12, cap="round"))
    # Red stripes as short diagonal dashes along the cane.
    for y in range(40, 92, 9):
        svg.add(polyline([(34.5, y + 4), (45.5, y - 2)], stroke="#e8102e", sw=4, cap="butt"))
    for k in range(2, 20, 4):
        a = math.pi + math.pi * k / 20
        x = 56 + 16 * math.cos(a)
        y = 34 + 16 * math.sin(a)
        nx, ny = math.cos(a), math.sin(a)
        svg.add(polyline([(x - nx * 5.5 - ny * 2, y - ny * 5.5 + nx * 2), (x + nx * 5.5 + ny * 2, y + ny * 5.5 - nx * 2)],
                         stroke="#e8102e", sw=4))
    svg.add(polyline([(37, 88), (37, 36)], stroke=WHITE, sw=2, opacity=0.7, cap="round"))


def macaron(svg, shell=("#ffe6f1", "#ff9cc8", "#c8407a"), filling="#fff6ea"):
    shadow(svg, rx=34)
    # Bottom shell, a thick cream filling and a domed top shell, each with its ruffled foot.
    bottom = rounded_rect_points(18, 58, 64, 24, 11, 6)
    shaded(svg, bottom, *shell)
    svg.add(rect(15, 49, 70, 13, rx=6.5, fill=filling, stroke="#d8c0a8", sw=1.4))
    top = [(16 + 68 * k / 30, 50 - 20 * math.sin(math.pi * k / 30) ** 0.45) for k in range(31)]
    shaded(svg, top, *shell)
    for x in range(20, 82, 5):
        svg.add(circle(x, 50, 2.2, fill=shell[2], opacity=0.55))
        svg.add(circle(x + 1, 59, 2.0, fill=shell[2], opacity=0.45))
    svg.add(ellipse(38, 32, 11, 5, fill=WHITE, opacity=0.6))


def bonbon(svg, col=("#e0f4ff", "#3fa4ff", "#1666d6")):
    shadow(svg, rx=38)
    for sgn in (-1, 1):
        wing = [(50 + sgn * 20, 50), (50 + sgn * 44, 32), (50 + sgn * 40, 50), (50 + sgn * 44, 68)]
        shaded(svg, wing, *col)
    ball(svg, 50, 50, 22, *col)
    for k in range(3):
        svg.add(polyline([(38 + k * 10, 32), (34 + k * 10, 68)], stroke=WHITE, sw=3, opacity=0.6, cap="round"))


def apple(svg):
    shadow(svg)
    body = []
    for k in range(64):
        t = 2 * math.pi * k / 64
        r = 32 + 4 * math.cos(2 * t) - 5 * max(0, -math.sin(t)) ** 6 * 3
        body.append((50 + r * math.cos(t) * 1.05, 58 + r * math.sin(t)))
    shaded(svg, body, "#ffb0a0", "#e82a2a", "#7a0a0a")
    svg.add(polyline([(50, 30), (52, 14)], stroke="#5a3212", sw=3.5, cap="round"))
    leaf(svg, 53, 20, -0.5, 20)
    svg.add(ellipse(36, 44, 6, 10, fill=WHITE, opacity=0.55))


def grapes(svg):
    shadow(svg)
    spots = [(38, 34), (52, 32), (66, 36), (44, 48), (58, 48), (36, 60) if False else (40, 62), (54, 62), (47, 76),
             (30, 46), (70, 50)]
    for x, y in spots:
        ball(svg, x, y, 10, "#e8c0ff", "#9a44d8", "#4a127a")
    leaf(svg, 52, 20, -2.6, 22)
    svg.add(polyline([(52, 22), (56, 8)], stroke="#5a3212", sw=3, cap="round"))


def lemon_slice(svg):
    shadow(svg)
    svg.add(circle(50, 52, 38, fill="#f0c000", stroke="#a07a00", sw=2))
    svg.add(circle(50, 52, 33, fill="#fff8d0"))
    for k in range(8):
        a0 = 2 * math.pi * k / 8 + 0.08
        a1 = 2 * math.pi * (k + 1) / 8 - 0.08
        seg = [(50 + 4 * math.cos((a0 + a1) / 2), 52 + 4 * math.sin((a0 + a1) / 2))]
        for s in range(7):
            a = a0 + (a1 - a0) * s / 6
            seg.append((50 + 29 * math.cos(a), 52 + 29 * math.sin(a)))
        g = svg.radial([(0, "#fff8b0"), (1, "#ffd21f")])
        svg.add(poly(seg, fill=g))
    svg.add(ellipse(36, 36, 9, 5, fill=WHITE, opacity=0.6))


def watermelon(svg):
    shadow(svg, rx=40)
    rind = [(10, 40)] + [(50 - 40 * math.cos(math.pi * k / 30), 40 + 40 * math.sin(math.pi * k / 30)) for k in range(31)]
    svg.add(poly(rind, fill="#2e9a2a", stroke="#14600e", sw=2))
    flesh = [(16, 40)] + [(50 - 34 * math.cos(math.pi * k / 30), 40 + 34 * math.sin(math.pi * k / 30)) for k in range(31)]
    shaded(svg, flesh, "#ffb0b8", "#ff3c50", "#b8102a", stroke="#fff6ea", sw=3)
    for x, y in ((34, 50), (50, 56), (66, 50), (42, 64), (58, 64)):
        svg.add(ellipse(x, y, 2, 3.4, fill="#2a1206"))
    svg.add(ellipse(30, 44, 9, 3, fill=WHITE, opacity=0.5))


def pudding(svg):
    shadow(svg, rx=38)
    svg.add(ellipse(50, 84, 40, 8, fill="#e8f4ff", stroke="#9ab8d8", sw=2))
    body = [(24, 36), (76, 36), (84, 80), (16, 80)]
    shaded(svg, rounded_polygon(body, 6, 4), "#fff2b0", "#ffc850", "#c87a10")
    top = [(24, 38), (76, 38), (74, 46), (66, 52), (60, 46), (50, 54), (40, 46), (32, 52), (26, 46)]
    shaded(svg, rounded_polygon(top, 3, 3), "#c87a3a", "#8a3a12", "#4a1a06")
    svg.add(ellipse(50, 36, 26, 6, fill="#8a3a12", stroke="#4a1a06", sw=1.5))
    ball(svg, 50, 28, 7, "#ff9aa8", "#e8102e", "#7a0010")
    svg.add(ellipse(30, 60, 4, 12, fill=WHITE, opacity=0.45))


def cake_slice(svg):
    shadow(svg, rx=38)
    front = [(14, 52), (86, 40), (86, 82), (14, 88)]
    svg.add(poly(front, fill="#fff0d8", stroke="#a8764a", sw=1.8))
    svg.add(poly([(14, 64), (86, 54), (86, 60), (14, 70)], fill="#ff7ab8"))
    svg.add(poly([(14, 76), (86, 68), (86, 73), (14, 81)], fill="#8a4f2c"))
    top = [(14, 52), (86, 40), (70, 28), (14, 40)]
    shaded(svg, top, "#ffffff", "#ffe6f1", "#e8a0c0")
    svg.add(polyline([(14, 46), (30, 50), (46, 44), (62, 46), (86, 42)], stroke="#ffffff", sw=5, cap="round"))
    ball(svg, 64, 26, 8, "#ff9aa8", "#e8102e", "#7a0010")


def honey_pot(svg):
    shadow(svg)
    pot = rounded_polygon([(26, 40), (74, 40), (82, 70), (70, 90), (30, 90), (18, 70)], 10, 5)
    shaded(svg, pot, "#ffe8a0", "#f0a000", "#8a5000")
    svg.add(rect(28, 28, 44, 14, rx=5, fill="#e8d0a8", stroke="#8a6a3a", sw=1.6))
    drip = "M30 44 Q36 58 40 46 Q46 62 52 46 Q58 56 62 46 Q66 54 70 44Z"
    svg.add(raw_path(drip, fill="#ffd84a", stroke="#c88000", sw=1.2))
    svg.add(rect(40, 56, 20, 14, rx=3, fill="#fff6ea", stroke="#8a6a3a", sw=1.2))
    svg.add(polyline([(44, 63), (56, 63)], stroke="#c88000", sw=2, cap="round"))
    svg.add(ellipse(30, 62, 4, 10, fill=WHITE, opacity=0.5))


def chip_cookie(svg):
    shadow(svg, rx=36)
    edge = [(50 + (38 + 2.5 * math.sin(k * 2.1)) * math.cos(2 * math.pi * k / 48),
             50 + (38 + 2.5 * math.sin(k * 2.1)) * math.sin(2 * math.pi * k / 48)) for k in range(48)]
    shaded(svg, edge, "#ffe0a8", "#e0a050", "#9a5a1a")
    for x, y, r in ((36, 36, 5), (58, 30, 4), (66, 52, 5.5), (44, 58, 5), (30, 56, 3.5), (54, 72, 4.5), (70, 70, 3)):
        svg.add(ellipse(x, y, r, r * 0.8, fill="#4a220a"))
        svg.add(circle(x - r * 0.3, y - r * 0.3, r * 0.3, fill="#a86a3a"))


def popsicle(svg):
    svg.add(rect(45, 62, 10, 32, rx=5, fill="#f0d0a0", stroke="#a8764a", sw=1.4))
    body = rounded_rect_points(28, 8, 44, 64, 20, 10)
    shaded(svg, body, "#c8f0ff", "#3fc8ff", "#1676b8")
    svg.add(poly(rounded_rect_points(28, 40, 44, 32, 16, 8), fill="#ff7ab8", opacity=0.9))
    svg.add(rect(34, 16, 6, 40, rx=3, fill=WHITE, opacity=0.55))


def gummy_bear(svg):
    shadow(svg)
    col = ("#d8ffb0", "#64d22a", "#2a8a10")
    for x, y, r in ((34, 20, 8), (66, 20, 8), (30, 62, 11), (70, 62, 11), (36, 84, 10), (64, 84, 10)):
        ball(svg, x, y, r, *col)
    shaded(svg, rounded_rect_points(30, 46, 40, 44, 18, 8), *col)
    ball(svg, 50, 32, 20, *col)
    svg.add(circle(43, 30, 2.4, fill="#1a4a08"))
    svg.add(circle(57, 30, 2.4, fill="#1a4a08"))
    svg.add(ellipse(50, 38, 5, 3.5, fill="#1a4a08", opacity=0.8))


DESIGNS = [cherry, strawberry, acorn, cupcake, donut, icecream, lollipop, candy_cane, macaron, bonbon, apple, grapes,
           lemon_slice, watermelon, pudding, cake_slice, honey_pot, chip_cookie, popsicle, gummy_bear]
NAMES = ["cherries", "strawberry", "acorn", "cupcake", "donut", "ice cream cone", "lollipop", "candy cane", "macaron",
         "wrapped bonbon", "apple", "grapes", "lemon slice", "watermelon slice", "caramel pudding", "cake slice",
         "honey pot", "chocolate-chip cookie", "ice lolly", "gummy bear"]


def collectible_svg(n):
    svg = Svg(100, 100)
    # A soft golden halo marks collectibles as special on the board.
    halo = svg.radial([(0, "#fff6c0", 0.0), (0.7, "#fff2a0", 0.35), (1, "#ffe060", 0.0)])
    svg.add(circle(50, 52, 48, fill=halo))
    DESIGNS[n - 1](svg)
    return svg.text()


def collectible_box_svg():
    """A wicker basket under the bottom row with a downward arrow: collectibles are brought here."""
    svg = Svg(100, 60, vb=(0, 20, 100, 60))
    g = svg.linear([(0, "#e8b060"), (1, "#a8641e")])
    basket = [(14, 40), (86, 40), (78, 74), (22, 74)]
    svg.add(poly(rounded_polygon(basket, 4, 3), fill=g, stroke="#6a3a0e", sw=2))
    for y in (48, 56, 64):
        svg.add(polyline([(18, y), (82, y)], stroke="#6a3a0e", sw=1.4, opacity=0.6))
    for x in range(26, 80, 8):
        svg.add(polyline([(x, 42), (x + (x - 50) * -0.12, 72)], stroke="#fff0c8", sw=1.2, opacity=0.5))
    svg.add(rect(10, 36, 80, 7, rx=3.5, fill="#c88a3a", stroke="#6a3a0e", sw=1.6))
    arrow = [(40, 22), (60, 22), (60, 28), (68, 28), (50, 38), (32, 28), (40, 28)]
    svg.add(poly(rounded_polygon(arrow, 1.5, 2), fill="#5fd23a", stroke="#135e10", sw=1.6))
    return svg.text()
