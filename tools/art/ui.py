"""Play-screen HUD, popups, buttons and icons. Sizes are canvas pixels of the 720 x 1280 canvas.

Each entry registers (resource path, svg text, description, display size) so the README lists it.
"""

import math

import pieces
import ttfglyphs
from svgkit import (COLOURS, PALETTE, CHOCO, CREAM, PINK, GOLD, WHITE, Svg, band, circle, clip_polygon, ellipse,
                    offset_polygon, poly, polyline, raw_path, rect, ring_points, rounded_polygon,
                    rounded_rect_points, star_vertices, transform, f, mix)

MINT = ("#e0fff4", "#4fd6a8", "#1f9a74", "#0e5a44")
SKY = ("#e0f4ff", "#52b6ff", "#1f78d0", "#0e3f7a")
GREY = ("#f4f4f8", "#c8c8d4", "#8a8a9c", "#4a4a5a")
BERRY = ("#ffe0ec", "#ff5c8e", "#d61f5c", "#7a0a30")
GREEN = PALETTE["green"]
ORANGE = PALETTE["orange"]
RED = PALETTE["red"]
PURPLE = PALETTE["purple"]


class Registry:
    def __init__(self):
        self.items = []  # (path, text, description, (w, h))

    def add(self, path, svg, description, size=None):
        self.items.append((path, svg.text(), description, size or (svg.width, svg.height)))


# ---------------------------------------------------------------------------------------------
# Building blocks.


def lettering(svg, text, cx, baseline, size, fill_pal=GOLD, outline="#7a2a0a", arc=0.0, max_width=None, sw=None):
    """Cartoon title lettering: thick dark outline, gradient fill, thin white rim."""
    if max_width:
        w = ttfglyphs.text_width(text, size)
        if w > max_width:
            size *= max_width / w
    d = ttfglyphs.text_path(text, cx, baseline, size, arc=arc)
    o = sw if sw else max(3.0, size * 0.16)
    svg.add(raw_path(d, fill=outline, stroke=outline, sw=o, join="round"))
    g = svg.linear([(0, fill_pal[0]), (0.5, fill_pal[1]), (1, fill_pal[2])])
    svg.add(raw_path(d, fill=g, stroke=WHITE, sw=max(1.0, size * 0.025)))
    return size


def candy_panel(svg, x, y, w, h, pal=PINK, r=40, inner=CREAM):
    """The popup body: drop shadow, candy-coloured frame, cream inner card with a soft top light."""
    svg.add(poly(rounded_rect_points(x + 2, y + 10, w - 4, h - 6, r, 10), fill="#2a0a20", opacity=0.28))
    frame = svg.linear([(0, pal[0]), (0.15, pal[1]), (1, pal[2])])
    svg.add(poly(rounded_rect_points(x, y, w, h - 6, r, 10), fill=frame, stroke=pal[3], sw=4))
    svg.add(poly(rounded_rect_points(x + 6, y + 5, w - 12, 16, 8, 6), fill=WHITE, opacity=0.35))
    b = 22
    card = svg.linear([(0, "#fffdf8"), (1, inner[1])])
    svg.add(poly(rounded_rect_points(x + b, y + b, w - 2 * b, h - 6 - 2 * b, r - 14, 10), fill=card, stroke=pal[2],
                 sw=3))
    # Dotted sugar trim around the card.
    n = int((w + h) / 28)
    for k in range(n):
        t = k / n
        per = 2 * (w + h - 12)
        s = t * per
        if s < w:
            px, py = x + s, y + 11
        elif s < w + h - 6:
            px, py = x + w - 11, y + (s - w)
        elif s < 2 * w + h - 6:
            px, py = x + w - (s - w - h + 6), y + h - 17
        else:
            px, py = x + 11, y + h - 6 - (s - 2 * w - h + 6)
        if r * 0.6 < px - x < w - r * 0.6 or r * 0.6 < py - y < h - r * 0.6:
            svg.add(circle(px, py, 2.6, fill=WHITE, opacity=0.7))


def ribbon(svg, cx, cy, w, h, pal=BERRY):
    """Title ribbon with folded tails."""
    tail = h * 0.55
    for sgn in (-1, 1):
        x_in = cx + sgn * (w / 2 - tail * 0.3)
        x_out = cx + sgn * (w / 2 + tail * 0.5)
        pts = [(x_in, cy - h * 0.25), (x_out, cy - h * 0.25), (x_out - sgn * tail * 0.35, cy + h * 0.2),
               (x_out, cy + h * 0.62), (x_in, cy + h * 0.62)]
        svg.add(poly(pts, fill=pal[2], stroke=pal[3], sw=3))
        svg.add(poly([(x_in, cy + h * 0.45), (x_in + sgn * tail * 0.4, cy + h * 0.62), (x_in, cy + h * 0.62)],
                     fill=pal[3]))
    body = []
    for k in range(41):
        t = k / 40
        body.append((cx - w / 2 + w * t, cy - h / 2 - h * 0.12 * math.sin(math.pi * t)))
    for k in range(40, -1, -1):
        t = k / 40
        body.append((cx - w / 2 + w * t, cy + h / 2 - h * 0.12 * math.sin(math.pi * t)))
    g = svg.linear([(0, pal[0]), (0.25, pal[1]), (1, pal[2])])
    svg.add(poly(body, fill=g, stroke=pal[3], sw=3.5))
    top = [(cx - w / 2 + 10 + (w - 20) * k / 30, cy - h / 2 + 7 - h * 0.12 * math.sin(math.pi * k / 30))
           for k in range(31)]
    svg.add(polyline(top, stroke=WHITE, sw=3, opacity=0.5, cap="round"))


def pill(svg, x, y, w, h, pal, r=None):
    r = r if r is not None else h / 2
    svg.add(poly(rounded_rect_points(x, y + 6, w, h - 6, r, 10), fill=pal[3]))
    g = svg.linear([(0, pal[0]), (0.35, pal[1]), (1, pal[2])])
    svg.add(poly(rounded_rect_points(x, y, w, h - 8, r, 10), fill=g, stroke=pal[3], sw=3))
    svg.add(poly(rounded_rect_points(x + h * 0.25, y + 6, w - h * 0.5, (h - 8) * 0.32, (h - 8) * 0.16, 6), fill=WHITE,
                 opacity=0.45))


def round_button(svg, cx, cy, r, pal):
    svg.add(circle(cx, cy + 5, r, fill=pal[3]))
    g = svg.radial([(0, pal[0]), (0.5, pal[1]), (1, pal[2])], cx=0.45, cy=0.3, r=0.8)
    svg.add(circle(cx, cy, r, fill=g, stroke=pal[3], sw=3))
    svg.add(ellipse(cx, cy - r * 0.55, r * 0.6, r * 0.25, fill=WHITE, opacity=0.45))


