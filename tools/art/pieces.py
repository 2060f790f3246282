"""Board pieces: cookies, breakers, the rainbow piece, obstacles, collectibles and their icons."""

import math

from svgkit import (COLOURS, PALETTE, CHOCO, CREAM, PINK, GOLD, WHITE, Svg, band, circle, clip_polygon,
                    ellipse, ellipse_points, mix, offset_polygon, poly, polyline, raw_path, rect,
                    regular_polygon, ring_points, rounded_polygon, rounded_rect_points, star_vertices,
                    transform, bbox, f)

# ---------------------------------------------------------------------------------------------
# The six cookie outlines. Each colour has its own silhouette so colour-blind players can play.


def drop_shape():
    cx, cy, r = 50.0, 60.0, 33.0
    apex = (50.0, 7.0)
    d = cy - apex[1]
    alpha = math.asin(r / d)
    # Tangent points lie at angle (pi/2 - alpha) from the apex direction, measured at the centre.
    theta = math.pi / 2 - alpha
    start = -math.pi / 2 + theta
    end = -math.pi / 2 - theta + 2 * math.pi
    pts = []
    n = 56
    for k in range(n + 1):
        a = start + (end - start) * k / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    pts.append(apex)
    return rounded_polygon(pts, 5, per_corner=6)


def square_shape():
    return rounded_rect_points(11, 11, 78, 78, 17, per_corner=10)


def round_shape():
    return ring_points(50, 50, 41.5, n=80)


def hexagon_shape():
    return rounded_polygon(regular_polygon(50, 50, 45, 6, start=-math.pi / 2), 9, per_corner=6)


def heart_shape():
    pts = []
    n = 90
    for k in range(n):
        t = 2 * math.pi * k / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((50 + x * 2.65, 47 - y * 2.65))
    return pts


def star_shape():
    return rounded_polygon(star_vertices(50, 53, 48, 25, 5), 6.5, per_corner=6)


SHAPES = {
    "blue": drop_shape,
    "green": square_shape,
    "orange": round_shape,
    "purple": hexagon_shape,
    "red": heart_shape,
    "yellow": star_shape,
}

SHAPE_NAMES = {"blue": "drop", "green": "square", "orange": "round", "purple": "hexagon", "red": "heart",
               "yellow": "star"}


def glossy_body(svg, shape, pal, highlight=True, sugar=True):
    """A jelly sweet: soft drop shadow, shaded body, inner glow, glossy highlight and sugar specks."""
    light, base, dark, deep = pal
    x0, y0, x1, y1 = bbox(shape)
    w = x1 - x0
    h = y1 - y0
    svg.add(poly(transform(shape, 1.0, dy=3.5), fill=deep, opacity=0.35))
    body = svg.radial([(0, light), (0.45, base), (0.85, dark), (1, deep)], cx=0.42, cy=0.36, r=0.72)
    svg.add(poly(shape, fill=body, stroke=deep, sw=2.2))
    inner = offset_polygon(shape, -5.5)
    glow = svg.linear([(0, WHITE, 0.0), (0.55, light, 0.0), (1, light, 0.55)], 0, 0, 0, 1)
    svg.add(poly(inner, fill=glow))
    if highlight:
        hl = svg.radial([(0, WHITE, 0.95), (0.6, WHITE, 0.5), (1, WHITE, 0.0)])
        svg.add(ellipse(x0 + w * 0.36, y0 + h * 0.27, w * 0.2, h * 0.12, fill=hl))
        svg.add(circle(x0 + w * 0.27, y0 + h * 0.25, 2.6, fill=WHITE, opacity=0.95))
    if sugar:
        for k, (fx, fy) in enumerate([(0.62, 0.55), (0.45, 0.7), (0.72, 0.38), (0.33, 0.52), (0.58, 0.78)]):
            svg.add(circle(x0 + w * fx, y0 + h * fy, 1.4 if k % 2 else 1.1, fill=WHITE, opacity=0.55))


def cookie_svg(colour):
    svg = Svg(100, 100)
    glossy_body(svg, SHAPES[colour](), PALETTE[colour])
    return svg.text()


