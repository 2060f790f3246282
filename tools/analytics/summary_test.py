#!/usr/bin/env python3
"""summary.py on a small log: counts, per-level rows, coins by the open level, a torn line."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SUMMARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "summary.py")


def event(name, **params):
    return json.dumps({"event": name, "params": params, "time": "2026-01-01T09:00:00.000Z"})


class SummaryTest(unittest.TestCase):
    def run_summary(self, *arguments):
        return subprocess.run([sys.executable, SUMMARY, *arguments], capture_output=True,
                              text=True)

    def test_levels_and_coins(self):
        lines = [
            event("Show_Play", screenName="Play"),
            event("Level_Start", level=3, moves=18),
            event("Level_Completed", level=3),
            event("Coins_Added", origin="LevelWin", coins=20),
            event("Show_Map", screenName="Map"),
            event("Coins_Added", origin="Wheel", coins=5),
            event("Level_Start", level=4, moves=20),
            event("Level_Failed", level=4, score=900),
            event("Level_Start", level=3, moves=18),
            '{"event": "Coins_Ad',
        ]
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "analytics.jsonl")
            with open(path, "w") as log:
                log.write("\n".join(lines))
            result = self.run_summary("--json", path)
            table = self.run_summary(path)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("skipped 1 line", result.stderr)
        summary = json.loads(result.stdout)
        self.assertEqual(summary["events"]["Level_Start"], 3)
        self.assertEqual(summary["levels"]["3"], {"starts": 2, "wins": 1, "losses": 0, "coins": 20})
        self.assertEqual(summary["levels"]["4"], {"starts": 1, "wins": 0, "losses": 1, "coins": 0})
        self.assertEqual(summary["coinsOutsideLevels"], 5)
        self.assertIn("starts", table.stdout)

    def test_bad_arguments(self):
        self.assertEqual(self.run_summary("--help").returncode, 0)
        for arguments in [[], ["--bogus", "x"], ["/nonexistent/analytics.jsonl"]]:
            result = self.run_summary(*arguments)
            self.assertEqual(result.returncode, 1, arguments)
            self.assertIn("usage:", result.stderr)


if __name__ == "__main__":
    unittest.main()
