"""Level map: six stacked background pictures with one winding candy road, the level buttons,
the player marker, the map's buttons and panels, the loading picture and the start-up screen.

The backgrounds stack bottom-up: background_1 is the bottom (level 1), background_6 the top. The
road and the level positions are computed once in map coordinates (y upward from the bottom of
background_1), so the seams match; level_positions.json gives every level's button centre.
"""

import json
import math
import random

import ui
from svgkit import (PALETTE, WHITE, GOLD, CHOCO, Svg, circle, ellipse, poly, polyline, raw_path, rect,
                    ring_points, rounded_polygon, rounded_rect_points, star_vertices, transform, mix)

W = 720
H = 1600
PIECES = 6
LEVELS = 100
BOTTOM_MARGIN = 220
TOP_MARGIN = 260

# Ground colour at each seam (seam 0 = bottom of background_1); each picture blends between two.
SEAMS = ["#9ee07a", "#b8ecf0", "#ffd6ea", "#d8c8ff", "#c8f0ff", "#ffe8b8", "#e8dcff"]
THEMES = ["meadow", "ice", "cotton", "berry", "sky", "caramel"]


def road_x(y):
    return 360 + 190 * math.sin(y / 520.0 * math.pi) + 40 * math.sin(y / 170.0)


def level_positions():
    """Even spacing along the road's length from the bottom margin to the top margin."""
    total = PIECES * H
    ys = [BOTTOM_MARGIN + (total - BOTTOM_MARGIN - TOP_MARGIN) * k / 4000 for k in range(4001)]
    pts = [(road_x(y), y) for y in ys]
    lengths = [0.0]
    for k in range(1, len(pts)):
        lengths.append(lengths[-1] + math.hypot(pts[k][0] - pts[k - 1][0], pts[k][1] - pts[k - 1][1]))
    out = []
    j = 0
    for n in range(LEVELS):
        target = lengths[-1] * n / (LEVELS - 1)
        while j < len(lengths) - 2 and lengths[j + 1] < target:
            j += 1
        seg = lengths[j + 1] - lengths[j]
        t = (target - lengths[j]) / seg if seg else 0
        x = pts[j][0] + (pts[j + 1][0] - pts[j][0]) * t
        y = pts[j][1] + (pts[j + 1][1] - pts[j][1]) * t
        out.append((round(x, 1), round(y, 1)))
    return out


def _to_local(y_map, piece):
    """Map y (upward from the bottom of background_1) to SVG y in picture `piece` (0-based)."""
    return H - (y_map - piece * H)


def lollipop_tree(svg, x, y, s, pal):
    svg.add(ellipse(x, y + 2, s * 0.5, s * 0.12, fill="#2a3a10", opacity=0.2))
    svg.add(rect(x - s * 0.05, y - s * 0.9, s * 0.1, s * 0.9, rx=s * 0.04, fill="#fff6ea", stroke="#b89a7a", sw=1.5))
    g = svg.radial([(0, pal[0]), (0.6, pal[1]), (1, pal[2])], cx=0.4, cy=0.35, r=0.7)
    svg.add(circle(x, y - s * 1.15, s * 0.42, fill=g, stroke=pal[3], sw=2))
    sw = []
    for k in range(40):
        t = k / 39
        a = t * 3.5 * math.pi
        r = s * 0.38 * t
        sw.append((x + r * math.cos(a), y - s * 1.15 + r * math.sin(a)))
    svg.add(polyline(sw, stroke=WHITE, sw=s * 0.06, cap="round", opacity=0.8))


def candy_cane(svg, x, y, s):
    pts = [(x, y), (x, y - s)]
    for k in range(1, 13):
        a = math.pi + math.pi * k / 12
        pts.append((x + s * 0.22 + s * 0.22 * math.cos(a), y - s + s * 0.22 * math.sin(a)))
    svg.add(polyline(pts, stroke="#7a0a1e", sw=s * 0.16, cap="round"))
    svg.add(polyline(pts, stroke=WHITE, sw=s * 0.12, cap="round"))
    for k in range(5):
        yy = y - s * 0.15 - k * s * 0.17
        svg.add(polyline([(x - s * 0.06, yy + s * 0.04), (x + s * 0.06, yy - s * 0.03)], stroke="#e8102e", sw=s * 0.05))