def _stripe_set(svg, shape, pal, angle, count=3, width=9.0, gap=8.0):
    """Candy stripes clipped to the piece's outline, at the given angle (0 = vertical)."""
    light, base, dark, deep = pal
    inner = offset_polygon(shape, -3.0)
    total = count * width + (count - 1) * gap
    for k in range(count):
        off = -total / 2 + width / 2 + k * (width + gap)
        cx = 50 + off * math.cos(angle)
        cy = 52 + off * math.sin(angle)
        b = band(cx, cy, width, 160, angle)
        piece = clip_polygon(inner, b)
        if len(piece) >= 3:
            svg.add(poly(piece, fill=WHITE, opacity=0.93))
            edge = clip_polygon(inner, band(cx + (width / 2 - 1.2) * math.cos(angle),
                                            cy + (width / 2 - 1.2) * math.sin(angle), 2.2, 160, angle))
            if len(edge) >= 3:
                svg.add(poly(edge, fill=dark, opacity=0.35))


def _gloss(svg, shape):
    x0, y0, x1, y1 = bbox(shape)
    w = x1 - x0
    h = y1 - y0
    hl = svg.radial([(0, WHITE, 0.9), (0.6, WHITE, 0.4), (1, WHITE, 0.0)])
    svg.add(ellipse(x0 + w * 0.36, y0 + h * 0.26, w * 0.19, h * 0.11, fill=hl))
    svg.add(circle(x0 + w * 0.27, y0 + h * 0.25, 2.4, fill=WHITE, opacity=0.95))


def _arrow_head(cx, cy, angle, size):
    """A small triangle pointing along angle."""
    c, s = math.cos(angle), math.sin(angle)
    tip = (cx + c * size, cy + s * size)
    l = (cx - s * size * 0.8, cy + c * size * 0.8)
    r = (cx + s * size * 0.8, cy - c * size * 0.8)
    return [tip, r, l]


def striped_svg(colour, vertical):
    svg = Svg(100, 100)
    shape = SHAPES[colour]()
    pal = PALETTE[colour]
    glossy_body(svg, shape, pal, highlight=False, sugar=False)
    _stripe_set(svg, shape, pal, 0 if vertical else math.pi / 2)
    svg.add(poly(shape, stroke=pal[3], sw=2.2))
    _gloss(svg, shape)
    return svg.text()


def bomb_marking(svg, cx, cy, r, pal):
    """A round sugar bomb with a lit fuse, drawn on top of the piece."""
    svg.add(circle(cx, cy + 1.5, r + 2.5, fill="#000000", opacity=0.25))
    g = svg.radial([(0, "#7a7a8c"), (0.5, "#3a3a48"), (1, "#141420")], cx=0.38, cy=0.35, r=0.7)
    svg.add(circle(cx, cy, r, fill=g, stroke=WHITE, sw=2.4))
    svg.add(ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.2, fill=WHITE, opacity=0.6))
    svg.add(rect(cx + r * 0.35, cy - r * 1.05, r * 0.5, r * 0.38, rx=1.5, fill="#5a5a66", stroke=WHITE, sw=1.2))
    fuse = [(cx + r * 0.6, cy - r * 1.05), (cx + r * 0.85, cy - r * 1.5), (cx + r * 1.2, cy - r * 1.55)]
    svg.add(polyline(fuse, stroke="#fff2c8", sw=2.2, cap="round"))
    spark = rounded_polygon(star_vertices(cx + r * 1.25, cy - r * 1.6, r * 0.55, r * 0.22, 6), 0.8, 2)
    svg.add(poly(spark, fill="#fff25a", stroke="#ff8a00", sw=1.0))
    # A ring of the piece's colour keeps the bomb readable as "this colour".
    svg.add(circle(cx, cy, r * 0.42, fill=pal[1], opacity=0.9))


def bomb_svg(colour):
    svg = Svg(100, 100)
    shape = SHAPES[colour]()
    pal = PALETTE[colour]
    glossy_body(svg, shape, pal, highlight=True, sugar=False)
    cy = 56 if colour in ("blue", "yellow") else 52
    if colour == "red":
        cy = 50
    bomb_marking(svg, 50, cy, 15.5, pal)
    return svg.text()


