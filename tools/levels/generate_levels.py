#!/usr/bin/env python3
"""Writes assets/Levels/<n>.json for every level of the design table (design.py), and the
benchmarks' level bench/levels/typical_9x9.json.

The moves and star scores measured by tune_levels.py (tuning.json) win over the table's first
guesses. Levels listed in design.HAND_MADE are kept by hand: never written, and a table row of the
same number is left out. --check writes nothing and fails when a file differs from what would be
written, when a hand-made level's file is missing, or when assets/Levels holds a level file that is
neither in the table nor hand-made.

  tools/levels/generate_levels.py            # write every level
  tools/levels/generate_levels.py 12 13      # only these
  tools/levels/generate_levels.py --check    # the shipped files are up to date
"""

import argparse
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import design  # noqa: E402
import levelgen  # noqa: E402

TUNING = Path(__file__).resolve().parent / "tuning.json"


def tuning():
    if TUNING.exists():
        return {int(k): v for k, v in json.loads(TUNING.read_text()).items()}
    return {}


def settings(level, tuned):
    """The moves and star scores the level is written with."""
    entry = tuned.get(level.number, {})
    moves = entry.get("moves", level.moves)
    stars = level.stars or tuple(entry.get("stars", ()))
    if len(stars) != 3:
        # Until measured: a rough rule from the move budget.
        stars = (150 * moves, 400 * moves, 800 * moves)
    return moves, stars


def unknown_files(generated, hand_made):
    """What --check says about level files that neither the table nor the hand-made list own."""
    found = {int(path.stem) for path in levelgen.LEVELS.glob("*.json") if path.stem.isdigit()}
    problems = [f"{levelgen.LEVELS / f'{n}.json'}: hand-made (HAND_MADE in design.py) but missing"
                for n in sorted(hand_made - found)]
    problems += [f"{levelgen.LEVELS / f'{n}.json'}: neither in the design table nor in HAND_MADE "
                 "(design.py); list it there if it is made by hand"
                 for n in sorted(found - generated - hand_made)]
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", nargs="*", type=int, help="level numbers (default: all)")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    tuned = tuning()
    hand_made = set(design.HAND_MADE)
    by_number = {level.number: level for level in design.LEVELS if level.number not in hand_made}
    numbers = args.levels or sorted(by_number)
    stale = []
    for number in numbers:
        level = by_number.get(number)
        if number in hand_made:
            sys.exit(f"generate_levels: level {number} is made by hand (HAND_MADE in design.py)")
        if level is None:
            sys.exit(f"generate_levels: level {number} is not in the design table")
        try:
            text = levelgen.level_text(level, *settings(level, tuned))
        except ValueError as error:
            sys.exit(f"generate_levels: level {number}: {error}")
        path = levelgen.LEVELS / f"{number}.json"
        if args.check:
            if not path.exists() or path.read_text() != text:
                stale.append(str(path))
        else:
            path.write_text(text)
    bench = levelgen.ROOT / "bench" / "levels" / "typical_9x9.json"
    text = levelgen.level_text(design.BENCH, design.BENCH.moves, design.BENCH.stars)
    if args.check:
        if not bench.exists() or bench.read_text() != text:
            stale.append(str(bench))
    elif not args.levels:
        bench.parent.mkdir(parents=True, exist_ok=True)
        bench.write_text(text)
    if args.check and not args.levels:
        stale += unknown_files(set(by_number), hand_made)
    if stale:
        sys.exit("generate_levels: not what the design table writes (run "
                 "tools/levels/generate_levels.py, or list hand-made levels in HAND_MADE):\n  " +
                 "\n  ".join(stale))


if __name__ == "__main__":
    main()