def cupcake_house(svg, x, y, s, pal):
    svg.add(ellipse(x, y + 2, s * 0.6, s * 0.12, fill="#2a3a10", opacity=0.2))
    g = svg.linear([(0, "#9ad8ff"), (1, "#3a8ad8")], 0, 0, 1, 0)
    svg.add(poly([(x - s * 0.45, y - s * 0.6), (x + s * 0.45, y - s * 0.6), (x + s * 0.36, y), (x - s * 0.36, y)], fill=g,
                 stroke="#1e5a9a", sw=2))
    svg.add(poly(rounded_rect_points(x - s * 0.1, y - s * 0.32, s * 0.2, s * 0.32, s * 0.1, 4), fill="#8a4f2c"))
    top = [(x + s * 0.52 * math.cos(math.pi + math.pi * k / 20), y - s * 0.6 + s * 0.5 * math.sin(math.pi + math.pi * k / 20))
           for k in range(21)]
    g2 = svg.radial([(0, pal[0]), (1, pal[1])], cx=0.4, cy=0.3, r=0.7)
    svg.add(poly(top, fill=g2, stroke=pal[2], sw=2))
    svg.add(circle(x, y - s * 1.12, s * 0.09, fill="#e8102e"))
    svg.add(circle(x - s * 0.22, y - s * 0.48, s * 0.07, fill="#fff7c2", stroke="#1e5a9a", sw=1.2))
    svg.add(circle(x + s * 0.22, y - s * 0.48, s * 0.07, fill="#fff7c2", stroke="#1e5a9a", sw=1.2))


def cloud(svg, x, y, s, col="#ffffff"):
    for dx, dy, r in ((-0.5, 0.05, 0.32), (-0.15, -0.15, 0.42), (0.25, -0.05, 0.36), (0.55, 0.1, 0.26)):
        svg.add(circle(x + dx * s, y + dy * s, r * s, fill=col, opacity=0.92))
    svg.add(ellipse(x, y + 0.15 * s, 0.75 * s, 0.18 * s, fill=col, opacity=0.92))


def gumdrop_hill(svg, x, y, w, h, col):
    pts = [(x - w / 2 + w * k / 30, y - h * math.sin(math.pi * k / 30) ** 0.8) for k in range(31)]
    pts += [(x + w / 2, y + 170), (x - w / 2, y + 170)]
    g = svg.linear([(0, mix(col, "#ffffff", 0.35)), (0.45, col), (1, col, 0.0)])
    svg.add(poly(pts, fill=g))


