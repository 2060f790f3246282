"""Turns a compact level design into the Tiled-compatible JSON level file the game reads.

A design is a picture of the board, one string per row, tokens separated by spaces:

  #        no cell                      _        pass-through cell (pieces fall through it)
  .        random cookie                b g o p r y   plain cookie of that colour
  b| b=    column, row breaker          b+ bx    bomb, X breaker (any colour letter)
  @        rainbow                      m        marshmallow
  c1..c6   chocolate of that many layers
  k        rock candy of a random colour   kb kg ...   rock candy of that colour
  G        gingerbread of a random colour  Gb Gg ...   gingerbread of that colour
  $1..$20  collectible
  -        an empty cell (filled by the first fall)

followed by overlays: w1 w2 w3 a waffle of that many layers under the piece, * a cage over it
(".w2*" is a caged random cookie on a two-layer waffle). mirrored() completes rows written as
their left half and middle column by their mirror image.

Targets are (kind, amount[, colour]) with the kinds below; an amount of "all" counts what the
picture holds (waffle layers, cages, marshmallows, chocolate layers, rock candies).
"""

import json
import re
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LEVELS = ROOT / "assets" / "Levels"

COLOURS = "bgopry"  # colour numbers 1..6
COLOUR_WORDS = ["blue", "green", "orange", "purple", "red", "yellow"]

TARGET_KINDS = {
    "score": 1, "cookie": 2, "marshmallow": 3, "waffle": 4, "collectible": 5, "stripes": 6,
    "bombs": 7, "xs": 8, "cages": 9, "rainbows": 10, "gingerbread": 11, "chocolate": 12,
    "rock": 13,
}

TOKEN = re.compile(
    r"^(?P<item>\.|-|@|m|[bgopry](?:\||=|\+|x)?|c[1-6]|k[bgopry]?|G[bgopry]?|\$(?:[1-9]|1[0-9]|20))"
    r"(?:w(?P<waffle>[123]))?(?P<cage>\*)?$")


def tileset():
    """The shared tileset (assets/Levels/tileset.tsx) as a level embeds it, and id by name."""
    root = ElementTree.parse(LEVELS / "tileset.tsx").getroot()
    tiles, ids = {}, {}
    for tile in root.findall("tile"):
        image = tile.find("image")
        tiles[tile.get("id")] = {
            "image": image.get("source"),
            "imagewidth": int(image.get("width")),
            "imageheight": int(image.get("height")),
        }
        ids[Path(image.get("source")).stem] = int(tile.get("id"))
    embedded = {
        "firstgid": 1, "name": root.get("name"), "tilewidth": int(root.get("tilewidth")),
        "tileheight": int(root.get("tileheight")), "tilecount": int(root.get("tilecount")),
        "columns": int(root.get("columns")), "margin": 0, "spacing": 0,
        "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "tiles": tiles,
    }
    return embedded, ids


def item_name(token):
    """The tile name of an item token, or None for an empty cell."""
    if token == "-":
        return None
    if token == ".":
        return "random_item"
    if token == "@":
        return "rainbow"
    if token == "m":
        return "marshmallow"
    if token[0] == "$":
        return "collectible_" + token[1:]
    if token[0] == "c":
        return "chocolate_" + token[1]
    if token[0] == "k":
        return "generic_rock_candy" if len(token) == 1 else COLOUR_WORDS[COLOURS.index(token[1])] + "_rock_candy"
    if token[0] == "G":
        return "generic_gingerbread" if len(token) == 1 else COLOUR_WORDS[COLOURS.index(token[1])] + "_gingerbread"
    word = COLOUR_WORDS[COLOURS.index(token[0])]
    suffix = {"": "", "|": "_column_breaker", "=": "_row_breaker", "+": "_bomb_breaker",
              "x": "_x_breaker"}[token[1:]]
    return word + suffix


@dataclass
class Cell:
    tile: str = "none_tile"  # none_tile, pass_through_tile, light_tile or dark_tile
    item: str = None
    waffle: int = 0
    cage: bool = False


def parse_picture(rows):
    """The picture's cells, row 0 first; raises ValueError naming the bad token."""
    grid = [row.split() for row in rows]
    width = len(grid[0])
    cells = []
    for i, tokens in enumerate(grid):
        if len(tokens) != width:
            raise ValueError(f"row {i} has {len(tokens)} cells, not {width}")
        line = []
        for j, token in enumerate(tokens):
            cell = Cell()
            if token == "#":
                pass
            elif token == "_":
                cell.tile = "pass_through_tile"
            else:
                match = TOKEN.match(token)
                if not match:
                    raise ValueError(f"row {i}, column {j}: unknown token {token!r}")
                cell.tile = "light_tile" if (i + j) % 2 == 0 else "dark_tile"
                cell.item = item_name(match["item"])
                cell.waffle = int(match["waffle"] or 0)
                cell.cage = bool(match["cage"])
            line.append(cell)
        cells.append(line)
    return cells


def mirrored(rows):
    """Rows written as their left half and middle column, completed by the mirror image."""
    out = []
    for row in rows:
        tokens = row.split()
        out.append(" ".join(tokens + tokens[-2::-1]))
    return out


def mirrored_even(rows):
    """Rows written as their left half, completed by the mirror image (even widths)."""
    return [" ".join(row.split() + row.split()[::-1]) for row in rows]