def white_icon(svg, points, sw=3, colour="#00000000", edge=None):
    svg.add(poly(points, fill=WHITE, stroke=edge or "#5a3a2a", sw=sw))


# Icons drawn in a box of size s centred on (cx, cy).


def icon_triangle(svg, cx, cy, s, edge):
    pts = rounded_polygon([(cx - s * 0.28, cy - s * 0.36), (cx + s * 0.38, cy), (cx - s * 0.28, cy + s * 0.36)], s * 0.08, 4)
    white_icon(svg, pts, edge=edge)


def icon_cross(svg, cx, cy, s, edge):
    for ang in (math.pi / 4, -math.pi / 4):
        b = rounded_polygon(band(cx, cy, s * 0.22, s * 0.8, ang), s * 0.1, 4)
        svg.add(poly(b, fill=edge))
    for ang in (math.pi / 4, -math.pi / 4):
        b = rounded_polygon(band(cx, cy, s * 0.15, s * 0.72, ang), s * 0.07, 4)
        svg.add(poly(b, fill=WHITE))


def icon_replay(svg, cx, cy, s, edge):
    r = s * 0.3
    arc = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in [-math.pi * 0.35 + 1.7 * math.pi * k / 30 for k in range(31)]]
    svg.add(polyline(arc, stroke=edge, sw=s * 0.17, cap="round"))
    svg.add(polyline(arc, stroke=WHITE, sw=s * 0.11, cap="round"))
    a = -math.pi * 0.35
    tip = (cx + r * math.cos(a), cy + r * math.sin(a))
    head = [(tip[0] + s * 0.2, tip[1] - s * 0.02), (tip[0] - s * 0.04, tip[1] - s * 0.22), (tip[0] - s * 0.05, tip[1] + s * 0.14)]
    white_icon(svg, rounded_polygon(head, 2, 2), edge=edge)


def icon_arrow_right(svg, cx, cy, s, edge):
    pts = [(cx - s * 0.34, cy - s * 0.1), (cx, cy - s * 0.1), (cx, cy - s * 0.3), (cx + s * 0.36, cy), (cx, cy + s * 0.3),
           (cx, cy + s * 0.1), (cx - s * 0.34, cy + s * 0.1)]
    white_icon(svg, rounded_polygon(pts, s * 0.04, 3), edge=edge)


def icon_home(svg, cx, cy, s, edge):
    pts = [(cx, cy - s * 0.36), (cx + s * 0.36, cy - s * 0.02), (cx + s * 0.24, cy - s * 0.02), (cx + s * 0.24, cy + s * 0.32),
           (cx + s * 0.07, cy + s * 0.32), (cx + s * 0.07, cy + s * 0.1), (cx - s * 0.07, cy + s * 0.1),
           (cx - s * 0.07, cy + s * 0.32), (cx - s * 0.24, cy + s * 0.32), (cx - s * 0.24, cy - s * 0.02),
           (cx - s * 0.36, cy - s * 0.02)]
    white_icon(svg, rounded_polygon(pts, s * 0.03, 2), edge=edge)


def icon_bag(svg, cx, cy, s, edge):
    body = rounded_polygon([(cx - s * 0.3, cy - s * 0.12), (cx + s * 0.3, cy - s * 0.12), (cx + s * 0.36, cy + s * 0.34),
                            (cx - s * 0.36, cy + s * 0.34)], s * 0.06, 4)
    white_icon(svg, body, edge=edge)
    handle = [(cx - s * 0.15 + s * 0.3 * k / 20, cy - s * 0.12 - s * 0.2 * math.sin(math.pi * k / 20)) for k in range(21)]
    svg.add(polyline(handle, stroke=edge, sw=s * 0.12, cap="round"))
    svg.add(polyline(handle, stroke=WHITE, sw=s * 0.06, cap="round"))
    gem(svg, cx, cy + s * 0.12, s * 0.32)


def gem(svg, cx, cy, s, pal=None):
    """The coin of the game, shown to the player as "Gems": a cut candy gem."""
    pal = pal or ("#d8fbff", "#33d1f0", "#1488c8", "#0a4a7a")
    top = cy - s * 0.38
    pts = [(cx - s * 0.3, top), (cx + s * 0.3, top), (cx + s * 0.5, cy - s * 0.12), (cx, cy + s * 0.45),
           (cx - s * 0.5, cy - s * 0.12)]
    g = svg.linear([(0, pal[0]), (0.5, pal[1]), (1, pal[2])], 0, 0, 1, 1)
    svg.add(poly(pts, fill=g, stroke=pal[3], sw=max(1.2, s * 0.05)))
    svg.add(poly([(cx - s * 0.3, top), (cx + s * 0.3, top), (cx + s * 0.18, cy - s * 0.12), (cx - s * 0.18, cy - s * 0.12)],
                 fill=WHITE, opacity=0.45))
    svg.add(polyline([(cx - s * 0.5, cy - s * 0.12), (cx + s * 0.5, cy - s * 0.12)], stroke=pal[3], sw=max(1, s * 0.03),
                     opacity=0.6))
    svg.add(polyline([(cx - s * 0.18, cy - s * 0.12), (cx, cy + s * 0.45), (cx + s * 0.18, cy - s * 0.12)], stroke=pal[3],
                     sw=max(1, s * 0.03), opacity=0.5))
    svg.add(poly(star_vertices(cx - s * 0.2, cy - s * 0.22, s * 0.12, s * 0.03, 4), fill=WHITE))


def heart(svg, cx, cy, s, pal=None):
    pal = pal or PALETTE["red"]
    shape = transform(pieces.heart_shape(), s / 86, cx=50, cy=50, dx=cx - 50, dy=cy - 50)
    g = svg.radial([(0, pal[0]), (0.5, pal[1]), (1, pal[2])], cx=0.4, cy=0.3, r=0.75)
    svg.add(poly(shape, fill=g, stroke=pal[3], sw=max(1.2, s * 0.05)))
    svg.add(ellipse(cx - s * 0.2, cy - s * 0.18, s * 0.14, s * 0.08, fill=WHITE, opacity=0.7))


def star(svg, cx, cy, s, pal=GOLD, edge=None):
    pts = rounded_polygon(star_vertices(cx, cy + s * 0.03, s * 0.5, s * 0.25, 5), s * 0.05, 4)
    g = svg.radial([(0, pal[0]), (0.5, pal[1]), (1, pal[2])], cx=0.45, cy=0.35, r=0.7)
    svg.add(poly(pts, fill=g, stroke=edge or pal[3], sw=max(1.2, s * 0.045)))
    inner = rounded_polygon(star_vertices(cx, cy + s * 0.03, s * 0.3, s * 0.15, 5), s * 0.03, 3)
    svg.add(poly(inner, fill=WHITE, opacity=0.25))
    svg.add(ellipse(cx - s * 0.1, cy - s * 0.14, s * 0.1, s * 0.05, fill=WHITE, opacity=0.8))