def x_svg(colour):
    svg = Svg(100, 100)
    shape = SHAPES[colour]()
    pal = PALETTE[colour]
    glossy_body(svg, shape, pal, highlight=False, sugar=False)
    inner = offset_polygon(shape, -3.0)
    for ang in (math.pi / 4, -math.pi / 4):
        b = clip_polygon(inner, band(50, 52, 12, 160, ang))
        if len(b) >= 3:
            svg.add(poly(b, fill=WHITE, opacity=0.95))
    for ang in (math.pi / 4, -math.pi / 4):
        b = clip_polygon(inner, band(50, 52, 4.5, 160, ang))
        if len(b) >= 3:
            svg.add(poly(b, fill=pal[2], opacity=0.55))
    svg.add(circle(50, 52, 7.5, fill=WHITE, stroke=pal[2], sw=2))
    svg.add(poly(shape, stroke=pal[3], sw=2.2))
    _gloss(svg, shape)
    return svg.text()


SPRINKLE_COLOURS = [PALETTE[c][1] for c in COLOURS] + ["#ffffff", "#ff9cc8"]


def rainbow_svg():
    svg = Svg(100, 100)
    svg.add(circle(50, 54, 42, fill="#2a1206", opacity=0.35))
    body = svg.radial([(0, "#a3643a"), (0.55, "#6b3418"), (1, "#2e1207")], cx=0.4, cy=0.35, r=0.7)
    svg.add(circle(50, 50, 41, fill=body, stroke="#1e0a03", sw=2.2))
    # Rainbow rim: six coloured arcs around the ball.
    for k, c in enumerate(COLOURS):
        a0 = -math.pi / 2 + k * math.pi / 3
        arc = [(50 + 37.5 * math.cos(a0 + t * math.pi / 3 / 10), 50 + 37.5 * math.sin(a0 + t * math.pi / 3 / 10))
               for t in range(11)]
        svg.add(polyline(arc, stroke=PALETTE[c][1], sw=5.5, cap="butt"))
    # Sprinkles placed on a fixed golden-angle spiral.
    for k in range(26):
        r = 29 * math.sqrt((k + 0.5) / 26)
        a = k * 2.39996
        x = 50 + r * math.cos(a)
        y = 50 + r * math.sin(a)
        ang = (k * 47 % 180) * math.pi / 180
        col = SPRINKLE_COLOURS[k % len(SPRINKLE_COLOURS)]
        svg.add(poly(rounded_rect_points(-4.5, -1.6, 9, 3.2, 1.6, 3), fill=col)
                .replace("<path", '<path transform="translate(%s %s) rotate(%s)"' % (f(x), f(y), f(ang * 180 / math.pi)), 1))
    hl = svg.radial([(0, WHITE, 0.85), (0.6, WHITE, 0.35), (1, WHITE, 0.0)])
    svg.add(ellipse(38, 30, 16, 9, fill=hl))
    svg.add(circle(33, 29, 2.6, fill=WHITE))
    return svg.text()


# ---------------------------------------------------------------------------------------------
# Obstacles.


def marshmallow_svg():
    svg = Svg(100, 100)
    shape = rounded_rect_points(12, 16, 76, 72, 26, per_corner=10)
    svg.add(poly(transform(shape, 1.0, dy=3.5), fill="#b07a90", opacity=0.35))
    body = svg.radial([(0, "#ffffff"), (0.6, "#fff1f6"), (0.9, "#f4c6d8"), (1, "#d99ab4")], cx=0.45, cy=0.35, r=0.75)
    svg.add(poly(shape, fill=body, stroke="#c27f9c", sw=2))
    top = rounded_rect_points(16, 18, 68, 28, 14, per_corner=8)
    tg = svg.linear([(0, "#ffffff", 0.95), (1, "#ffe3ee", 0.2)])
    svg.add(poly(top, fill=tg))
    # A pink swirl shows it is a soft sweet.
    swirl = []
    for k in range(60):
        t = k / 59
        a = t * 4.2 * math.pi
        r = 4 + 20 * t
        swirl.append((50 + r * math.cos(a), 56 + r * 0.55 * math.sin(a)))
    svg.add(polyline(swirl, stroke="#ff9cc8", sw=3.2, cap="round", opacity=0.75))
    svg.add(ellipse(34, 28, 10, 5, fill=WHITE, opacity=0.9))
    svg.add(circle(26, 30, 2, fill=WHITE))
    return svg.text()


