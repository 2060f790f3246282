"""Frame animations of the explosions, stripes and markers.

Each effect is a folder of frames (frame_00.svg ...). Board effects use the piece scale (100 viewBox
units = one cell, 0.96 world units) and are centred on the object; UI effects are drawn in canvas
pixels (720-wide canvas). Every frame keeps a little ink so that a frame never renders empty.
"""

import math
import random

from svgkit import (COLOURS, PALETTE, WHITE, GOLD, Svg, band, circle, ellipse, poly, polyline, ring_points,
                    rounded_polygon, rounded_rect_points, star_vertices, transform, f)
import pieces

WORDS = {"blue": "Blue", "green": "Green", "orange": "Orange", "purple": "Purple", "red": "Red", "yellow": "Yellow"}


def ease_out(t):
    return 1 - (1 - t) ** 3


def sparkle(cx, cy, r, rot=0.0):
    return transform(star_vertices(cx, cy, r, r * 0.28, 4), 1, cx=cx, cy=cy, rot=rot)


class Effect:
    def __init__(self, path, frames, duration, size, space="board", loop=False, note=""):
        self.path = path
        self.frames = frames
        self.duration = duration
        self.size = size  # viewBox (w, h)
        self.space = space
        self.loop = loop
        self.note = note
        self.draw = None

    def manifest(self):
        w, h = self.size
        if self.space == "board":
            world = [round(w / 100 * 0.96, 4), round(h / 100 * 0.96, 4)]
            return {"frames": self.frames, "duration": self.duration, "loop": self.loop, "space": "board",
                    "world_size": world, "note": self.note}
        return {"frames": self.frames, "duration": self.duration, "loop": self.loop, "space": "ui",
                "canvas_size": [w, h], "note": self.note}


def _frame_svg(e, k):
    w, h = e.size
    svg = Svg(w, h)
    t = k / (e.frames - 1) if e.frames > 1 else 0.0
    e.draw(svg, t, k)
    return svg.text()


def cookie_explosion(colour):
    pal = PALETTE[colour]
    shape = pieces.SHAPES[colour]()
    rng = random.Random("crumbs-" + colour)
    crumbs = [(rng.uniform(0, 2 * math.pi), rng.uniform(45, 80), rng.uniform(0.17, 0.27), rng.uniform(-3, 3))
              for _ in range(9)]
    e = Effect("Effects/Cookie Explosion (%s)" % WORDS[colour], 8, 0.4, (200, 200),
               note="crumbs of the piece's shape fly out of a colour ring")

    def draw(svg, t, k):
        c = 100
        ring_r = 20 + 60 * ease_out(t)
        svg.add(circle(c, c, ring_r, stroke=pal[1], sw=10 * (1 - t) + 1, opacity=0.9 * (1 - t) + 0.08))
        if t < 0.5:
            g = svg.radial([(0, WHITE, 0.95), (0.5, pal[0], 0.7), (1, pal[1], 0.0)])
            svg.add(circle(c, c, 30 + 30 * t, fill=g, opacity=1 - 2 * t))
        for a, dist, sc, spin in crumbs:
            d = dist * ease_out(t)
            x = c + d * math.cos(a)
            y = c + d * math.sin(a) + 30 * t * t
            piece = transform(shape, sc * (1 - 0.4 * t), cx=50, cy=50, dx=x - 50, dy=y - 50, rot=spin * t)
            grad = svg.linear([(0, pal[0]), (1, pal[2])])
            svg.add(poly(piece, fill=grad, stroke=pal[3], sw=1, opacity=max(0.1, 1 - t * t)))
        for m in range(4):
            a = m * math.pi / 2 + 0.6
            d = 30 + 45 * ease_out(t)
            svg.add(poly(sparkle(c + d * math.cos(a), c + d * math.sin(a), 9 * (1 - t) + 2, t * 2), fill=WHITE,
                         opacity=max(0.1, 1 - t)))

    e.draw = draw
    return e


