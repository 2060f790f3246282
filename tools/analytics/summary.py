#!/usr/bin/env python3
"""Summary of the game's analytics event log (analytics.jsonl in the data folder).

usage: summary.py [--json] FILE [FILE ...]

Prints how many times each event was sent and, per level, how many games started, were won and
were lost and how many coins were obtained while the level was open (from its "Level_Start" until
the map was shown again or another level started). Give a rotated log first to read it as well:
  summary.py D/analytics.1.jsonl D/analytics.jsonl
Lines that are not events (a line torn by a crash) are skipped and counted on stderr.
--json prints the same as one JSON object.
"""

import json
import sys
from collections import Counter, defaultdict

USAGE = "usage: summary.py [--json] FILE [FILE ...]\n"

LEVEL_STARTED = "Level_Start"
LEVEL_WON = "Level_Completed"
LEVEL_FAILED = "Level_Failed"
COINS_ADDED = "Coins_Added"
MAP_SHOWN = "Show_Map"


def fail(message):
    sys.stderr.write("summary.py: %s\n%s" % (message, USAGE))
    sys.exit(1)


def read_events(paths):
    """The events of the files in order, and the number of lines skipped."""
    events, skipped = [], 0
    for path in paths:
        try:
            with open(path, encoding="utf-8", errors="replace") as log:
                for line in log:
                    if not line.strip():
                        continue
                    try:
                        event = json.loads(line)
                    except ValueError:
                        skipped += 1
                        continue
                    if not isinstance(event, dict) or not isinstance(event.get("event"), str):
                        skipped += 1
                        continue
                    params = event.get("params")
                    event["params"] = params if isinstance(params, dict) else {}
                    events.append(event)
        except OSError as error:
            fail("%s cannot be read: %s" % (path, error.strerror))
    return events, skipped


def whole(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def summarize(events):
    names = Counter(event["event"] for event in events)
    levels = defaultdict(lambda: {"starts": 0, "wins": 0, "losses": 0, "coins": 0})
    coins_outside = 0
    open_level = None
    for event in events:
        name, params = event["event"], event["params"]
        level = whole(params.get("level"))
        if name == LEVEL_STARTED and level is not None:
            open_level = level
            levels[level]["starts"] += 1
        elif name == LEVEL_WON and level is not None:
            levels[level]["wins"] += 1
        elif name == LEVEL_FAILED and level is not None:
            levels[level]["losses"] += 1
        elif name == COINS_ADDED:
            coins = whole(params.get("coins")) or 0
            if open_level is None:
                coins_outside += coins
            else:
                levels[open_level]["coins"] += coins
        elif name == MAP_SHOWN:
            open_level = None
    return {
        "events": dict(sorted(names.items())),
        "levels": {str(level): levels[level] for level in sorted(levels)},
        "coinsOutsideLevels": coins_outside,
    }


def table(summary):
    lines = ["events"]
    width = max([len("event")] + [len(name) for name in summary["events"]])
    lines.append("  %-*s  %7s" % (width, "event", "count"))
    for name, count in summary["events"].items():
        lines.append("  %-*s  %7d" % (width, name, count))
    lines.append("")
    lines.append("levels")
    lines.append("  %6s  %7s  %7s  %7s  %7s" % ("level", "starts", "wins", "losses", "coins"))
    for level, row in summary["levels"].items():
        lines.append("  %6s  %7d  %7d  %7d  %7d"
                     % (level, row["starts"], row["wins"], row["losses"], row["coins"]))
    lines.append("")
    lines.append("coins obtained outside levels: %d" % summary["coinsOutsideLevels"])
    return "\n".join(lines) + "\n"


def main(argv):
    as_json = False
    paths = []
    for argument in argv:
        if argument in ("-h", "--help"):
            sys.stdout.write(USAGE + __doc__)
            return 0
        if argument == "--json":
            as_json = True
        elif argument.startswith("-"):
            fail("unknown option %s" % argument)
        else:
            paths.append(argument)
    if not paths:
        fail("an event log file is required")
    events, skipped = read_events(paths)
    if skipped:
        sys.stderr.write("summary.py: skipped %d line(s) that are not events\n" % skipped)
    summary = summarize(events)
    if as_json:
        sys.stdout.write(json.dumps(summary) + "\n")
    else:
        sys.stdout.write(table(summary))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