def gingerbread_outline():
    """Gingerbread man: head, arms, legs as one rounded silhouette."""
    v = [(50, 8), (62, 12), (66, 24), (62, 34), (86, 38), (90, 46), (86, 54), (66, 54), (70, 74), (80, 86),
         (76, 94), (64, 92), (50, 76), (36, 92), (24, 94), (20, 86), (30, 74), (34, 54), (14, 54), (10, 46),
         (14, 38), (38, 34), (34, 24), (38, 12)]
    return rounded_polygon(v, 7, per_corner=6)


def gingerbread_svg(icing):
    """icing: a palette (coloured gingerbread) or None for the generic one."""
    svg = Svg(100, 100)
    shape = gingerbread_outline()
    svg.add(poly(transform(shape, 1.0, dy=3), fill="#3a1a0a", opacity=0.35))
    g = svg.radial([(0, "#f0b070"), (0.55, "#c47a3a"), (1, "#7a421a")], cx=0.45, cy=0.35, r=0.75)
    svg.add(poly(shape, fill=g, stroke="#5a2c0e", sw=2.2))
    ic = icing[1] if icing else WHITE
    ic_edge = icing[3] if icing else "#c9a27a"
    # Icing zigzag on arms and legs.
    for zz in ([(18, 42), (21, 50), (24, 42), (27, 50)], [(73, 42), (76, 50), (79, 42), (82, 50)],
               [(22, 88), (26, 82), (30, 88)], [(70, 88), (74, 82), (78, 88)]):
        svg.add(polyline(zz, stroke=ic, sw=3.4, cap="round"))
    # Face.
    svg.add(circle(44, 20, 2.6, fill="#2a1206"))
    svg.add(circle(56, 20, 2.6, fill="#2a1206"))
    svg.add(polyline([(43, 27), (46, 30), (50, 31), (54, 30), (57, 27)], stroke=WHITE, sw=2.2, cap="round"))
    if icing:
        # A big sugar badge in the colour's own shape says which cookies this gingerbread matches.
        colour = next(c for c in COLOURS if PALETTE[c] == icing)
        badge = transform(SHAPES[colour](), 0.3, cx=50, cy=50, dx=0, dy=1)
        g2 = svg.radial([(0, icing[0]), (0.5, icing[1]), (1, icing[2])], cx=0.4, cy=0.35, r=0.7)
        svg.add(poly(badge, fill=g2, stroke=WHITE, sw=2.2))
        svg.add(poly(badge, stroke=icing[3], sw=0.8))
        svg.add(ellipse(46, 44, 3.5, 2, fill=WHITE, opacity=0.8))
    else:
        for y in (44, 56):
            svg.add(circle(50, y, 5.2, fill=ic, stroke=ic_edge, sw=1.4))
            svg.add(circle(48.6, y - 1.6, 1.5, fill=WHITE, opacity=0.8))
    svg.add(ellipse(42, 14, 6, 3, fill=WHITE, opacity=0.35))
    return svg.text()


def gingerbread_coloured_svg(colour):
    svg_text = gingerbread_svg(PALETTE[colour])
    return svg_text


def chocolate_svg(layers):
    """A chocolate block; each layer is a visible slab, so more layers make a taller block."""
    svg = Svg(100, 100)
    slab = 5.0
    depth = slab * layers
    top_y = 10 + (6 - layers) * 2.5
    top_h = 84 - depth - (top_y - 10)
    svg.add(rect(8, top_y + 4, 84, top_h + depth, rx=10, fill="#1a0a03", opacity=0.35))
    # Side slabs, bottom first.
    for k in range(layers):
        y = top_y + top_h - 6 + slab * (layers - k)
        col = [CHOCO[2], "#4e2612", CHOCO[2], "#4e2612", CHOCO[2], "#4e2612"][k]
        svg.add(rect(8, y - slab, 84, slab + 6, rx=8, fill=col, stroke=CHOCO[3], sw=1.4))
    top = svg.linear([(0, "#a8653a"), (1, "#6e3a1c")])
    svg.add(rect(8, top_y, 84, top_h, rx=10, fill=top, stroke=CHOCO[3], sw=2))
    # Segment grid of the bar.
    cols = 3
    rows = 2 if top_h < 60 else 3
    gx = 84 / cols
    gy = top_h / rows
    for r in range(rows):
        for c in range(cols):
            x = 8 + c * gx + 4
            y = top_y + r * gy + 4
            seg = svg.linear([(0, "#b9734a"), (1, "#7a4222")])
            svg.add(rect(x, y, gx - 8, gy - 8, rx=4, fill=seg, stroke="#5a2c12", sw=1.2))
            svg.add(rect(x + 2, y + 1.5, gx - 14, 2.5, rx=1.2, fill="#e8b08a", opacity=0.6))
    # Layer pips so the count also reads at a glance.
    for k in range(layers):
        px = 50 - (layers - 1) * 5 + k * 10
        svg.add(circle(px, top_y + top_h + depth / 2 + 0.5, 2.2, fill="#e8b08a", opacity=0.9))
    return svg.text()


