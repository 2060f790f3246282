"""Board background: light, dark and none tiles, the 36 border pieces and the cell mask.

Every board sprite uses the piece scale: 100 viewBox units = one cell (0.96 world units), drawn
centred on its object. Border pieces are centred on the border position, 0.55 world units from the
tile centre, so their 130-unit box reaches past the tile corner for the convex corners.
"""

import math

from svgkit import Svg, poly, rect

CELL = 100.0
EDGE = 57.3  # tile edge, measured from the border box's top (border centre at 50, tile centre at 107.3)
THICK = 14.6  # border band from the tile edge outward; 0.55 - 0.48 world units * 2, rounded to the box
OUT = EDGE - THICK

RIM = "#6b3418"
STOPS = [(0.0, "#5c2f17"), (0.16, "#8a4f2c"), (0.3, "#fff8ee"), (0.72, "#fbe6cc"), (1.0, "#d9ab80")]


def light_tile_svg():
    svg = Svg(100, 100)
    g = svg.radial([(0, "#fdf7ff"), (0.8, "#f3e6fb"), (1, "#e9d6f5")], cx=0.5, cy=0.45, r=0.75)
    svg.add(rect(0, 0, 100, 100, fill=g))
    svg.add(rect(0.75, 0.75, 98.5, 98.5, stroke="#ffffff", sw=1.5, opacity=0.6))
    return svg.text()


def dark_tile_svg():
    svg = Svg(100, 100)
    g = svg.radial([(0, "#eadbf7"), (0.8, "#dcc6ee"), (1, "#d0b8e6")], cx=0.5, cy=0.45, r=0.75)
    svg.add(rect(0, 0, 100, 100, fill=g))
    svg.add(rect(0.75, 0.75, 98.5, 98.5, stroke="#ffffff", sw=1.5, opacity=0.35))
    return svg.text()


def none_tile_svg():
    # Cells outside the board and pass-through holes show the background: nothing is drawn.
    svg = Svg(100, 100)
    svg.add(rect(0, 0, 100, 100, fill="#000000", fill_opacity=0.0))
    return svg.text()


def mask_svg():
    # Stencil of one cell: pieces are only visible where a mask lies (hides pieces entering from above).
    svg = Svg(100, 100)
    svg.add(rect(0, 0, 100, 100, fill="#ffffff"))
    return svg.text()


# Maps from the top border's frame to each side's frame (see module doc).
SIDE_MAPS = {
    "top": lambda x, y: (x, y),
    "bottom": lambda x, y: (x, 100 - y),
    "left": lambda x, y: (y, x),
    "right": lambda x, y: (100 - y, x),
}


def _map(points, m):
    return [m(x, y) for x, y in points]


def border_svg(side, first, second):
    """first: 'bevel' | 'straight' | 'corner' for the left (top/bottom) or top (left/right) end;
    second: the same for the other end."""
    m = SIDE_MAPS[side]
    svg = Svg(130, 130, vb=(-15, -15, 130, 130))
    # Band between the ends, with mitred cuts for bevels.
    def end_x(kind, left):
        if kind == "straight":
            return (0.0, 0.0) if left else (100.0, 100.0)
        if kind == "bevel":
            # (inner x, outer x): mitre from the tile corner to the diagonal neighbour's outer edge.
            return (0.0, THICK) if left else (100.0, 100.0 - THICK)
        return (0.0, 0.0) if left else (100.0, 100.0)  # corners add a rounded cap below

    li, lo = end_x(first, True)
    ri, ro = end_x(second, False)
    band = [(li, EDGE), (lo, OUT), (ro, OUT), (ri, EDGE)]
    g1 = m(50, OUT)
    g2 = m(50, EDGE)
    grad = svg.linear(STOPS, g1[0], g1[1], g2[0], g2[1], units="userSpaceOnUse")
    svg.add(poly(_map(band, m), fill=grad))
    # Convex corner caps: a quarter disc around the tile corner, shaded the same way.
    for kind, cx, sgn in ((first, 0.0, -1), (second, 100.0, 1)):
        if kind != "corner":
            continue
        c = m(cx, EDGE)
        rg = svg.radial(list(reversed([(1 - o, col) for o, col in STOPS])), c[0], c[1], THICK,
                        units="userSpaceOnUse")
        # Quarter from straight out to sideways, away from the tile.
        pts = [(cx, EDGE)] + [(cx + sgn * THICK * math.sin(math.pi / 2 * k / 12),
                                EDGE - THICK * math.cos(math.pi / 2 * k / 12)) for k in range(13)]
        svg.add(poly(_map(pts, m), fill=rg))
    # A soft shadow falls from the frosting onto the tile.
    sh = [(li, EDGE), (ri, EDGE), (ri - (2.5 if second == "bevel" else 0), EDGE + 2.5),
          (li + (2.5 if first == "bevel" else 0), EDGE + 2.5)]
    svg.add(poly(_map(sh, m), fill="#6b3418", opacity=0.18))
    return svg.text()


BORDER_PARTS = {
    "top": (("left_bevel_", "top_", "left_corner_"), ("right_bevel", "top", "right_corner")),
    "bottom": (("left_bevel_", "bottom_", "left_corner_"), ("right_bevel", "bottom", "right_corner")),
    "left": (("top_bevel_", "left_", "top_corner_"), ("bottom_bevel", "left", "bottom_corner")),
    "right": (("top_bevel_", "right_", "top_corner_"), ("bottom_bevel", "right", "bottom_corner")),
}
KINDS = ("bevel", "straight", "corner")
FOLDERS = {"top": "Top", "bottom": "Bottom", "left": "Left", "right": "Right"}


def all_borders():
    """Yields (resource path, svg text) for the nine border pieces of each side."""
    for side in ("top", "bottom", "left", "right"):
        firsts, seconds = BORDER_PARTS[side]
        for a, ka in zip(firsts, KINDS):
            for b, kb in zip(seconds, KINDS):
                name = side + "_" + a + b
                yield "Prefabs/PlayScene/TileLayer/%s/%s" % (FOLDERS[side], name), border_svg(side, ka, kb)
