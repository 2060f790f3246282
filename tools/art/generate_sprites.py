#!/usr/bin/env python3
"""Writes every SVG sprite of Sugarfall under assets/ (deterministic: same input, same bytes).

Usage: tools/art/generate_sprites.py [--assets DIR]
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import board  # noqa: E402
import collectibles  # noqa: E402
import effects  # noqa: E402
import pieces  # noqa: E402
import ui  # noqa: E402
from svgkit import COLOURS  # noqa: E402


class Writer:
    def __init__(self, root):
        self.root = root
        self.written = []

    def put(self, resource_path, text):
        """Writes assets/<resource_path>.svg (resource_path may contain spaces and brackets)."""
        path = os.path.join(self.root, resource_path + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        data = text.encode("utf-8")
        old = None
        if os.path.exists(path):
            with open(path, "rb") as fh:
                old = fh.read()
        if old != data:
            with open(path, "wb") as fh:
                fh.write(data)
        self.written.append(resource_path)

    def put_text(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(text)


def board_pieces(w):
    for c in COLOURS:
        base = "Prefabs/Cookies/" + c
        w.put(base, pieces.cookie_svg(c))
        w.put(base + "_column_breaker", pieces.striped_svg(c, vertical=True))
        w.put(base + "_row_breaker", pieces.striped_svg(c, vertical=False))
        w.put(base + "_bomb_breaker", pieces.bomb_svg(c))
        w.put(base + "_x_breaker", pieces.x_svg(c))
    w.put("Prefabs/Cookies/rainbow", pieces.rainbow_svg())
    w.put("Prefabs/Items/marshmallow", pieces.marshmallow_svg())
    for n, c in enumerate(COLOURS, 1):
        w.put("Prefabs/Items/gingerbread_%d" % n, pieces.gingerbread_coloured_svg(c))
        w.put("Prefabs/Items/rock_candy_%d" % n, pieces.rock_candy_svg(c))
    w.put("Prefabs/Items/gingerbread_generic", pieces.gingerbread_svg(None))
    w.put("Prefabs/Items/rock_candy_generic", pieces.rock_candy_svg(None))
    for n in range(1, 7):
        w.put("Prefabs/Items/chocolate_%d" % n, pieces.chocolate_svg(n))
    for n in range(1, 4):
        w.put("Prefabs/Items/waffle_%d" % n, pieces.waffle_svg(n))
    w.put("Prefabs/Items/cage_1", pieces.cage_svg())
    w.put("Prefabs/Items/column_row_breaker", pieces.generic_column_row_svg())
    w.put("Prefabs/Items/generic_bomb_breaker", pieces.generic_bomb_svg())
    w.put("Prefabs/Items/generic_x_breaker", pieces.generic_x_svg())
    for n in range(1, 21):
        w.put("Prefabs/Items/collectible_%d" % n, collectibles.collectible_svg(n))
    w.put("Prefabs/Items/collectible_box", collectibles.collectible_box_svg())


def board_background(w):
    w.put("Prefabs/PlayScene/TileLayer/LightTile", board.light_tile_svg())
    w.put("Prefabs/PlayScene/TileLayer/DarkTile", board.dark_tile_svg())
    w.put("Prefabs/PlayScene/TileLayer/NoneTile", board.none_tile_svg())
    w.put("Prefabs/PlayScene/Mask", board.mask_svg())
    for path, text in board.all_borders():
        w.put(path, text)


def interface(w, listing):
    for path, text, desc, size in ui.all_ui().items:
        w.put(path, text)
        listing.append((path, desc, size))


def board_effects(w):
    manifest = {}
    for e in effects.all_effects():
        for path, text in effects.frames(e):
            w.put(path, text)
        manifest[e.path] = e.manifest()
    w.put_text("Effects/manifest.json", json.dumps(manifest, indent=2, sort_keys=True) + "\n")


# Folders whose SVGs all come from this generator; stale files there are removed.
OWNED = ["Prefabs/Cookies", "Prefabs/Items", "Prefabs/PlayScene", "Prefabs/MapScene", "Effects", "StripeAnim",
         "Cakes", "Sprites"]


def remove_stale(w):
    keep = set(os.path.normpath(os.path.join(w.root, p + ".svg")) for p in w.written)
    removed = 0
    for top in OWNED:
        base = os.path.join(w.root, top)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                full = os.path.normpath(os.path.join(dirpath, name))
                if name.endswith(".svg") and full not in keep:
                    os.remove(full)
                    removed += 1
    return removed


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets"))
    args = ap.parse_args()
    w = Writer(os.path.normpath(args.assets))
    board_pieces(w)
    board_background(w)
    board_effects(w)
    listing = []
    interface(w, listing)
    removed = remove_stale(w)
    print("wrote %d sprites under %s (%d stale removed)" % (len(w.written), w.root, removed))


if __name__ == "__main__":
    main()