def background_svg(piece):
    svg = Svg(W, H)
    bottom = SEAMS[piece]
    top = SEAMS[piece + 1]
    g = svg.linear([(0, top), (1, bottom)])
    svg.add(rect(0, 0, W, H, fill=g))
    rng = random.Random("map-%d" % piece)
    theme = THEMES[piece]
    hill_cols = {"meadow": "#7ccf5a", "ice": "#9ad8f0", "cotton": "#ffb0d4", "berry": "#b89aff", "sky": "#a8e0ff",
                 "caramel": "#f0c070"}
    # Rolling hills in the background, away from the seams so the seams stay plain.
    for k in range(5):
        y = 220 + k * 290 + rng.uniform(-30, 30)
        x = rng.uniform(80, 640)
        gumdrop_hill(svg, x, y, rng.uniform(300, 480), rng.uniform(70, 130), hill_cols[theme])
    if theme in ("sky", "cotton", "ice"):
        for k in range(6):
            cloud(svg, rng.uniform(60, 660), 150 + k * 230 + rng.uniform(-40, 40), rng.uniform(50, 80))
    # The road, drawn with overlap past both seams so its caps never show.
    ys = [piece * H - 60 + (H + 120) * k / 240 for k in range(241)]
    road = [(road_x(y), _to_local(y, piece)) for y in ys]
    svg.add(polyline(road, stroke="#7a4a22", sw=78, cap="butt", opacity=0.35))
    svg.add(polyline(road, stroke="#fff6ea", sw=66, cap="butt"))
    svg.add(polyline(road, stroke="#ffd0e4", sw=52, cap="butt"))
    dashes = [(road_x(y), _to_local(y, piece)) for y in ys]
    for k in range(0, len(dashes) - 1, 6):
        svg.add(polyline([dashes[k], dashes[k + 1], dashes[min(k + 2, len(dashes) - 1)]], stroke=WHITE, sw=7,
                         cap="round", opacity=0.9))
    # A sugar disc on the road under every level button.
    for x, y in level_positions():
        ly = _to_local(y, piece)
        if -60 < ly < H + 60:
            svg.add(ellipse(x, ly + 10, 54, 24, fill="#7a4a22", opacity=0.25))
            svg.add(ellipse(x, ly + 4, 50, 22, fill="#fff6ea", stroke="#e8b8d0", sw=3))
    # Decorations beside the road, placed where the road is far enough away.
    pals = [PALETTE[c] for c in ("red", "yellow", "blue", "green", "purple", "orange")]
    placed = 0
    tries = 0
    spots = []
    while placed < 16 and tries < 400:
        tries += 1
        ly = rng.uniform(120, H - 120)
        my = piece * H + (H - ly)
        x = rng.uniform(40, 680)
        kind = rng.choice(["tree", "tree", "cane", "house"] if theme != "sky" else ["tree", "cane", "cloud"])
        s = rng.uniform(60, 90)
        # Keep the whole decoration (its anchor is at its foot) clear of the road and its buttons.
        centre_my = my + s * 0.6
        if min(math.hypot(x - road_x(yy), centre_my - yy) for yy in range(int(centre_my) - 300, int(centre_my) + 300, 8)) \
                < 75 + s * 0.75:
            continue
        if any(math.hypot(x - px, ly - py) < 110 for px, py in spots):
            continue
        spots.append((x, ly))
        if kind == "tree":
            lollipop_tree(svg, x, ly, s, rng.choice(pals))
        elif kind == "cane":
            candy_cane(svg, x, ly, s * 0.9)
        elif kind == "house":
            cupcake_house(svg, x, ly, s * 1.2, rng.choice([PALETTE["red"], PALETTE["purple"], PALETTE["yellow"]]))
        else:
            cloud(svg, x, ly, s)
        placed += 1
    # Sugar sparkles.
    for k in range(24):
        x = rng.uniform(10, 710)
        y = rng.uniform(10, H - 10)
        svg.add(poly(star_vertices(x, y, 6, 2, 4), fill=WHITE, opacity=0.7))
    return svg.text()


def level_button(status):
    svg = Svg(120, 120)
    pal = {"locked": ui.GREY, "opened": ui.SKY, "current": ui.BERRY}[status]
    if status == "current":
        halo = svg.radial([(0, "#fff6c0", 0.0), (0.7, "#fff2a0", 0.8), (1, "#ffd23c", 0.0)])
        svg.add(circle(60, 60, 60, fill=halo))
    ui.round_button(svg, 60, 56, 46, pal)
    svg.add(circle(60, 56, 34, stroke=WHITE, sw=3, opacity=0.5))
    if status == "locked":
        ui.lock(svg, 88, 84, 34)
    return svg.text()


def person_svg():
    """The player's marker: a pin holding a smiling cupcake."""
    svg = Svg(100, 130)
    svg.add(ellipse(50, 124, 20, 5, fill="#2a0a20", opacity=0.3))
    pin = [(50, 122)]
    for k in range(31):
        a = math.radians(122 + 296 * k / 30)
        pin.append((50 + 42 * math.cos(a), 50 + 42 * math.sin(a)))
    g = svg.linear([(0, "#ff8cc0"), (1, "#d61f5c")])
    svg.add(poly(pin, fill=g, stroke="#7a0a30", sw=3))
    svg.add(circle(50, 50, 33, fill=WHITE))
    # Cupcake face.
    svg.add(poly([(32, 52), (68, 52), (63, 76), (37, 76)], fill="#52b6ff", stroke="#1f78d0", sw=2))
    top = [(50 + 22 * math.cos(math.pi + math.pi * k / 20), 54 + 20 * math.sin(math.pi + math.pi * k / 20)) for k in range(21)]
    svg.add(poly(top, fill="#ff9cc8", stroke="#c8407a", sw=2))
    svg.add(circle(50, 30, 5, fill="#e8102e"))
    svg.add(circle(43, 46, 2.5, fill="#3a0a20"))
    svg.add(circle(57, 46, 2.5, fill="#3a0a20"))
    svg.add(polyline([(44, 52), (50, 55), (56, 52)], stroke="#3a0a20", sw=2, cap="round"))
    return svg.text()


