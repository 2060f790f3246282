"""Board outlines and stamps for the level designs: x a cell, # no cell, _ pass-through."""

SHAPES = {
    "square7": ["x x x x x x x"] * 7,
    "square8": ["x x x x x x x x"] * 8,
    "square9": ["x x x x x x x x x"] * 9,
    "wide9x8": ["x x x x x x x x x"] * 8,
    "tall8x9": ["x x x x x x x x"] * 9,
    "narrow7x9": ["x x x x x x x"] * 9,
    "corners9": ["# x x x x x x x #"] + ["x x x x x x x x x"] * 7 + ["# x x x x x x x #"],
    "octagon9": ["# # x x x x x # #", "# x x x x x x x #"] + ["x x x x x x x x x"] * 5
    + ["# x x x x x x x #", "# # x x x x x # #"],
    "diamond7": ["# # # x # # #", "# # x x x # #", "# x x x x x #", "x x x x x x x",
                 "# x x x x x #", "# # x x x # #", "# # # x # # #"],
    "diamond9": ["# # # x x x # # #", "# # x x x x x # #", "# x x x x x x x #"]
    + ["x x x x x x x x x"] * 3 + ["# x x x x x x x #", "# # x x x x x # #", "# # # x x x # # #"],
    "donut9": ["x x x x x x x x x"] * 3 + ["x x x # # # x x x"] * 3 + ["x x x x x x x x x"] * 3,
    "cross9": ["# # x x x x x # #"] * 2 + ["x x x x x x x x x"] * 5 + ["# # x x x x x # #"] * 2,
    "hourglass9": ["x x x x x x x x x", "x x x x x x x x x", "# x x x x x x x #",
                   "# # x x x x x # #", "# # x x x x x # #", "# # x x x x x # #",
                   "# x x x x x x x #", "x x x x x x x x x", "x x x x x x x x x"],
    "heart9": ["# x x x # x x x #", "x x x x x x x x x", "x x x x x x x x x",
               "x x x x x x x x x", "x x x x x x x x x", "# x x x x x x x #",
               "# # x x x x x # #", "# # # x x x # # #", "# # # # x # # # #"],
    "towers9": ["x x x x # x x x x"] * 9,
    "frame9": ["x x x x x x x x x"] * 2 + ["x x # # # # # x x"] * 5 + ["x x x x x x x x x"] * 2,
    "arrow9": ["# # x x x x x # #"] * 5 + ["x x x x x x x x x", "# x x x x x x x #",
                                            "# # x x x x x # #", "# # # x x x # # #"],
    "castle9": ["x # x # x # x # x"] + ["x x x x x x x x x"] * 8,
    "funnel9": ["x x x x x x x x x"] * 5 + ["# x x x x x x x #", "# # x x x x x # #",
                                            "# # # x x x # # #"],
    "passrow9": ["x x x x x x x x x"] * 4 + ["_ _ _ _ _ _ _ _ _"] + ["x x x x x x x x x"] * 4,
    "passcols9": ["x x _ x x x _ x x"] * 9,
    "ladder9": ["x x x x x x x x x"] * 2 + ["_ _ _ x x x _ _ _"] + ["x x x x x x x x x"] * 2
    + ["x x x _ _ _ x x x"] + ["x x x x x x x x x"] * 3,
    "zigzag9": ["x x x x x x # # #", "x x x x x x # # #", "x x x x x x x x x",
                "x x x x x x x x x", "# # # x x x x x x", "# # # x x x x x x",
                "x x x x x x x x x", "x x x x x x x x x", "x x x x x x # # #"],
    "bridge9": ["x x x # # # x x x"] * 3 + ["x x x x x x x x x"] * 3 + ["x x x _ _ _ x x x"]
    + ["x x x x x x x x x"] * 2,
    "stairs9": ["x # # # # # # # #", "x x # # # # # # #", "x x x # # # # # x",
                "x x x x # # # x x", "x x x x x # x x x", "x x x x x x x x x",
                "x x x x x x x x x", "x x x x x x x x x", "x x x x x x x x x"],
    "plus8": ["# # x x x x # #"] * 2 + ["x x x x x x x x"] * 4 + ["# # x x x x # #"] * 2,
    "corners8": ["# x x x x x x #"] + ["x x x x x x x x"] * 6 + ["# x x x x x x #"],
}


def rows_of(shape):
    """The shape as rows of tokens: . for a random cookie, # and _ as they are."""
    return [" ".join("." if t == "x" else t for t in row.split()) for row in SHAPES[shape]]


def merge(base, stamp):
    """One cell of a stamp over a cell of the picture: w1-w3 and * add to the cell, any other
    token replaces its piece (keeping its waffle and cage), and . keeps the cell."""
    if stamp == "." or (stamp in ("#", "_") and stamp == base):
        return base
    if base in ("#", "_") or stamp in ("#", "_"):
        raise ValueError(f"stamp {stamp!r} on a cell that is {base!r}")
    piece, waffle, cage = split(base)
    stamp_piece, stamp_waffle, stamp_cage = split(stamp)
    return (stamp_piece or piece) + (stamp_waffle or waffle) + (stamp_cage or cage)


def split(token):
    """A cell token's piece, waffle (w1-w3) and cage (*) parts; each may be empty."""
    cage = "*" if token.endswith("*") else ""
    token = token.rstrip("*")
    waffle = ""
    if len(token) >= 2 and token[-2] == "w" and token[-1] in "123":
        waffle, token = token[-2:], token[:-2]
    return token, waffle, cage


def picture(shape, *stamps):
    """The shape's rows with the stamps (pictures of the same size) laid over in order."""
    rows = [row.split() for row in rows_of(shape)]
    for stamp in stamps:
        lines = [line.split() for line in stamp]
        if len(lines) != len(rows) or any(len(a) != len(b) for a, b in zip(lines, rows)):
            raise ValueError(f"a stamp of {shape} has another size")
        rows = [[merge(b, s) for b, s in zip(brow, srow)] for brow, srow in zip(rows, lines)]
    return [" ".join(row) for row in rows]


def cells(shape, positions, token):
    """A stamp for the shape with token at the (row, column) positions."""
    rows = [["."] * len(row.split()) for row in SHAPES[shape]]
    for i, j in positions:
        rows[i][j] = token
    return [" ".join(row) for row in rows]


def mirror(rows):
    """Rows given as left half and middle column, completed by their mirror image."""
    return [" ".join(row.split() + row.split()[-2::-1]) for row in rows]


def mirror_even(rows):
    """Rows given as their left half, completed by their mirror image."""
    return [" ".join(row.split() + row.split()[::-1]) for row in rows]