def bomb_explosion(colour):
    pal = PALETTE[colour]
    rng = random.Random("bomb-" + colour)
    sparks = [(2 * math.pi * k / 14 + rng.uniform(-0.15, 0.15), rng.uniform(100, 140)) for k in range(14)]
    puffs = [(2 * math.pi * k / 8 + rng.uniform(-0.3, 0.3), rng.uniform(70, 110), rng.uniform(14, 22)) for k in range(8)]
    e = Effect("Effects/Explosion (%s)" % WORDS[colour], 10, 0.5, (300, 300),
               note="bomb blast over the 3 x 3 square: flash, shock ring, sparks and sugar smoke")

    def draw(svg, t, k):
        c = 150
        if t < 0.6:
            g = svg.radial([(0, WHITE), (0.35, pal[0], 0.95), (0.75, pal[1], 0.7), (1, pal[2], 0.0)])
            svg.add(circle(c, c, 40 + 110 * ease_out(t / 0.6), fill=g, opacity=1 - t / 0.6 * 0.85))
        svg.add(circle(c, c, 30 + 115 * ease_out(t), stroke=WHITE, sw=14 * (1 - t) + 1, opacity=0.9 * (1 - t) + 0.08))
        svg.add(circle(c, c, 20 + 105 * ease_out(t), stroke=pal[1], sw=8 * (1 - t) + 1, opacity=0.9 * (1 - t) + 0.05))
        for a, dist in sparks:
            d0 = 30 + dist * ease_out(t) * 0.6
            d1 = 30 + dist * ease_out(t)
            seg = [(c + d0 * math.cos(a), c + d0 * math.sin(a)), (c + d1 * math.cos(a), c + d1 * math.sin(a))]
            svg.add(polyline(seg, stroke=GOLD[2], sw=9 * (1 - t) + 2, cap="round", opacity=max(0.1, 1 - t)))
            svg.add(polyline(seg, stroke=GOLD[0], sw=4 * (1 - t) + 1, cap="round", opacity=max(0.1, 1 - t)))
        for a, dist, r in puffs:
            d = dist * ease_out(t)
            pg = svg.radial([(0, WHITE), (0.6, pal[0]), (1, pal[1])], cx=0.4, cy=0.35, r=0.7)
            svg.add(circle(c + d * math.cos(a), c + d * math.sin(a), r * (0.6 + 0.8 * t), fill=pg,
                           opacity=max(0.08, 0.9 * (1 - t))))

    e.draw = draw
    return e


def striped_effect(colour):
    pal = PALETTE[colour]
    e = Effect("Effects/Striped (%s)" % WORDS[colour], 8, 0.4, (200, 200),
               note="flash where a striped piece goes off: glow, candy cross and sparkles")

    def draw(svg, t, k):
        c = 100
        g = svg.radial([(0, WHITE), (0.4, pal[0], 0.9), (1, pal[1], 0.0)])
        svg.add(circle(c, c, 30 + 60 * ease_out(t), fill=g, opacity=max(0.08, 1 - t)))
        for ang in (0, math.pi / 2):
            ln = 60 + 130 * ease_out(t)
            b = band(c, c, 22 * (1 - t) + 3, ln, ang)
            svg.add(poly(b, fill=WHITE, opacity=max(0.08, 0.9 * (1 - t))))
            b2 = band(c, c, 10 * (1 - t) + 2, ln * 0.9, ang)
            svg.add(poly(b2, fill=pal[1], opacity=max(0.08, 0.9 * (1 - t))))
        for m in range(6):
            a = m * math.pi / 3 + 0.3
            d = 20 + 60 * ease_out(t)
            svg.add(poly(sparkle(c + d * math.cos(a), c + d * math.sin(a), 10 * (1 - t) + 2, t), fill=WHITE,
                         opacity=max(0.1, 1 - t)))

    e.draw = draw
    return e


def stripe_anim(colour, big):
    pal = PALETTE[colour]
    n = 3 if big else 1
    name = ("StripeAnim/BigStripeAnim%d" if big else "StripeAnim/StripeAnim%d") % (COLOURS.index(colour) + 1)
    e = Effect(name, 10, 0.5, (100 * n, 2000),
               note=("three-column" if big else "one-column") +
               " beam shooting both ways from the piece, with candy heads; rotated 90 degrees for rows")

    def draw(svg, t, k):
        c = 1000
        half = 40 + 960 * ease_out(min(1.0, t / 0.7))
        fade = 1.0 if t < 0.6 else max(0.08, 1 - (t - 0.6) / 0.4)
        w = 100 * n
        cx = w / 2
        bw = (70 * n if big else 60) * (1 - 0.5 * t)
        g = svg.linear([(0, pal[1], 0.0), (0.3, pal[1], 0.85), (0.5, WHITE), (0.7, pal[1], 0.85), (1, pal[1], 0.0)],
                       cx - bw / 2, 0, cx + bw / 2, 0, units="userSpaceOnUse")
        svg.add(poly(rounded_rect_points(cx - bw / 2, c - half, bw, 2 * half, bw / 2, 6), fill=g, opacity=fade))
        core = bw * 0.25
        svg.add(poly(rounded_rect_points(cx - core / 2, c - half, core, 2 * half, core / 2, 4), fill=WHITE,
                     opacity=fade))
        # Candy heads at both ends of the beam.
        for sgn in (-1, 1):
            hy = c + sgn * half
            for j in range(n):
                hx = 50 + 100 * j
                head = transform(pieces.SHAPES[colour](), 0.55, cx=50, cy=50, dx=hx - 50, dy=hy - 50,
                                 rot=sgn * t * 6)
                hg = svg.radial([(0, pal[0]), (0.6, pal[1]), (1, pal[2])])
                svg.add(poly(head, fill=hg, stroke=pal[3], sw=2, opacity=fade))
                svg.add(poly(sparkle(hx, hy - sgn * 40, 16, t * 3), fill=WHITE, opacity=fade * 0.9))

    e.draw = draw
    return e