def map_ui(reg):
    for status in ("locked", "current", "opened"):
        svg_text = level_button(status)
        reg.items.append(("Sprites/Map/level_%s" % status, svg_text,
                          "level button, %s (number label drawn on it)" % status, (120, 120)))
    reg.items.append(("Sprites/Map/person", person_svg(), "the player's marker (object \"Person\"), bobs above the current level",
                      (100, 130)))
    svg = Svg(40, 40)
    ui.star(svg, 20, 20, 36)
    reg.add("Sprites/Map/star_gold", svg, "small star under a level button, earned (starGoldSprite)")
    svg = Svg(40, 40)
    ui.star(svg, 20, 20, 36, ui.GREY_STAR)
    reg.add("Sprites/Map/star_grey", svg, "small star under a level button, not earned (starGreySprite)")
    svg = Svg(110, 110)
    ui.round_button(svg, 55, 52, 46, ui.BERRY)
    ui.icon_arrow_right(svg, 55, 52, 56, ui.BERRY[3])
    svg.text()
    svg2 = Svg(110, 110)
    ui.round_button(svg2, 55, 52, 46, ui.BERRY)
    pts = [(55, 24), (80, 52), (64, 52), (64, 78), (46, 78), (46, 52), (30, 52)]
    svg2.add(poly(rounded_polygon(pts, 2, 2), fill=WHITE, stroke=ui.BERRY[3], sw=3))
    reg.add("Sprites/Map/found_target", svg2, "button that scrolls back to the current level (arrow up or down by rotation)")

    svg = Svg(720, 150)
    g = svg.linear([(0, "#ff8cc0"), (1, "#e24a8e")])
    shape = [(0, 0), (720, 0), (720, 112)]
    for k in range(0, 121):
        x = 720 - 720 * k / 120
        shape.append((x, 114 + 14 * abs(math.sin(math.pi * k / 10))))
    svg.add(poly(shape, fill=g, stroke="#a8205e", sw=3))
    svg.add(rect(0, 0, 720, 8, fill=WHITE, opacity=0.3))
    reg.add("Sprites/Map/top_bar", svg, "map top bar behind the Gems, stars and lives panels")
    for name, draw, desc in (("gems", lambda s: ui.gem(s, 38, 36, 52), "Gems balance panel (plus button on its right)"),
                             ("stars", lambda s: ui.star(s, 38, 36, 52), "star total panel (\"5/36\")"),
                             ("lives", lambda s: ui.heart(s, 38, 37, 50), "lives panel: count and refill timer")):
        svg = Svg(230, 76)
        ui.pill(svg, 22, 8, 204, 64, ("#fff8ee", "#fbe6cc", "#e9c9a0", "#a8764a"))
        draw(svg)
        reg.add("Sprites/Map/panel_%s" % name, svg, desc)
    # Map buttons.
    for name, pal, draw, desc in (
            ("button_shop", ui.PURPLE, lambda s: ui.icon_bag(s, 60, 56, 70, ui.PURPLE[3]), "map shop button"),
            ("button_free_coins", ui.MINT, lambda s: (ui.video(s, 50, 50, 50, ui.MINT[3]), ui.gem(s, 78, 78, 34)),
             "free Gems for a video"),
            ("button_daily_rewards", ui.ORANGE, lambda s: draw_gift(s, 60, 56, 64), "daily rewards calendar"),
            ("button_spin_ready", ui.BERRY, lambda s: draw_mini_wheel(s, 60, 56, 66, True), "lucky spin, free turn ready"),
            ("button_spin_wait", ui.GREY, lambda s: draw_mini_wheel(s, 60, 56, 66, False),
             "lucky spin, waiting for the next free turn (timer label under it)")):
        svg = Svg(120, 120)
        ui.round_button(svg, 60, 56, 50, pal)
        draw(svg)
        reg.add("Sprites/Map/%s" % name, svg, desc)