@dataclass
class Level:
    number: int
    title: str                       # what the level is about, for the level table
    rows: list                       # the picture, full rows
    targets: list                    # up to four (kind, amount[, colour])
    moves: int                       # first guess; the tuned value (tuning.json) wins
    colours: str = "bgop"            # colours in play, letters of COLOURS
    weights: dict = field(default_factory=dict)  # letter -> weight (default 10)
    text: str = ""                   # the caption shown with the targets
    cake: int = 0                    # 0: by level number
    extra: dict = field(default_factory=dict)    # more properties of the file
    stars: tuple = None              # score thresholds; None: from tuning.json or a rule

    def cells(self):
        return parse_picture(self.rows)


def count_all(kind, cells):
    flat = [c for row in cells for c in row]
    if kind == "waffle":
        return sum(c.waffle for c in flat)
    if kind == "cages":
        return sum(1 for c in flat if c.cage)
    if kind == "marshmallow":
        return sum(1 for c in flat if c.item == "marshmallow")
    if kind == "chocolate":
        return sum(int(c.item[-1]) for c in flat if c.item and c.item.startswith("chocolate_"))
    if kind == "rock":
        return sum(1 for c in flat if c.item and c.item.endswith("rock_candy"))
    raise ValueError(f"'all' has no meaning for a {kind} target")


def target_text(target, cells):
    kind, amount = target[0], target[1]
    if amount == "all":
        amount = count_all(kind, cells)
    parts = [str(TARGET_KINDS[kind]), str(amount)]
    if kind == "cookie":
        parts.append(str(COLOURS.index(target[2]) + 1))
    elif kind == "collectible":
        parts.append(str(target[2]))
    return ",".join(parts)


def bottom_markers(cells):
    """Collection at the lowest cell of every column: columns whose lowest cell is in the last
    row collect by column, the others by cell."""
    height, width = len(cells), len(cells[0])
    columns, nodes = [], []
    for j in range(width):
        rows = [i for i in range(height) if cells[i][j].tile in ("light_tile", "dark_tile")]
        if not rows:
            continue
        if rows[-1] == height - 1:
            columns.append(j)
        else:
            nodes.append(j + rows[-1] * width)
    markers = {"collectible_collect_marker": ",".join(map(str, columns))}
    if nodes:
        markers["collectible_collect_node_marker"] = ",".join(map(str, nodes))
    return markers


def level_json(level, moves, stars):
    """The level file's JSON object."""
    embedded, ids = tileset()
    cells = level.cells()
    height, width = len(cells), len(cells[0])

    def layer(index, name, value):
        data = []
        for row in cells:
            for cell in row:
                tile = value(cell)
                data.append(0 if tile is None else ids[tile] + 1)
        return {"type": "tilelayer", "id": index, "name": name, "width": width, "height": height,
                "x": 0, "y": 0, "opacity": 1, "visible": True, "data": data}

    layers = [
        layer(1, "tile_layer", lambda c: c.tile),
        layer(2, "waffle_layer", lambda c: f"waffle_{c.waffle}" if c.waffle else None),
        layer(3, "item_layer", lambda c: c.item if c.tile not in ("none_tile", "pass_through_tile") else None),
        layer(4, "cage_layer", lambda c: "cage_1" if c.cage else None),
    ]
    flags = ",".join("1" if letter in level.colours else "0" for letter in COLOURS)
    weights = ",".join(str(level.weights.get(letter, 10)) for letter in COLOURS)
    if len(level.targets) > 4:
        raise ValueError(f"level {level.number}: more than four targets")
    properties = {}
    for k in range(4):
        properties[f"target_{k + 1}"] = (target_text(level.targets[k], cells)
                                         if k < len(level.targets) else "0,0")
    properties.update({
        "cookies": flags,
        "cookies_weight": weights,
        "moves": moves,
        "score_1_star": stars[0],
        "score_2_star": stars[1],
        "score_3_star": stars[2],
        "cake": level.cake or (level.number - 1) % 10 + 1,
        "target_text": level.text or level.title,
    })
    for name, value in level.extra.items():
        if name == "collect_at_bottom":
            properties.update(bottom_markers(cells))
            continue
        properties[name] = value
    types = {name: "int" if isinstance(value, int) else "string" for name, value in properties.items()}
    return {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": width, "height": height, "tilewidth": 100,
        "tileheight": 100, "infinite": False, "nextlayerid": 5, "nextobjectid": 1,
        "tilesets": [embedded], "layers": layers, "properties": properties,
        "propertytypes": types,
    }


def level_text(level, moves, stars):
    """The file's text, as written to assets/Levels/<n>.json (the layout Tiled 1.8 saves)."""
    return json.dumps(level_json(level, moves, stars), indent=1) + "\n"


def mechanics(level):
    """A short list of what the level uses, for the level table."""
    cells = level.cells()
    flat = [c for row in cells for c in row]
    found = []
    if any(c.tile == "none_tile" for c in flat):
        found.append("holes")
    if any(c.tile == "pass_through_tile" for c in flat):
        found.append("pass-through")
    names = {c.item for c in flat if c.item}
    if any(c.waffle for c in flat):
        found.append("waffles")
    if any(c.cage for c in flat):
        found.append("cages")
    for label, test in (("marshmallows", lambda n: n == "marshmallow"),
                        ("chocolate", lambda n: n.startswith("chocolate")),
                        ("rock candy", lambda n: n.endswith("rock_candy")),
                        ("gingerbread", lambda n: n.endswith("gingerbread")),
                        ("collectibles", lambda n: n.startswith("collectible")),
                        ("rainbow", lambda n: n == "rainbow"),
                        ("breakers", lambda n: n.endswith("breaker"))):
        if any(test(n) for n in names):
            found.append(label)
    kinds = []
    for target in level.targets:
        kinds.append({"cookie": f"{COLOUR_WORDS[COLOURS.index(target[2])]} cookies"
                      if target[0] == "cookie" else None}.get(target[0]) or target[0])
    return found, kinds