def rainbow_effect():
    e = Effect("Effects/Rainbow", 12, 0.6, (300, 300),
               note="rainbow burst: six colour rings and stars spinning outward")
    cols = [PALETTE[c][1] for c in COLOURS]

    def draw(svg, t, k):
        c = 150
        g = svg.radial([(0, WHITE), (0.5, "#fff2ff", 0.8), (1, "#ffffff", 0.0)])
        svg.add(circle(c, c, 40 + 80 * ease_out(t), fill=g, opacity=max(0.1, 1 - t)))
        for m, col in enumerate(cols):
            r = 20 + (120 - m * 10) * ease_out(max(0.0, min(1.0, t * 1.2 - m * 0.03)))
            svg.add(circle(c, c, r, stroke=col, sw=7 * (1 - t) + 1.5, opacity=max(0.08, 0.95 * (1 - t))))
        for m in range(12):
            a = m * math.pi / 6 + t * 2.5
            d = 30 + 110 * ease_out(t)
            col = cols[m % 6]
            st = rounded_polygon(star_vertices(c + d * math.cos(a), c + d * math.sin(a), 12 * (1 - t) + 4,
                                               (12 * (1 - t) + 4) * 0.45, 5, start=a), 1, 2)
            svg.add(poly(st, fill=col, stroke=WHITE, sw=1.5, opacity=max(0.1, 1 - t * t)))

    e.draw = draw
    return e


def moves_ring():
    e = Effect("Effects/Moves Ring", 8, 0.4, (160, 160), space="ui",
               note="golden ring pulse around the moves counter")

    def draw(svg, t, k):
        c = 80
        svg.add(circle(c, c, 30 + 45 * ease_out(t), stroke=GOLD[1], sw=12 * (1 - t) + 1.5,
                       opacity=max(0.08, 1 - t)))
        svg.add(circle(c, c, 26 + 40 * ease_out(t), stroke=WHITE, sw=4 * (1 - t) + 1, opacity=max(0.08, 1 - t)))
        for m in range(8):
            a = m * math.pi / 4
            d = 34 + 40 * ease_out(t)
            svg.add(poly(sparkle(c + d * math.cos(a), c + d * math.sin(a), 8 * (1 - t) + 2, t), fill=GOLD[0],
                         opacity=max(0.1, 1 - t)))

    e.draw = draw
    return e


def marshmallow_explosion():
    rng = random.Random("puffs")
    puffs = [(rng.uniform(0, 2 * math.pi), rng.uniform(35, 75), rng.uniform(12, 20)) for _ in range(9)]
    e = Effect("Effects/Marshmallow Explosion", 8, 0.45, (200, 200), note="soft pink-white puffs")

    def draw(svg, t, k):
        c = 100
        for a, dist, r in puffs:
            d = dist * ease_out(t)
            g = svg.radial([(0, WHITE), (0.7, "#ffe6f1"), (1, "#ff9cc8")], cx=0.4, cy=0.35, r=0.7)
            svg.add(circle(c + d * math.cos(a), c + d * math.sin(a) + 10 * t * t, r * (1 - 0.5 * t), fill=g,
                           stroke="#e8a0c0", sw=1.2, opacity=max(0.1, 1 - t * t)))
        svg.add(circle(c, c, 25 + 50 * ease_out(t), stroke=WHITE, sw=8 * (1 - t) + 1, opacity=max(0.08, 1 - t)))

    e.draw = draw
    return e