def crystal_cluster(svg, pal, generic=False):
    light, base, dark, deep = pal
    crystals = [(50, 50, 15, 60, 0.0), (30, 60, 12, 42, -0.45), (70, 60, 12, 44, 0.42), (40, 70, 10, 30, -0.2),
                (62, 72, 10, 28, 0.25)]
    svg.add(ellipse(50, 86, 38, 8, fill=deep, opacity=0.35))
    # Stick of the rock candy.
    svg.add(rect(47, 70, 6, 22, rx=2, fill="#e9c9a0", stroke="#a8764a", sw=1.2))
    for cx, cy, w, h, rot in crystals:
        tip = -h * 0.55
        pts = [(0, tip), (w * 0.5, -h * 0.25), (w * 0.5, h * 0.3), (0, h * 0.45), (-w * 0.5, h * 0.3),
               (-w * 0.5, -h * 0.25)]
        pts = transform([(cx + x, cy + y) for x, y in pts], 1.0, cx=cx, cy=cy, rot=rot)
        g = svg.linear([(0, light), (0.5, base), (1, dark)], 0, 0, 1, 1)
        svg.add(poly(pts, fill=g, stroke=deep, sw=1.4, opacity=0.97))
        # Facet line and gleam.
        mid = transform([(cx, cy + tip), (cx, cy + h * 0.45)], 1.0, cx=cx, cy=cy, rot=rot)
        svg.add(polyline(mid, stroke=WHITE, sw=1.2, opacity=0.55))
        gl = transform([(cx - w * 0.3, cy - h * 0.2), (cx - w * 0.3, cy + h * 0.15)], 1.0, cx=cx, cy=cy, rot=rot)
        svg.add(polyline(gl, stroke=WHITE, sw=2.2, cap="round", opacity=0.8))


def rock_candy_svg(colour):
    svg = Svg(100, 100)
    pal = PALETTE[colour] if colour else ("#ffffff", "#d8f0ff", "#9cc8e8", "#5a86a8")
    crystal_cluster(svg, pal)
    if colour:
        # The colour's own silhouette as a small sugar badge on the stick.
        badge = transform(SHAPES[colour](), 0.17, dx=0, dy=33)
        svg.add(poly(badge, fill=WHITE, stroke=pal[3], sw=1.2))
    return svg.text()


def waffle_svg(layers):
    """Waffle under the piece: lighter and thinner for one layer, golden-brown and syrupy for three."""
    svg = Svg(100, 100)
    tones = {1: ("#fbe3a8", "#e8b860", "#b8802c"), 2: ("#f2c878", "#d49433", "#9a5f18"),
             3: ("#e0a04a", "#b86d1f", "#7a400c")}[layers]
    hi, mid, lo = tones
    edge = 3 + layers * 1.5
    svg.add(rect(1, 1, 98, 98, rx=10, fill=lo))
    g = svg.linear([(0, hi), (1, mid)])
    svg.add(rect(1 + edge * 0.3, 1 + edge * 0.3, 98 - edge * 0.6, 98 - edge, rx=9, fill=g, stroke=lo, sw=1.5))
    # Waffle grid: raised ridges around square pockets.
    n = 4
    inner = 6 + edge * 0.4
    cell = (100 - 2 * inner) / n
    for r in range(n):
        for c in range(n):
            x = inner + c * cell + 2.2
            y = inner + r * cell + 2.2
            pg = svg.linear([(0, lo), (1, mid)])
            svg.add(rect(x, y, cell - 4.4, cell - 4.4, rx=2.5, fill=pg))
            svg.add(rect(x + 1.2, y + cell - 7.5, cell - 6.8, 2.0, rx=1, fill=hi, opacity=0.5))
    if layers >= 2:
        # Syrup drops mark the extra layers.
        for k in range(layers - 1):
            cx = 30 + k * 40
            svg.add(raw_path("M%s 4 q6 14 0 20 q-6 -6 0 -20Z" % f(cx), fill="#b5561a", opacity=0.8))
            svg.add(ellipse(cx, 22, 6, 4, fill="#b5561a", opacity=0.8))
    if layers == 3:
        svg.add(rect(1, 1, 98, 98, rx=10, stroke="#7a400c", sw=3))
    return svg.text()


