"""The studio's own logo screen: the Orvex emblem (a wrapped sweet inside a candy ring) with its
lettering, and the plain backdrop it sits on. Drawn in the game's cartoon style: dark outlines,
gradient fills and a white rim light."""

import math

from svgkit import PALETTE, PINK, GOLD, WHITE, Svg, circle, ellipse, poly, polyline, raw_path, ring_points
import ui


def emblem(svg, cx, cy, r):
    """A striped candy ring around a wrapped sweet."""
    svg.add(circle(cx + 6, cy + 10, r + 14, fill="#2a0a20", opacity=0.22))
    svg.add(circle(cx, cy, r + 12, fill="#7a2746"))
    colours = ("red", "orange", "yellow", "green", "blue", "purple")
    n = 24
    for k in range(n):
        a0 = -math.pi / 2 + k * 2 * math.pi / n
        a1 = a0 + 2 * math.pi / n
        outer = [(cx + r * math.cos(a0 + (a1 - a0) * t / 6), cy + r * math.sin(a0 + (a1 - a0) * t / 6)) for t in range(7)]
        inner = [(cx + r * 0.72 * math.cos(a1 - (a1 - a0) * t / 6), cy + r * 0.72 * math.sin(a1 - (a1 - a0) * t / 6))
                 for t in range(7)]
        fill = WHITE if k % 2 else PALETTE[colours[(k // 2) % 6]][1]
        svg.add(poly(outer + inner, fill=fill))
    svg.add(poly(ring_points(cx, cy, r * 0.72), fill="#7a2746"))
    g = svg.radial([(0, "#fff8fc"), (0.7, PINK[0]), (1, PINK[1])], fx=0.35, fy=0.3)
    svg.add(poly(ring_points(cx, cy, r * 0.66), fill=g))
    # The wrapped sweet: two twisted ends and a round middle.
    s = r * 0.34
    for side in (-1, 1):
        x0 = cx + side * s * 0.8
        tip = [(x0, cy), (x0 + side * s * 1.05, cy - s * 0.75), (x0 + side * s * 0.85, cy),
               (x0 + side * s * 1.05, cy + s * 0.75)]
        svg.add(poly(tip, fill=GOLD[1], stroke="#7a2a0a", sw=5))
    body = svg.radial([(0, GOLD[0]), (0.55, GOLD[1]), (1, GOLD[2])], fx=0.35, fy=0.3)
    svg.add(circle(cx, cy, s, fill=body, stroke="#7a2a0a", sw=6))
    swirl = []
    for k in range(40):
        t = k / 39
        a = t * 3.2 * math.pi
        swirl.append((cx + s * 0.75 * t * math.cos(a), cy + s * 0.75 * t * math.sin(a)))
    svg.add(polyline(swirl, stroke="#f07a00", sw=6, cap="round", opacity=0.8))
    svg.add(ellipse(cx - s * 0.38, cy - s * 0.45, s * 0.3, s * 0.16, fill=WHITE, opacity=0.7))
    svg.add(ellipse(cx - r * 0.3, cy - r * 0.42, r * 0.16, r * 0.07, fill=WHITE, opacity=0.5))


def studio_logo_svg():
    svg = Svg(560, 560)
    emblem(svg, 280, 215, 175)
    ui.lettering(svg, "ORVEX", 280, 480, 110, fill_pal=PINK, outline="#7a2746")
    ui.lettering(svg, "GAMES", 280, 540, 44, fill_pal=GOLD, outline="#7a2a0a")
    return svg.text()


def studio_background_svg():
    svg = Svg(720, 1280)
    g = svg.linear([(0, "#fff4fa"), (0.6, "#ffe1ee"), (1, "#ffc7df")])
    svg.add(raw_path("M0 0 H720 V1280 H0 Z", fill=g))
    glow = svg.radial([(0, "#ffffff"), (1, "#ffffff")], units="objectBoundingBox")
    svg.add(circle(360, 600, 420, fill=glow, opacity=0.45))
    for k in range(14):
        a = k * 2 * math.pi / 14
        x, y = 360 + 560 * math.cos(a), 600 + 560 * math.sin(a)
        svg.add(circle(x, y, 36 + 8 * (k % 3), fill=PINK[1], opacity=0.18))
    return svg.text()


def all_studio(reg):
    reg.items.append(("Sprites/Startup/studio_logo", studio_logo_svg(), "the studio's logo on the first screen", (560, 560)))
    reg.items.append(("Sprites/Startup/studio_background", studio_background_svg(), "backdrop of the studio's logo screen",
                      (720, 1280)))