GREY_STAR = ("#f0eef4", "#b8b4c4", "#8a8498", "#5a5468")


def speaker(svg, cx, cy, s, on, edge):
    body = [(cx - s * 0.34, cy - s * 0.12), (cx - s * 0.16, cy - s * 0.12), (cx + s * 0.06, cy - s * 0.32),
            (cx + s * 0.06, cy + s * 0.32), (cx - s * 0.16, cy + s * 0.12), (cx - s * 0.34, cy + s * 0.12)]
    white_icon(svg, rounded_polygon(body, s * 0.03, 2), edge=edge)
    if on:
        for r in (0.16, 0.28):
            arc = [(cx + s * 0.08 + s * r * math.cos(a), cy + s * r * math.sin(a)) for a in
                   [-0.9 + 1.8 * k / 12 for k in range(13)]]
            svg.add(polyline(arc, stroke=edge, sw=s * 0.1, cap="round"))
            svg.add(polyline(arc, stroke=WHITE, sw=s * 0.055, cap="round"))
    else:
        icon_cross(svg, cx + s * 0.26, cy, s * 0.42, edge)


def note(svg, cx, cy, s, on, edge):
    for x in (cx - s * 0.2, cx + s * 0.18):
        svg.add(ellipse(x, cy + s * 0.22, s * 0.12, s * 0.09, fill=WHITE, stroke=edge, sw=s * 0.04))
    bar = [(cx - s * 0.1, cy + s * 0.22), (cx - s * 0.1, cy - s * 0.3), (cx + s * 0.28, cy - s * 0.38),
           (cx + s * 0.28, cy + s * 0.22)]
    svg.add(polyline(bar, stroke=edge, sw=s * 0.11, cap="round"))
    svg.add(polyline(bar, stroke=WHITE, sw=s * 0.055, cap="round"))
    if not on:
        for ang in (math.pi / 4,):
            b = band(cx, cy, s * 0.1, s * 0.95, ang)
            svg.add(poly(b, fill=RED[2], stroke=WHITE, sw=2))


def bell(svg, cx, cy, s, on, edge):
    body = []
    for k in range(21):
        t = k / 20
        a = math.pi + math.pi * t
        body.append((cx + s * 0.22 * math.cos(a), cy - s * 0.12 + s * 0.22 * math.sin(a)))
    body += [(cx + s * 0.24, cy + s * 0.18), (cx + s * 0.34, cy + s * 0.26), (cx - s * 0.34, cy + s * 0.26),
             (cx - s * 0.24, cy + s * 0.18)]
    white_icon(svg, rounded_polygon(body, s * 0.02, 2), edge=edge)
    svg.add(circle(cx, cy + s * 0.33, s * 0.07, fill=WHITE, stroke=edge, sw=s * 0.035))
    if not on:
        b = band(cx, cy, s * 0.1, s * 0.95, math.pi / 4)
        svg.add(poly(b, fill=RED[2], stroke=WHITE, sw=2))