def draw_gift(svg, cx, cy, s):
    g = svg.linear([(0, "#ffffff"), (1, "#e8e0f0")])
    svg.add(poly(rounded_rect_points(cx - s * 0.34, cy - s * 0.12, s * 0.68, s * 0.46, s * 0.05, 3), fill=g,
                 stroke="#6a3a0e", sw=2.5))
    svg.add(poly(rounded_rect_points(cx - s * 0.4, cy - s * 0.26, s * 0.8, s * 0.16, s * 0.04, 3), fill=WHITE,
                 stroke="#6a3a0e", sw=2.5))
    svg.add(rect(cx - s * 0.07, cy - s * 0.26, s * 0.14, s * 0.6, fill=PALETTE["red"][1]))
    for sgn in (-1, 1):
        svg.add(ellipse(cx + sgn * s * 0.13, cy - s * 0.33, s * 0.13, s * 0.08, fill=PALETTE["red"][1], stroke="#7a0a1e",
                        sw=2))


def draw_mini_wheel(svg, cx, cy, s, ready):
    cols = [PALETTE[c][1] for c in ("red", "yellow", "blue", "green", "purple", "orange")]
    r = s * 0.42
    for k in range(12):
        a0 = -math.pi / 2 + k * math.pi / 6 - math.pi / 12
        pts = [(cx, cy)] + [(cx + r * math.cos(a0 + math.pi / 6 * t / 6), cy + r * math.sin(a0 + math.pi / 6 * t / 6))
                            for t in range(7)]
        col = cols[k % 6] if ready else ("#d8d8e4" if k % 2 else "#a8a8b8")
        svg.add(poly(pts, fill=col, stroke=WHITE, sw=1.2))
    svg.add(circle(cx, cy, r, stroke=GOLD[2] if ready else "#6a6a7a", sw=3))
    svg.add(circle(cx, cy, s * 0.08, fill=WHITE, stroke="#6a6a7a", sw=1.5))


def logo_svg(w=640, h=320):
    import ttfglyphs  # noqa: F401  (lettering below uses it)
    svg = Svg(w, h)
    cx = w / 2
    # Candy arc behind the title.
    for k, c in enumerate(("red", "orange", "yellow", "green", "blue", "purple")):
        r = 250 - k * 14
        arc = [(cx + r * math.cos(a), 250 + r * 0.62 * math.sin(a)) for a in [math.pi + math.pi * t / 40 for t in range(41)]]
        svg.add(polyline(arc, stroke=PALETTE[c][1], sw=12, cap="round", opacity=0.95))
    ui.lettering(svg, "Sugarfall", cx, 232, 132, fill_pal=("#fff2fb", "#ff8cc8", "#d61f7a"), outline="#5a0a30", arc=20,
                 max_width=600)
    # A few pieces tumbling around the title.
    from pieces import SHAPES
    for (x, y, sc, c, rot) in ((70, 66, 0.72, "red", -0.3), (572, 58, 0.66, "blue", 0.25), (600, 262, 0.6, "yellow", 0.4),
                               (46, 268, 0.62, "green", -0.2), (cx, 40, 0.52, "purple", 0.0)):
        pal = PALETTE[c]
        shape = transform(SHAPES[c](), sc, cx=50, cy=50, dx=x - 50, dy=y - 50, rot=rot)
        g = svg.radial([(0, pal[0]), (0.5, pal[1]), (1, pal[2])], cx=0.4, cy=0.35, r=0.7)
        svg.add(poly(shape, fill=g, stroke=pal[3], sw=2))
        svg.add(ellipse(x - 8 * sc * 2, y - 10 * sc * 2, 7 * sc * 2, 4 * sc * 2, fill=WHITE, opacity=0.8))
    return svg.text()


