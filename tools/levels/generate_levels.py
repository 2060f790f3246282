#!/usr/bin/env python3
"""Writes assets/Levels/<n>.json for every level of the design table (design.py), and the
benchmarks' level bench/levels/typical_9x9.json.

The moves and star scores measured by tune_levels.py (tuning.json) win over the table's first
guesses. --check writes nothing and fails when a file differs from what would be written.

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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", nargs="*", type=int, help="level numbers (default: all)")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    tuned = tuning()
    by_number = {level.number: level for level in design.LEVELS}
    numbers = args.levels or sorted(by_number)
    stale = []
    for number in numbers:
        level = by_number.get(number)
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
    if stale:
        sys.exit("generate_levels: not what the design table writes (run "
                 "tools/levels/generate_levels.py):\n  " + "\n  ".join(stale))


if __name__ == "__main__":
    main()