def chocolate_explosion():
    rng = random.Random("chunks")
    chunks = [(rng.uniform(0, 2 * math.pi), rng.uniform(45, 85), rng.uniform(8, 14), rng.uniform(-4, 4))
              for _ in range(10)]
    e = Effect("Effects/Chocolate Explosion", 8, 0.45, (200, 200), note="chocolate chunks and cocoa dust")

    def draw(svg, t, k):
        c = 100
        svg.add(circle(c, c, 20 + 55 * ease_out(t), fill="#8a4f2c", opacity=max(0.06, 0.5 * (1 - t))))
        for a, dist, s, spin in chunks:
            d = dist * ease_out(t)
            x = c + d * math.cos(a)
            y = c + d * math.sin(a) + 35 * t * t
            pts = transform([(x - s, y - s * 0.8), (x + s, y - s * 0.6), (x + s * 0.8, y + s * 0.8), (x - s * 0.9, y + s * 0.6)],
                            1, cx=x, cy=y, rot=spin * t)
            g = svg.linear([(0, "#a8653a"), (1, "#4e2612")])
            svg.add(poly(pts, fill=g, stroke="#2e1207", sw=1.2, opacity=max(0.1, 1 - t * t)))

    e.draw = draw
    return e


def booster_active():
    e = Effect("Effects/Booster Active", 8, 0.8, (100, 100), loop=True,
               note="pulsing golden frame on the cell chosen first by the oven booster")

    def draw(svg, t, k):
        p = 0.5 - 0.5 * math.cos(2 * math.pi * k / 8)
        inset = 3 + 3 * p
        svg.add(poly(rounded_rect_points(inset, inset, 100 - 2 * inset, 100 - 2 * inset, 14, 6), fill=GOLD[0],
                     fill_opacity=0.12 + 0.15 * p, stroke=GOLD[2], sw=5))
        svg.add(poly(rounded_rect_points(inset + 3, inset + 3, 94 - 2 * inset, 94 - 2 * inset, 11, 6), stroke=WHITE,
                     sw=2, opacity=0.6 + 0.4 * p))
        for cx, cy in ((10, 10), (90, 10), (10, 90), (90, 90)):
            svg.add(poly(sparkle(cx, cy, 6 + 5 * p, k * 0.4), fill=WHITE, stroke=GOLD[2], sw=1))

    e.draw = draw
    return e


def star_explode():
    rng = random.Random("stars")
    bits = [(2 * math.pi * m / 10 + rng.uniform(-0.2, 0.2), rng.uniform(70, 105), rng.uniform(7, 12)) for m in range(10)]
    e = Effect("Effects/StarExplode", 10, 0.6, (240, 240), space="ui",
               note="golden star burst behind a star on the win popup")

    def draw(svg, t, k):
        c = 120
        g = svg.radial([(0, WHITE), (0.4, GOLD[0], 0.9), (1, GOLD[1], 0.0)])
        svg.add(circle(c, c, 40 + 70 * ease_out(t), fill=g, opacity=max(0.08, 1 - t)))
        for m in range(12):
            a = m * math.pi / 6 + t * 0.6
            r0 = 30 + 40 * ease_out(t)
            r1 = r0 + 30 * (1 - t) + 6
            svg.add(polyline([(c + r0 * math.cos(a), c + r0 * math.sin(a)), (c + r1 * math.cos(a), c + r1 * math.sin(a))],
                             stroke=GOLD[0], sw=4, cap="round", opacity=max(0.1, 1 - t)))
        for a, dist, r in bits:
            d = dist * ease_out(t)
            st = rounded_polygon(star_vertices(c + d * math.cos(a), c + d * math.sin(a), r, r * 0.45, 5, start=a), 1, 2)
            svg.add(poly(st, fill=GOLD[1], stroke=GOLD[3], sw=1.2, opacity=max(0.1, 1 - t * t)))

    e.draw = draw
    return e


def all_effects():
    out = []
    for c in COLOURS:
        out.append(cookie_explosion(c))
    for c in COLOURS:
        out.append(bomb_explosion(c))
    for c in COLOURS:
        out.append(striped_effect(c))
    for c in COLOURS:
        out.append(stripe_anim(c, big=False))
    for c in COLOURS:
        out.append(stripe_anim(c, big=True))
    out += [rainbow_effect(), moves_ring(), marshmallow_explosion(), chocolate_explosion(), booster_active(),
            star_explode()]
    return out


def frames(e):
    """Yields (resource path of the frame, svg text)."""
    for k in range(e.frames):
        yield "%s/frame_%02d" % (e.path, k), _frame_svg(e, k)