def startup_background_svg():
    svg = Svg(720, 1280)
    g = svg.linear([(0, "#ffd6ea"), (0.55, "#ffeef6"), (1, "#c8f0ff")])
    svg.add(rect(0, 0, 720, 1280, fill=g))
    rays = svg.radial([(0, "#ffffff", 0.9), (1, "#ffffff", 0.0)], 360, 420, 520, units="userSpaceOnUse")
    for k in range(16):
        a0 = k * math.pi / 8
        pts = [(360, 420), (360 + 900 * math.cos(a0), 420 + 900 * math.sin(a0)),
               (360 + 900 * math.cos(a0 + 0.16), 420 + 900 * math.sin(a0 + 0.16))]
        svg.add(poly(pts, fill=rays, opacity=0.5))
    rng = random.Random("startup")
    for k in range(8):
        cloud(svg, rng.uniform(40, 680), rng.uniform(80, 700), rng.uniform(50, 90))
    gumdrop_hill(svg, 140, 1100, 520, 200, "#ffb0d4")
    gumdrop_hill(svg, 560, 1120, 560, 240, "#b89aff")
    gumdrop_hill(svg, 360, 1200, 800, 160, "#7ccf5a")
    for x, y, s, c in ((90, 1120, 110, "red"), (630, 1100, 120, "yellow"), (260, 1180, 80, "blue"), (480, 1190, 90, "green")):
        lollipop_tree(svg, x, y, s, PALETTE[c])
    candy_cane(svg, 380, 1210, 110)
    return svg.text()


def loading_svg():
    """The picture shown over the colour fade between scenes: a spinning-candy emblem."""
    svg = Svg(420, 420)
    svg.add(circle(210, 218, 170, fill="#2a0a20", opacity=0.2))
    g = svg.radial([(0, "#ffffff"), (0.8, "#fff2f8"), (1, "#ffc8e0")])
    svg.add(circle(210, 210, 170, fill=g, stroke="#e24a8e", sw=8))
    for k, c in enumerate(("red", "orange", "yellow", "green", "blue", "purple")):
        a0 = -math.pi / 2 + k * math.pi / 3
        pts = [(210, 210)] + [(210 + 140 * math.cos(a0 + math.pi / 3 * t / 10), 210 + 140 * math.sin(a0 + math.pi / 3 * t / 10))
                              for t in range(11)]
        svg.add(poly(pts, fill=PALETTE[c][1], stroke=WHITE, sw=4))
    swirl = []
    for k in range(80):
        t = k / 79
        a = t * 5 * math.pi
        r = 4 + 130 * t
        swirl.append((210 + r * math.cos(a), 210 + r * math.sin(a)))
    svg.add(polyline(swirl, stroke=WHITE, sw=9, cap="round", opacity=0.75))
    svg.add(circle(210, 210, 26, fill=WHITE, stroke="#e24a8e", sw=5))
    svg.add(ellipse(160, 130, 50, 24, fill=WHITE, opacity=0.55))
    return svg.text()


def all_map(reg):
    for k in range(PIECES):
        reg.items.append(("Sprites/Map/background_%d" % (k + 1), background_svg(k),
                          "map background %d of %d (1 = bottom); pictures stack upward and join seamlessly" % (k + 1, PIECES),
                          (W, H)))
    map_ui(reg)
    reg.items.append(("Prefabs/MapScene/Loading Image", loading_svg(),
                      "loading picture shown centred over the scene fade", (420, 420)))
    reg.items.append(("Sprites/Startup/logo", logo_svg(), "game title logo of the start-up and splash screens", (640, 320)))
    reg.items.append(("Sprites/Startup/background", startup_background_svg(), "start-up screen background", (720, 1280)))


def positions_json():
    pos = level_positions()
    levels = []
    for n, (x, y) in enumerate(pos, 1):
        piece = min(PIECES - 1, int(y // H))
        levels.append({"level": n, "x": x, "y_from_bottom": y, "background": piece + 1,
                       "y_in_background": round(H - (y - piece * H), 1)})
    doc = {"canvas_width": W, "background_height": H, "backgrounds": PIECES,
           "note": "button centres in canvas units; y_from_bottom is measured up from the bottom of background_1, "
                   "y_in_background down from the top of that picture",
           "levels": levels}
    return json.dumps(doc, indent=1) + "\n"