def gear(svg, cx, cy, s, edge):
    v = []
    for k in range(32):
        a = 2 * math.pi * k / 32
        r = s * (0.4 if (k // 2) % 2 == 0 else 0.3)
        v.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    white_icon(svg, rounded_polygon(v, s * 0.02, 2), edge=edge)
    svg.add(circle(cx, cy, s * 0.12, fill=edge))


def lock(svg, cx, cy, s):
    shackle = [(cx - s * 0.2 + s * 0.4 * k / 20, cy - s * 0.05 - s * 0.32 * math.sin(math.pi * k / 20)) for k in range(21)]
    svg.add(polyline(shackle, stroke="#5a5a6a", sw=s * 0.14, cap="round"))
    svg.add(polyline(shackle, stroke="#c8c8d8", sw=s * 0.07, cap="round"))
    g = svg.linear([(0, "#ffe89a"), (1, "#d89a10")])
    svg.add(poly(rounded_rect_points(cx - s * 0.32, cy - s * 0.08, s * 0.64, s * 0.48, s * 0.08, 4), fill=g,
                 stroke="#7a5200", sw=s * 0.05))
    svg.add(circle(cx, cy + s * 0.1, s * 0.07, fill="#5a3a00"))
    svg.add(rect(cx - s * 0.025, cy + s * 0.1, s * 0.05, s * 0.14, fill="#5a3a00"))


def tick(svg, cx, cy, s):
    round_button(svg, cx, cy, s * 0.45, GREEN)
    pts = [(cx - s * 0.24, cy), (cx - s * 0.07, cy + s * 0.17), (cx + s * 0.26, cy - s * 0.18)]
    svg.add(polyline(pts, stroke=GREEN[3], sw=s * 0.17, cap="round"))
    svg.add(polyline(pts, stroke=WHITE, sw=s * 0.1, cap="round"))


def plus(svg, cx, cy, s):
    round_button(svg, cx, cy, s * 0.45, GREEN)
    for ang in (0, math.pi / 2):
        svg.add(poly(rounded_polygon(band(cx, cy, s * 0.16, s * 0.56, ang), s * 0.05, 3), fill=WHITE, stroke=GREEN[3],
                     sw=1.5))


def video(svg, cx, cy, s, edge):
    body = rounded_rect_points(cx - s * 0.36, cy - s * 0.24, s * 0.5, s * 0.48, s * 0.08, 4)
    white_icon(svg, body, edge=edge)
    white_icon(svg, [(cx + s * 0.16, cy - s * 0.06), (cx + s * 0.38, cy - s * 0.2), (cx + s * 0.38, cy + s * 0.2),
                     (cx + s * 0.16, cy + s * 0.06)], edge=edge)
    svg.add(poly([(cx - s * 0.18, cy - s * 0.12), (cx + s * 0.02, cy), (cx - s * 0.18, cy + s * 0.12)], fill=RED[1]))


def hourglass(svg, cx, cy, s, edge):
    pts = [(cx - s * 0.26, cy - s * 0.38), (cx + s * 0.26, cy - s * 0.38), (cx + s * 0.04, cy), (cx + s * 0.26, cy + s * 0.38),
           (cx - s * 0.26, cy + s * 0.38), (cx - s * 0.04, cy)]
    white_icon(svg, rounded_polygon(pts, s * 0.03, 2), edge=edge)
    svg.add(poly([(cx - s * 0.14, cy + s * 0.32), (cx + s * 0.14, cy + s * 0.32), (cx, cy + s * 0.14)], fill=GOLD[1]))


# ---------------------------------------------------------------------------------------------
# The entries.


def hud(reg):
    # Top bar: a strawberry-cream banner with a scalloped edge; panels and labels are laid on it.
    svg = Svg(720, 220)
    svg.add(rect(0, 0, 720, 180, fill="#2a0a20", opacity=0.25))
    g = svg.linear([(0, "#ff9cc8"), (0.6, "#ff6fae"), (1, "#e24a8e")])
    edge = [(0, 0), (720, 0), (720, 170)]
    for k in range(24, -1, -1):
        x = 720 * k / 24
        edge.append((x, 170 + 22 * abs(math.sin(math.pi * k / 2 + math.pi / 2)) ** 0.8 * (1 if k % 2 else 0.2)))
    scallop = [(0, 0), (720, 0)]
    for k in range(0, 181):
        x = 720 - 720 * k / 180
        scallop.append((x, 172 + 16 * abs(math.sin(math.pi * k / 15))))
    svg.add(poly(scallop, fill=g, stroke="#a8205e", sw=3))
    svg.add(rect(0, 0, 720, 10, fill=WHITE, opacity=0.3))
    for k in range(30):
        x = 12 + k * 24.5
        svg.add(circle(x, 24 + (k % 2) * 8, 3, fill=WHITE, opacity=0.45))
    reg.add("Sprites/UI/top_bar", svg, "play screen top bar behind level, score, moves, progress and cake")

    svg = Svg(160, 160)
    round_button(svg, 80, 76, 70, SKY)
    svg.add(circle(80, 76, 52, fill="#0e3f7a", opacity=0.25))
    reg.add("Sprites/UI/moves_panel", svg, "round badge behind the moves-left number (label drawn on it)")

    svg = Svg(300, 80)
    pill(svg, 4, 4, 292, 72, ("#fff8ee", "#fbe6cc", "#e9c9a0", "#a8764a"))
    reg.add("Sprites/UI/score_panel", svg, "rounded panel behind the score label")

    svg = Svg(320, 44)
    svg.add(poly(rounded_rect_points(2, 4, 316, 38, 19, 8), fill="#5a1a3a"))
    svg.add(poly(rounded_rect_points(2, 2, 316, 36, 18, 8), fill="#3a0a24", stroke="#ffffff", sw=3))
    reg.add("Sprites/UI/progress_bar_back", svg, "progress bar trough")
    svg = Svg(308, 26)
    g = svg.linear([(0, "#fff7c2"), (0.45, "#ffd23c"), (1, "#f08a00")])
    svg.add(poly(rounded_rect_points(0, 0, 308, 26, 13, 8), fill=g))
    svg.add(poly(rounded_rect_points(8, 3, 292, 7, 3.5, 4), fill=WHITE, opacity=0.6))
    for x in range(20, 300, 24):
        svg.add(poly(band(x, 13, 8, 30, 0.5), fill=WHITE, opacity=0.18))
    reg.add("Sprites/UI/progress_bar_fill", svg, "progress bar fill (image fill amount 0..1, left to right)")
    svg = Svg(48, 48)
    star(svg, 24, 24, 44, GREY_STAR)
    reg.add("Sprites/UI/progress_star_grey", svg, "progress bar star not yet reached (turns into StarGold)")

    svg = Svg(160, 160)
    svg.add(circle(80, 86, 72, fill="#2a0a20", opacity=0.25))
    g = svg.radial([(0, "#ffffff"), (0.8, "#fff2f8"), (1, "#ffc8e0")])
    svg.add(circle(80, 80, 72, fill=g, stroke="#e24a8e", sw=6))
    svg.add(circle(80, 80, 64, stroke="#ffd0e6", sw=2))
    reg.add("Sprites/UI/cake_frame", svg, "round frame behind the growing cake picture on the top bar")

    # Target panel and its slots.
    svg = Svg(440, 130)
    candy_panel(svg, 0, 0, 440, 130, MINT, r=34)
    reg.add("Sprites/UI/target_panel", svg, "panel holding up to four target slots")
    svg = Svg(100, 100)
    svg.add(circle(50, 52, 44, fill="#0e5a44", opacity=0.25))
    g = svg.radial([(0, "#ffffff"), (1, "#e0fff4")])
    svg.add(circle(50, 48, 44, fill=g, stroke=MINT[2], sw=3))
    reg.add("Sprites/UI/target_slot", svg, "background of one target slot (icon and counter on top)")
    svg = Svg(56, 56)
    tick(svg, 28, 28, 54)
    reg.add("Sprites/UI/target_tick", svg, "tick shown on a finished target")

    # Booster bar.
    svg = Svg(720, 160)
    g = svg.linear([(0, "#c98b5e"), (0.2, "#8a4f2c"), (1, "#5c2f17")])
    svg.add(poly(rounded_rect_points(10, 20, 700, 140, 40, 10), fill=g, stroke="#3a1a0a", sw=4))
    for k in range(12):
        x = 40 + k * 58
        svg.add(polyline([(x, 30), (x + 10, 150)], stroke="#3a1a0a", sw=2, opacity=0.25))
    svg.add(poly(rounded_rect_points(24, 26, 672, 14, 7, 6), fill="#fff6ea", opacity=0.5))
    reg.add("Sprites/UI/booster_bar", svg, "chocolate bar under the five in-game booster buttons")

    boosters = {
        "single": (ORANGE, draw_hammer),
        "row": (SKY, lambda s, cx, cy, z: draw_breaker_icon(s, cx, cy, z, False)),
        "column": (GREEN, lambda s, cx, cy, z: draw_breaker_icon(s, cx, cy, z, True)),
        "rainbow": (PURPLE, draw_rainbow_icon),
        "oven": (RED, draw_oven),
    }
    for name, (pal, draw) in boosters.items():
        svg = Svg(120, 120)
        round_button(svg, 60, 56, 52, pal)
        draw(svg, 60, 56, 64)
        reg.add("Sprites/UI/Boosters/%s" % name, svg, "booster button: %s" % {
            "single": "single breaker (lollipop hammer)", "row": "row breaker", "column": "column breaker",
            "rainbow": "rainbow breaker", "oven": "oven (swap any two pieces)"}[name])
        svg = Svg(140, 140)
        halo = svg.radial([(0, "#fff6c0", 0.0), (0.7, "#fff2a0", 0.7), (1, "#ffd23c", 0.0)])
        svg.add(circle(70, 70, 70, fill=halo))
        svg.add(circle(70, 66, 58, stroke=GOLD[1], sw=7))
        svg.add(circle(70, 66, 58, stroke=WHITE, sw=2.5))
        for k in range(8):
            a = k * math.pi / 4
            svg.add(poly(transform(star_vertices(70 + 62 * math.cos(a), 66 + 62 * math.sin(a), 9, 3, 4), 1), fill=WHITE,
                         stroke=GOLD[2], sw=1))
        reg.add("Sprites/UI/Boosters/%s_active" % name, svg, "armed marker drawn around the %s booster button" % name)
    svg = Svg(48, 48)
    svg.add(circle(24, 26, 20, fill="#7a0a1e"))
    svg.add(circle(24, 24, 20, fill=RED[1], stroke=WHITE, sw=3))
    reg.add("Sprites/UI/Boosters/count_badge", svg, "small badge behind a booster stock number")
    svg = Svg(48, 48)
    plus(svg, 24, 24, 46)
    reg.add("Sprites/UI/Boosters/add_badge", svg, "plus badge on a booster with no stock (opens purchase)")

    # Begin-of-level boosters (level popup) and their lock.
    svg = Svg(110, 110)
    round_button(svg, 55, 52, 48, SKY)
    lettering(svg, "+5", 55, 70, 48, fill_pal=("#ffffff", "#fff2c0", "#ffd23c"), outline="#0e3f7a")
    reg.add("Sprites/UI/BeginBoosters/five_moves", svg, "begin booster: five extra moves")
    svg = Svg(110, 110)
    round_button(svg, 55, 52, 48, PURPLE)
    place_piece(svg, "rainbow", 55, 52, 60)
    reg.add("Sprites/UI/BeginBoosters/rainbow", svg, "begin booster: a rainbow piece on the board")
    svg = Svg(110, 110)
    round_button(svg, 55, 52, 48, ORANGE)
    pieces.bomb_marking(svg, 55, 56, 20, PINK)
    reg.add("Sprites/UI/BeginBoosters/bomb_breaker", svg, "begin booster: a bomb breaker on the board")
    svg = Svg(110, 110)
    svg.add(circle(55, 55, 50, fill="#2a2a3a", opacity=0.55))
    lock(svg, 55, 52, 56)
    reg.add("Sprites/UI/BeginBoosters/locked", svg, "lock laid over a begin booster not yet unlocked")
    svg = Svg(48, 48)
    tick(svg, 24, 24, 46)
    reg.add("Sprites/UI/BeginBoosters/selected", svg, "tick of a selected begin booster")

    # Gold star: catalogue template, flown on the board at piece scale and shown on the progress bar.
    svg = Svg(100, 100)
    star(svg, 50, 50, 92, GOLD)
    reg.add("Prefabs/PlayScene/UI/StarGold", svg,
            "gold star: flies over the board at piece scale (0.96 world units) and replaces a grey progress star",
            (44, 44))

    svg = Svg(90, 90)
    round_button(svg, 45, 42, 38, ("#fff8ee", "#fbe6cc", "#e9c9a0", "#a8764a"))
    gear(svg, 45, 42, 50, "#a8764a")
    reg.add("Sprites/UI/settings_button", svg, "settings button of the play screen and the map")

    # Tutorial pieces (content and text are laid out by the tutorial popups).
    svg = Svg(80, 110)
    pts = [(26, 0), (54, 0), (54, 56), (78, 56), (40, 108), (2, 56), (26, 56)]
    g = svg.linear([(0, "#fff7c2"), (1, "#ffb020")])
    svg.add(poly(rounded_polygon(pts, 6, 4), fill=g, stroke="#9a5d00", sw=4))
    svg.add(rect(32, 6, 8, 44, rx=4, fill=WHITE, opacity=0.6))
    reg.add("Sprites/UI/Help/arrow", svg, "tutorial arrow pointing down (bobs by -1 unit, HelpPopup.arrow)")
    svg = Svg(110, 130)
    draw_hand(svg)
    reg.add("Sprites/UI/Help/hand", svg, "tutorial hand that shows the drag of a swap")
    svg = Svg(620, 300)
    candy_panel(svg, 0, 0, 620, 300, SKY, r=36)
    reg.add("Sprites/UI/Help/panel", svg, "tutorial message panel (text drawn on it)")


def place_piece(svg, name, cx, cy, size):
    """Draws a board piece inline by re-using its drawing (the rainbow ball)."""
    s = size / 100
    svg.add('<g transform="translate(%s %s) scale(%s)">' % (f(cx - 50 * s), f(cy - 50 * s), "%.3f" % s))
    if name == "rainbow":
        text = pieces.rainbow_svg()
    else:
        text = pieces.cookie_svg(name)
    # Splice the piece's defs and body in, renaming ids to stay unique.
    body = text.split("\n")[1:-2]
    prefix = "p%d_" % svg.ids
    svg.ids += 1
    for line in body:
        line = line.replace('id="', 'id="' + prefix).replace("url(#", "url(#" + prefix)
        if line.startswith("<defs>"):
            svg.defs.append(line[len("<defs>"):-len("</defs>")])
        else:
            svg.add(line)
    svg.add("</g>")


def draw_hammer(svg, cx, cy, s):
    handle = band(cx + s * 0.05, cy + s * 0.12, s * 0.1, s * 0.62, -0.6)
    svg.add(poly(handle, fill="#fff6ea", stroke="#a8764a", sw=2))
    head = rounded_rect_points(cx - s * 0.36, cy - s * 0.36, s * 0.44, s * 0.3, s * 0.12, 5)
    head = transform(head, 1, cx=cx - s * 0.14, cy=cy - s * 0.21, rot=-0.6)
    svg.add(poly(head, fill=PALETTE["red"][1], stroke=PALETTE["red"][3], sw=2.5))
    svg.add(poly(transform(rounded_rect_points(cx - s * 0.3, cy - s * 0.33, s * 0.3, s * 0.06, s * 0.03, 3), 1,
                           cx=cx - s * 0.14, cy=cy - s * 0.21, rot=-0.6), fill=WHITE, opacity=0.6))


def draw_breaker_icon(svg, cx, cy, s, vertical):
    shape = transform(pieces.round_shape(), s / 100 * 0.8, cx=50, cy=50, dx=cx - 50, dy=cy - 50)
    g = svg.radial([(0, WHITE), (1, "#f3e6ff")])
    svg.add(poly(shape, fill=g, stroke="#6a5080", sw=2))
    ang = 0 if vertical else math.pi / 2
    inner = offset_polygon(shape, -2)
    for off in (-s * 0.12, 0, s * 0.12):
        b = clip_polygon(inner, band(cx + off * math.cos(ang), cy + off * math.sin(ang), s * 0.07, s * 2, ang))
        svg.add(poly(b, fill=PALETTE["red"][1]))
    for sgn in (-1, 1):
        a = ang + math.pi / 2 if True else 0
        d = s * 0.48
        tip_ang = (-math.pi / 2 if vertical else 0) if sgn < 0 else (math.pi / 2 if vertical else math.pi)
        x = cx + d * math.cos(tip_ang)
        y = cy + d * math.sin(tip_ang)
        head = [(x + s * 0.13 * math.cos(tip_ang), y + s * 0.13 * math.sin(tip_ang)),
                (x + s * 0.1 * math.cos(tip_ang + 2.2), y + s * 0.1 * math.sin(tip_ang + 2.2)),
                (x + s * 0.1 * math.cos(tip_ang - 2.2), y + s * 0.1 * math.sin(tip_ang - 2.2))]
        svg.add(poly(head, fill=WHITE, stroke="#3a2a4a", sw=2))


def draw_rainbow_icon(svg, cx, cy, s):
    for k, c in enumerate(COLOURS):
        r = s * (0.44 - k * 0.055)
        arc = [(cx + r * math.cos(a), cy + s * 0.16 + r * math.sin(a)) for a in
               [math.pi + math.pi * t / 24 for t in range(25)]]
        svg.add(polyline(arc, stroke=PALETTE[c][1], sw=s * 0.06, cap="round"))
    svg.add(ellipse(cx - s * 0.32, cy + s * 0.18, s * 0.14, s * 0.08, fill=WHITE))
    svg.add(ellipse(cx + s * 0.32, cy + s * 0.18, s * 0.14, s * 0.08, fill=WHITE))


def draw_oven(svg, cx, cy, s):
    body = rounded_rect_points(cx - s * 0.38, cy - s * 0.32, s * 0.76, s * 0.66, s * 0.08, 4)
    g = svg.linear([(0, "#ffffff"), (1, "#d8d8e4")])
    svg.add(poly(body, fill=g, stroke="#4a4a5a", sw=2.5))
    svg.add(poly(rounded_rect_points(cx - s * 0.28, cy - s * 0.12, s * 0.56, s * 0.38, s * 0.05, 3), fill="#ff9f22",
                 stroke="#8f3404", sw=2))
    for k in range(3):
        svg.add(circle(cx - s * 0.2 + k * s * 0.14, cy - s * 0.22, s * 0.04, fill="#4a4a5a"))
    # Two swap arrows.
    svg.add(polyline([(cx - s * 0.16, cy + s * 0.02), (cx + s * 0.16, cy + s * 0.02)], stroke=WHITE, sw=3, cap="round"))
    svg.add(polyline([(cx + s * 0.16, cy + s * 0.14), (cx - s * 0.16, cy + s * 0.14)], stroke=WHITE, sw=3, cap="round"))
    svg.add(poly([(cx + s * 0.2, cy + s * 0.02), (cx + s * 0.1, cy - s * 0.05), (cx + s * 0.1, cy + s * 0.09)], fill=WHITE))
    svg.add(poly([(cx - s * 0.2, cy + s * 0.14), (cx - s * 0.1, cy + s * 0.07), (cx - s * 0.1, cy + s * 0.21)], fill=WHITE))


def draw_hand(svg):
    skin = ("#fff0e0", "#ffd8b8", "#e8a880", "#8a5030")
    finger = rounded_rect_points(40, 4, 22, 62, 11, 6)
    palm = rounded_polygon([(28, 52), (86, 48), (96, 74), (84, 118), (36, 124), (18, 92)], 14, 6)
    g = svg.linear([(0, skin[0]), (1, skin[2])])
    svg.add(poly(palm, fill=g, stroke=skin[3], sw=3))
    svg.add(poly(finger, fill=g, stroke=skin[3], sw=3))
    for x in (62, 76):
        svg.add(poly(rounded_rect_points(x - 2, 46, 18, 30, 9, 5), fill=g, stroke=skin[3], sw=2.5))
    svg.add(ellipse(51, 12, 6, 4, fill=WHITE, opacity=0.7))
    svg.add(rect(28, 110, 60, 18, rx=6, fill=SKY[1], stroke=SKY[3], sw=2.5))


def buttons(reg):
    svg = Svg(320, 120)
    pill(svg, 4, 4, 312, 112, GREEN)
    icon_triangle(svg, 160, 55, 96, GREEN[3])
    reg.add("Sprites/UI/Buttons/play", svg, "play button of the level popup")
    for name, pal, draw, desc in (
            ("close", RED, icon_cross, "close button (top-right corner of every popup)"),
            ("replay", ORANGE, icon_replay, "replay the level"),
            ("next", GREEN, icon_arrow_right, "next level"),
            ("home", SKY, icon_home, "back to the map"),
            ("shop", PURPLE, icon_bag, "open the shop")):
        size = 90 if name == "close" else 120
        svg = Svg(size, size)
        round_button(svg, size / 2, size / 2 - 4, size / 2 - 6, pal)
        draw(svg, size / 2, size / 2 - 4, size * 0.62, pal[3])
        reg.add("Sprites/UI/Buttons/%s" % name, svg, desc)
    for name, pal, desc in (("buy", GREEN, "buy button; the price label is drawn on it"),
                            ("green", GREEN, "wide green button for a label (Claim, Keep playing, Spin)"),
                            ("orange", ORANGE, "wide orange button for a label"),
                            ("blue", SKY, "wide blue button for a label"),
                            ("pink", BERRY, "wide pink button for a label")):
        w, h = (240, 96) if name == "buy" else (300, 110)
        svg = Svg(w, h)
        pill(svg, 3, 3, w - 6, h - 6, pal)
        if name == "buy":
            gem(svg, 44, 42, 46)
        reg.add("Sprites/UI/Buttons/%s" % name, svg, desc)
    svg = Svg(300, 110)
    pill(svg, 3, 3, 294, 104, GREY)
    reg.add("Sprites/UI/Buttons/disabled", svg, "greyed-out wide button (video not ready, not enough Gems)")
    svg = Svg(300, 110)
    pill(svg, 3, 3, 294, 104, PURPLE)
    video(svg, 56, 50, 60, PURPLE[3])
    reg.add("Sprites/UI/Buttons/video", svg, "watch-a-video button (reward label drawn on its right)")


def icons(reg):
    def icon(name, size, draw, desc):
        svg = Svg(size, size)
        draw(svg, size / 2, size / 2, size * 0.92)
        reg.add("Sprites/UI/Icons/%s" % name, svg, desc)

    icon("gems", 72, lambda s, x, y, z: gem(s, x, y, z), "the coin, shown to the player as Gems")
    icon("life", 72, lambda s, x, y, z: heart(s, x, y, z), "a life")
    icon("star", 72, lambda s, x, y, z: star(s, x, y, z), "a star (map total, level stars)")
    icon("star_grey", 72, lambda s, x, y, z: star(s, x, y, z, GREY_STAR), "a star not earned")
    icon("lock", 72, lambda s, x, y, z: lock(s, x, y, z), "locked")
    icon("plus", 56, lambda s, x, y, z: plus(s, x, y, z), "add more (Gems, lives)")
    icon("tick", 56, lambda s, x, y, z: tick(s, x, y, z), "done / claimed")
    icon("timer", 72, lambda s, x, y, z: (round_button(s, x, y, z * 0.46, SKY), hourglass(s, x, y, z * 0.7, SKY[3])),
         "time left (lives refill, next free spin)")
    for on in (True, False):
        state = "on" if on else "off"
        icon("sound_%s" % state, 96, lambda s, x, y, z, on=on: (round_button(s, x, y - 2, z * 0.46, SKY if on else GREY),
                                                               speaker(s, x, y - 2, z * 0.62, on, (SKY if on else GREY)[3])),
             "sound effects switch, %s" % state)
        icon("music_%s" % state, 96, lambda s, x, y, z, on=on: (round_button(s, x, y - 2, z * 0.46, PURPLE if on else GREY),
                                                               note(s, x, y - 2, z * 0.62, on, (PURPLE if on else GREY)[3])),
             "music switch, %s" % state)
        icon("notifications_%s" % state, 96,
             lambda s, x, y, z, on=on: (round_button(s, x, y - 2, z * 0.46, ORANGE if on else GREY),
                                        bell(s, x, y - 2, z * 0.62, on, (ORANGE if on else GREY)[3])),
             "reminder notifications switch, %s" % state)
    icon("video", 72, lambda s, x, y, z: (round_button(s, x, y, z * 0.46, PURPLE), video(s, x, y, z * 0.6, PURPLE[3])),
         "rewarded video")
    # Gem packs of the shop, growing piles.
    for n in range(1, 6):
        svg = Svg(140, 120)
        count = [1, 3, 5, 8, 12][n - 1]
        spots = [(70, 74), (46, 82), (94, 82), (58, 56), (82, 56), (30, 96), (110, 96), (70, 40), (40, 62), (100, 62),
                 (56, 100), (84, 100)][:count]
        if n == 5:
            svg.add(poly(rounded_rect_points(16, 72, 108, 44, 10, 5), fill="#a8641e", stroke="#5a3000", sw=3))
        for x, y in sorted(spots, key=lambda p: p[1]):
            gem(svg, x, y, [76, 44, 40, 34, 34][n - 1])
        if n == 5:
            svg.add(poly(rounded_rect_points(16, 88, 108, 28, 8, 5), fill="#c88a3a", stroke="#5a3000", sw=3))
            svg.add(rect(62, 84, 16, 14, rx=3, fill=GOLD[1], stroke="#7a5200", sw=2))
        reg.add("Sprites/UI/Icons/gem_pack_%d" % n, svg, "shop pack %d of Gems" % n)
    svg = Svg(140, 120)
    svg.add(poly(rounded_rect_points(20, 20, 100, 80, 16, 6), fill=RED[1], stroke=RED[3], sw=4))
    lettering(svg, "ADS", 70, 74, 40, fill_pal=("#ffffff", "#ffffff", "#f0f0f0"), outline=RED[3])
    b = band(70, 60, 12, 150, math.pi / 4)
    svg.add(poly(b, fill=WHITE, stroke=RED[3], sw=3))
    reg.add("Sprites/UI/Icons/no_ads", svg, "shop item that removes adverts")


def popups(reg):
    # Generic parts.
    svg = Svg(520, 130)
    ribbon(svg, 260, 64, 400, 80, BERRY)
    reg.add("Sprites/Popups/title_ribbon", svg, "title ribbon on top of a popup (title label drawn on it)")
    svg = Svg(520, 130)
    ribbon(svg, 260, 64, 400, 80, SKY)
    reg.add("Sprites/Popups/title_ribbon_blue", svg, "blue title ribbon (lose, offers)")

    def panel(name, w, h, pal, desc, extra=None):
        svg = Svg(w, h)
        candy_panel(svg, 0, 20, w, h - 20, pal)
        if extra:
            extra(svg, w, h)
        reg.add("Sprites/Popups/%s" % name, svg, desc)

    def with_ribbon(pal):
        def draw(svg, w, h):
            ribbon(svg, w / 2, 44, w * 0.66, 66, pal)
        return draw

    def star_sockets(svg, w, h):
        ribbon(svg, w / 2, 44, w * 0.66, 66, BERRY)
        for k, (dx, dy, s) in enumerate(((-150, 190, 110), (0, 160, 140), (150, 190, 110))):
            star(svg, w / 2 + dx, dy, s, GREY_STAR)

    panel("target", 600, 480, MINT, "level-start target popup: ribbon, targets laid on the card", with_ribbon(MINT))
    panel("win", 640, 900, PINK, "win popup with three grey star sockets centred at (170, 190), (320, 160), (470, 190),"
          " 110, 140, 110 px wide (gold stars and cake laid on top)",
          star_sockets)
    panel("lose", 640, 820, SKY, "lose popup (keep playing, skip, replay, map)", with_ribbon(SKY))
    panel("level", 640, 940, PINK, "level popup: stars (sockets as on the win popup), cake, target text, begin boosters,"
          " play", star_sockets)
    panel("shop", 680, 1080, PURPLE, "shop popup: five Gem packs, no-ads and a video row", with_ribbon(PURPLE))
    panel("lives", 600, 640, RED, "lives popup: refill all lives for Gems", with_ribbon(BERRY))
    panel("settings", 600, 720, SKY, "settings popup: sound, music, notifications switches", with_ribbon(SKY))
    panel("out_of_moves", 620, 760, ORANGE, "out-of-moves offer: extra moves for Gems or a video", with_ribbon(SKY))
    panel("skip_level", 620, 760, PURPLE, "skip-level offer after repeated failures", with_ribbon(SKY))
    panel("free_coins", 600, 640, MINT, "free Gems for a video", with_ribbon(MINT))
    panel("booster_purchase", 600, 760, ORANGE, "booster purchase popup: two packages", with_ribbon(BERRY))
    panel("lucky_wheel", 680, 1100, PURPLE, "lucky wheel popup frame (wheel, pointer and buttons on top)",
          with_ribbon(BERRY))
    panel("spin_prize", 600, 560, GOLD, "prize popup after a spin: watch a video to win it again", with_ribbon(BERRY))
    panel("daily_rewards", 680, 1040, MINT, "daily rewards popup: grid of day tiles and claim button",
          with_ribbon(MINT))
    def five_sockets(svg, w, h):
        ribbon(svg, w / 2, 44, w * 0.66, 66, BERRY)
        for k in range(5):
            star(svg, w / 2 + (k - 2) * 96, 300, 84, GREY_STAR)

    panel("rate", 600, 620, PINK, "rating prompt: five star sockets centred on y = 300 every 96 px, text above,"
          " buttons below", five_sockets)
    panel("consent", 640, 900, SKY, "privacy consent and terms dialog (texts, links and toggles laid on it)",
          with_ribbon(SKY))
    panel("update", 600, 520, MINT, "update dialog that opens the store page", with_ribbon(MINT))
    panel("no_matches", 620, 300, SKY, "no-more-matches popup shown while the board reshuffles", None)
    panel("in_game_settings", 600, 640, SKY, "settings popup of the play screen (map, replay, switches)",
          with_ribbon(SKY))

    # Lettered popups whose whole content is their word; "<name>_es" holds the Spanish word, chosen by
    # the game when the player reads Spanish.
    for name, words, pal, outline in (("completed", ("Completed!", "¡Completado!"), GOLD, "#7a2a0a"),
                                      ("praise_amazing", ("Amazing", "Increíble"),
                                       ("#fff2fb", "#ff8cc8", "#d61f7a"), "#5a0a30"),
                                      ("praise_excellent", ("Excellent", "Excelente"),
                                       ("#effff0", "#8ee86a", "#2a9a1c"), "#0e4a08"),
                                      ("praise_great", ("Great", "Genial"), ("#e8f8ff", "#6ac8ff", "#1f78d0"),
                                       "#0e2f6a"),
                                      ("no_matches_title", ("No more moves", "No hay jugadas"),
                                       ("#e8f8ff", "#6ac8ff", "#1f78d0"), "#0e2f6a"),
                                      ("out_of_moves_title", ("Out of moves", "Sin jugadas"), GOLD, "#7a2a0a")):
        for suffix, word in zip(("", "_es"), words):
            svg = Svg(600, 200)
            for k in range(10):
                a = k * math.pi / 5 + 0.2
                svg.add(poly(transform(star_vertices(300 + 250 * math.cos(a), 100 + 70 * math.sin(a), 14, 5, 4), 1),
                             fill=WHITE, opacity=0.9))
            lettering(svg, word, 300, 140, 140, fill_pal=pal, outline=outline, arc=16, max_width=556)
            reg.add("Sprites/Popups/%s%s" % (name, suffix), svg, "lettering \"%s\" (popup content)" % word)
    svg = Svg(360, 220)
    round_button(svg, 180, 110, 96, SKY)
    lettering(svg, "+5", 180, 140, 100, fill_pal=("#ffffff", "#fff2c0", "#ffd23c"), outline="#0e3f7a")
    reg.add("Sprites/Popups/plus_five_moves", svg, "five extra moves popup (+5 badge)")
    svg = Svg(160, 160)
    star(svg, 80, 80, 150, GOLD)
    reg.add("Sprites/Popups/win_star", svg, "big gold star shown in the win and level popups")

    # Lucky wheel: twelve sectors; sector k (1..12) is centred (k - 1) x 30 degrees clockwise from
    # the top, so that the stop angles of the wheel put Sector1 at 0 and Sector12 at -30 under the pointer.
    svg = Svg(600, 600)
    c = 300
    svg.add(circle(c, c + 8, 290, fill="#2a0a20", opacity=0.3))
    svg.add(circle(c, c, 290, fill=GOLD[2], stroke=GOLD[3], sw=5))
    colours = [PALETTE[w] for w in ("red", "yellow", "blue", "green", "purple", "orange")] * 2
    for k in range(12):
        a_mid = -math.pi / 2 + k * math.pi / 6
        a0 = a_mid - math.pi / 12
        a1 = a_mid + math.pi / 12
        pts = [(c, c)] + [(c + 262 * math.cos(a0 + (a1 - a0) * s / 12), c + 262 * math.sin(a0 + (a1 - a0) * s / 12))
                          for s in range(13)]
        pal = colours[k]
        g = svg.radial([(0, WHITE), (0.55, pal[0]), (1, pal[1])], c, c, 262, units="userSpaceOnUse")
        svg.add(poly(pts, fill=g, stroke=WHITE, sw=3))
        # A small gem marks where the prize label goes.
        gem(svg, c + 215 * math.cos(a_mid), c + 215 * math.sin(a_mid), 34)
    for k in range(24):
        a = -math.pi / 2 + k * math.pi / 12 + math.pi / 12 * 0.0
        svg.add(circle(c + 276 * math.cos(a), c + 276 * math.sin(a), 6, fill="#fff7c2" if k % 2 else WHITE,
                       stroke=GOLD[3], sw=1.5))
    reg.add("Sprites/Popups/LuckyWheel/wheel", svg,
            "wheel of twelve sectors; sector k is centred (k-1) x 30 degrees clockwise from the top")
    svg = Svg(90, 120)
    pts = [(10, 10), (80, 10), (45, 112)]
    g = svg.linear([(0, "#fff7c2"), (1, "#f0a000")])
    svg.add(poly(rounded_polygon(pts, 10, 5), fill=g, stroke=GOLD[3], sw=4))
    svg.add(circle(45, 30, 10, fill=RED[1], stroke=WHITE, sw=3))
    reg.add("Sprites/Popups/LuckyWheel/pointer", svg, "pointer above the wheel (points down at 12 o'clock)")
    svg = Svg(150, 150)
    round_button(svg, 75, 72, 66, BERRY)
    star(svg, 75, 72, 70, GOLD)
    reg.add("Sprites/Popups/LuckyWheel/hub", svg, "centre hub of the wheel")

    svg = Svg(180, 210)
    svg.add(poly(rounded_rect_points(4, 10, 172, 196, 26, 8), fill="#0e5a44", opacity=0.25))
    g = svg.linear([(0, "#ffffff"), (1, "#e8e8f0")])
    svg.add(poly(rounded_rect_points(4, 4, 172, 196, 26, 8), fill=g, stroke="#9a9aac", sw=3))
    gem(svg, 90, 108, 70)
    reg.add("Sprites/Popups/DailyRewards/tile", svg,
            "one day of the calendar (white so the popup can tint it with its available and claimed colours)")
    svg = Svg(90, 90)
    tick(svg, 45, 45, 86)
    reg.add("Sprites/Popups/DailyRewards/claimed", svg, "tick over a claimed day")


def all_ui():
    reg = Registry()
    hud(reg)
    buttons(reg)
    icons(reg)
    popups(reg)
    return reg