def cage_svg():
    """Licorice bars over the piece, with an open middle so the caged piece stays visible."""
    svg = Svg(100, 100)
    frame = svg.linear([(0, "#ff6b8a"), (1, "#c8204a")])
    svg.add(rect(4, 4, 92, 92, rx=12, stroke="#7a0a1e", sw=9.5))
    svg.add(rect(4, 4, 92, 92, rx=12, stroke=frame, sw=6.5))
    svg.add(rect(4, 4, 92, 92, rx=12, stroke="#ffd0dc", sw=1.4, opacity=0.8))
    for x in (30, 50, 70):
        svg.add(rect(x - 3.3, 6, 6.6, 88, rx=3.3, fill="#7a0a1e", opacity=0.9))
        bar = svg.linear([(0, "#ff8aa5"), (0.5, "#e8345a"), (1, "#a0102c")], 0, 0, 1, 0)
        svg.add(rect(x - 2.5, 6, 5, 88, rx=2.5, fill=bar))
        # Candy-cane twist marks.
        for y in range(12, 92, 10):
            svg.add(polyline([(x - 2.4, y), (x + 2.4, y + 4)], stroke=WHITE, sw=1.6, opacity=0.75))
    svg.add(rect(40, 44, 20, 12, rx=4, fill="#ffd23c", stroke="#a35f00", sw=1.6))
    svg.add(circle(50, 50, 2.2, fill="#7a4a00"))
    return svg.text()


# ---------------------------------------------------------------------------------------------
# Generic breaker icons for the target panel: a neutral sugar-white candy with the marking.

NEUTRAL = ("#ffffff", "#f3e6ff", "#c9b0e0", "#6a5080")


def generic_column_row_svg():
    svg = Svg(100, 100)
    shape = round_shape()
    glossy_body(svg, shape, NEUTRAL, highlight=False, sugar=False)
    inner = offset_polygon(shape, -3)
    for ang, col in ((0, PALETTE["red"][1]), (math.pi / 2, PALETTE["blue"][1])):
        for off in (-9, 9):
            cx = 50 + off * math.cos(ang)
            cy = 50 + off * math.sin(ang)
            b = clip_polygon(inner, band(cx, cy, 7, 160, ang))
            svg.add(poly(b, fill=col, opacity=0.9))
    for ang in (0, math.pi / 2, math.pi, -math.pi / 2):
        svg.add(poly(_arrow_head(50 + 33 * math.cos(ang), 50 + 33 * math.sin(ang), ang, 7), fill=WHITE,
                     stroke=NEUTRAL[3], sw=1.2))
    svg.add(poly(shape, stroke=NEUTRAL[3], sw=2.2))
    _gloss(svg, shape)
    return svg.text()


def generic_bomb_svg():
    svg = Svg(100, 100)
    shape = round_shape()
    glossy_body(svg, shape, NEUTRAL, highlight=True, sugar=False)
    bomb_marking(svg, 50, 53, 17, PINK)
    return svg.text()


def generic_x_svg():
    svg = Svg(100, 100)
    shape = round_shape()
    glossy_body(svg, shape, NEUTRAL, highlight=False, sugar=False)
    inner = offset_polygon(shape, -3)
    for ang, col in ((math.pi / 4, PALETTE["purple"][1]), (-math.pi / 4, PALETTE["green"][1])):
        b = clip_polygon(inner, band(50, 50, 12, 160, ang))
        svg.add(poly(b, fill=col, opacity=0.92))
    svg.add(circle(50, 50, 7.5, fill=WHITE, stroke=NEUTRAL[3], sw=2))
    svg.add(poly(shape, stroke=NEUTRAL[3], sw=2.2))
    _gloss(svg, shape)
    return svg.text()
