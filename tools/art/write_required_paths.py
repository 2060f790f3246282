#!/usr/bin/env python3
"""Writes assets/required_paths.txt: every resource the game loads by path, with its file.

Built from the resource catalogue's naming rules and the sound-cue clip list, not from the files
the art generator happens to write, so tests/assets/asset_files_test.cpp catches a missing asset.
Columns are separated by tabs: kind, resource path, file under assets/, flags.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

WORDS = ["blue", "green", "orange", "purple", "red", "yellow"]
TITLE = ["Blue", "Green", "Orange", "Purple", "Red", "Yellow"]
CLIPS = ["swap", "swapBack", "cookieCrush", "bomb", "bombExplode", "colRowBreaker", "colRowBreakerExplode", "rainbow",
         "rainbowExplode", "drop", "coinPay", "coinAdd", "UIPopupLevelSkipped", "waffleExplode", "collectTarget",
         "cageExplode", "gingerbreadExplode", "gingerbread", "marshmallowExplode", "collectibleExplode",
         "chocolateExplode", "rockCandyExplode", "amazing", "exellent", "great", "star1", "star2", "star3",
         "buttonClick", "UIPopupTarget", "UIPopupCompleted", "UIPopupWin", "UIPopupLose", "UIPopupNoMatches",
         "singleBooster", "rowBooster", "columnBooster", "rainbowBooster", "ovenBooster"]
BORDER_PARTS = {
    "Top": ("top_", ("left_bevel_", "top_", "left_corner_"), ("right_bevel", "top", "right_corner")),
    "Bottom": ("bottom_", ("left_bevel_", "bottom_", "left_corner_"), ("right_bevel", "bottom", "right_corner")),
    "Left": ("left_", ("top_bevel_", "left_", "top_corner_"), ("bottom_bevel", "left", "bottom_corner")),
    "Right": ("right_", ("top_bevel_", "right_", "top_corner_"), ("bottom_bevel", "right", "bottom_corner")),
}
CAKES = 10


def catalogue_sprites():
    out = ["Prefabs/PlayScene/TileLayer/LightTile", "Prefabs/PlayScene/TileLayer/DarkTile",
           "Prefabs/PlayScene/TileLayer/NoneTile"]
    for folder, (first, seconds, thirds) in BORDER_PARTS.items():
        for a in seconds:
            for b in thirds:
                out.append("Prefabs/PlayScene/TileLayer/%s/%s%s%s" % (folder, first, a, b))
    for w in WORDS:
        out.append("Prefabs/Cookies/" + w)
        for suffix in ("_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"):
            out.append("Prefabs/Cookies/" + w + suffix)
    out.append("Prefabs/Cookies/rainbow")
    out.append("Prefabs/Items/marshmallow")
    out += ["Prefabs/Items/gingerbread_%d" % n for n in range(1, 7)] + ["Prefabs/Items/gingerbread_generic"]
    out += ["Prefabs/Items/chocolate_%d" % n for n in range(1, 7)]
    out += ["Prefabs/Items/rock_candy_%d" % n for n in range(1, 7)] + ["Prefabs/Items/rock_candy_generic"]
    out += ["Prefabs/Items/collectible_%d" % n for n in range(1, 21)] + ["Prefabs/Items/collectible_box"]
    out += ["Prefabs/Items/waffle_%d" % n for n in range(1, 4)] + ["Prefabs/Items/cage_1"]
    out += ["Prefabs/Items/column_row_breaker", "Prefabs/Items/generic_bomb_breaker", "Prefabs/Items/generic_x_breaker"]
    out += ["Prefabs/PlayScene/Mask", "Prefabs/PlayScene/UI/StarGold", "Prefabs/MapScene/Loading Image"]
    return out


def catalogue_effects():
    out = []
    for t in TITLE:
        out.append("Effects/Cookie Explosion (%s)" % t)
    for t in TITLE:
        out.append("Effects/Explosion (%s)" % t)
    for t in TITLE:
        out.append("Effects/Striped (%s)" % t)
    out += ["Effects/Rainbow", "Effects/Moves Ring", "Effects/Marshmallow Explosion", "Effects/Chocolate Explosion",
            "Effects/Booster Active", "Effects/StarExplode"]
    out += ["StripeAnim/StripeAnim%d" % n for n in range(1, 7)]
    out += ["StripeAnim/BigStripeAnim%d" % n for n in range(1, 7)]
    return out


TRANSPARENT = {"Prefabs/PlayScene/TileLayer/NoneTile"}

HEADER = """# Every resource Sugarfall loads by path, and the file that provides it (paths under assets/).
# Written by tools/art/write_required_paths.py; checked by tests/assets/asset_files_test.cpp.
# Columns (tab-separated): kind, resource path, file or folder, flags.
#   sprite: an SVG that must render non-empty (flag "transparent": drawn empty on purpose)
#   effect: a folder of frame_00.svg ... frames=<n>
#   sound:  an AudioManager clip, 16-bit PCM mono 22050 Hz
#   music:  a loop, 16-bit PCM 22050 Hz, 20 to 40 seconds
# The templates "Prefabs/PlayScene/Node" (the empty cell object) and "Prefabs/PlayScene/Help/..."
# (tutorial steps, composed from Sprites/UI/Help parts) are built in code and have no file here.
"""


def lines(effect_frames, ui_paths):
    out = [HEADER]
    for p in catalogue_sprites():
        out.append("sprite\t%s\t%s.svg\t%s\n" % (p, p, "transparent" if p in TRANSPARENT else ""))
    for n in range(1, CAKES + 1):
        for s in range(1, 5):
            name = "cake_%d_%d" % (n, s)
            out.append("sprite\tCakes/%s\tCakes/%s.svg\t\n" % (name, name))
    for p in sorted(ui_paths):
        out.append("sprite\t%s\t%s.svg\t\n" % (p, p))
    for p in catalogue_effects():
        out.append("effect\t%s\t%s\tframes=%d\n" % (p, p, effect_frames[p]))
    for c in CLIPS:
        out.append("sound\t%s\tSounds/%s.wav\t\n" % (c, c))
    for m in ("map", "play"):
        out.append("music\t%s\tMusic/%s.wav\t\n" % (m, m))
    return "".join(out)


def write(root, effect_frames, ui_paths):
    missing = [p for p in catalogue_effects() if p not in effect_frames]
    if missing:
        raise SystemExit("effects without frames: %s" % ", ".join(missing))
    catalogue = set(catalogue_sprites())
    extra = [p for p in ui_paths if p not in catalogue]
    with open(os.path.join(root, "required_paths.txt"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(lines(effect_frames, extra))
