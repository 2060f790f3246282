#!/usr/bin/env python3
"""Tunes each level's move budget to its aim: the greedy auto-player's win rate that the
difficulty curve asks for (aim()), then sets its star scores from the scores of the won games.

For each level it plays batches of games at several move budgets (the level file written to a
temporary folder with that budget), keeps the budget whose win rate comes closest to the aim, and
stores it with the star scores in tuning.json. generate_levels.py then writes the level with them.

  tools/levels/tune_levels.py                 # every level of the design table
  tools/levels/tune_levels.py 21 22 --games 120
"""

import argparse
import json
import math
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import design  # noqa: E402
import generate_levels  # noqa: E402
import levelgen  # noqa: E402

ROOT = HERE.parents[1]
MIN_MOVES, MAX_MOVES = 8, 60


def aim(number):
    """The greedy win rate level `number` aims at: from 95 % down to about 45 % over the set,
    with a saw-tooth: every tenth level a peak, every fifth a smaller one, a rest after a peak."""
    base = 0.95 - 0.50 * (number - 1) / 99
    if number % 10 == 0:
        return max(0.30, base - 0.17)
    if number % 10 == 5:
        return base - 0.08
    if number % 10 == 1 and number > 1:
        return min(0.95, base + 0.06)
    return base


def cli(given):
    """The command-line tool: the one given, else the optimised build of scripts/cli."""
    if given:
        return given
    path = ROOT / "build" / "release" / "tools" / "cli" / "sugarfall-cli"
    subprocess.run([str(ROOT / "scripts" / "cli")], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    if not path.exists():
        sys.exit(f"{path} was not built")
    return str(path)


def play(tool, level, moves, games, seed, folder):
    """The auto-player's summary of `games` games of the level with that move budget."""
    stars = (1, 2, 3)  # the budget search does not need them
    path = Path(folder) / f"{level.number}.json"
    path.write_text(levelgen.level_text(level, moves, stars))
    result = subprocess.run([tool, "autoplay", "--level", str(path), "--games", str(games),
                             "--seed", str(seed), "--json"], capture_output=True, text=True)
    if result.returncode not in (0, 4):
        raise RuntimeError(f"level {level.number}: {result.stderr.strip()}")
    return json.loads(result.stdout)


def round_score(value):
    """Two significant digits, down: 12345 -> 12000."""
    if value <= 0:
        return 0
    unit = 10 ** max(0, int(math.log10(value)) - 1)
    return int(value // unit * unit)


def star_scores(summary):
    """One star for (nearly) every win, two for half of them, three for the best quarter."""
    wins = summary["winScore"]
    stars = [round_score(wins["p10"] / 2), round_score(wins["p50"]), round_score(wins["p75"])]
    for k in (1, 2):
        stars[k] = max(stars[k], stars[k - 1] + 100)
    return stars


def tune(tool, level, start, games, seed):
    target = aim(level.number)
    with tempfile.TemporaryDirectory() as folder:
        seen = {}

        def rate(moves):
            if moves not in seen:
                seen[moves] = play(tool, level, moves, games, seed, folder)
            return seen[moves]["winRate"]

        moves = max(MIN_MOVES, min(MAX_MOVES, start))
        step = 4
        if rate(moves) < target:
            low = moves
            while rate(moves) < target and moves < MAX_MOVES:
                low, moves = moves, min(MAX_MOVES, moves + step)
                step *= 2
            high = moves
        else:
            high = moves
            while rate(moves) >= target and moves > MIN_MOVES:
                high, moves = moves, max(MIN_MOVES, moves - step)
                step *= 2
            low = moves
        while high - low > 1:
            middle = (low + high) // 2
            if rate(middle) >= target:
                high = middle
            else:
                low = middle
        best = min(seen, key=lambda m: (abs(seen[m]["winRate"] - target), m))
        summary = seen[best]
        stuck = [p for s in seen.values() for p in s["problems"]]
        return {"moves": best, "aim": round(target, 3), "winRate": summary["winRate"],
                "games": games, "stars": star_scores(summary), "stuck": len(stuck)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", nargs="*", type=int, help="level numbers (default: all)")
    parser.add_argument("--games", type=int, default=100, help="games per move budget tried")
    parser.add_argument("--seed", type=int, default=7, help="batch seed of the auto-player")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("--cli", help="the sugarfall-cli to run (default: scripts/cli's build)")
    args = parser.parse_args()
    tool = cli(args.cli)
    tuned = generate_levels.tuning()
    # A hand-made level keeps the moves and stars written in its file.
    by_number = {level.number: level for level in design.LEVELS
                 if level.number not in design.HAND_MADE}
    numbers = args.levels or sorted(by_number)
    for number in numbers:
        if number not in by_number:
            sys.exit(f"tune_levels: level {number} is not a level of the design table"
                     + (" (it is made by hand)" if number in design.HAND_MADE else ""))

    def one(number):
        level = by_number[number]
        start = tuned.get(number, {}).get("moves", level.moves)
        return number, tune(tool, level, start, args.games, args.seed)

    with ThreadPoolExecutor(args.jobs) as pool:
        for number, entry in pool.map(one, numbers):
            tuned[number] = entry
            print(f"level {number:3}: {entry['moves']:2} moves, win rate {entry['winRate']:.2f} "
                  f"(aim {entry['aim']:.2f}), stars {entry['stars']}"
                  + (f", {entry['stuck']} stuck" if entry["stuck"] else ""), flush=True)
            generate_levels.TUNING.write_text(
                json.dumps({str(k): tuned[k] for k in sorted(tuned)}, indent=1) + "\n")


if __name__ == "__main__":
    main()
