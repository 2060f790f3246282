#!/usr/bin/env python3
"""Adds or updates texts in assets/localization/texts.json, keeping the file's order.

    tools/texts/add_texts.py KEY "English text" "Texto en español" [KEY EN ES ...]

A key that exists gets the new texts; a new key goes at the end. The file stays in the layout the
game reads: items of key, base_value and localized_values.
"""
import json
import pathlib
import sys

TABLE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "localization" / "texts.json"


def main(argv):
    if len(argv) % 3 != 0 or not argv or argv[0] in ("-h", "--help"):
        print(__doc__.strip(), file=sys.stderr if argv[:1] != ["--help"] else sys.stdout)
        return 0 if argv[:1] in (["-h"], ["--help"]) else 1
    table = json.loads(TABLE.read_text(encoding="utf-8"))
    items = {item["key"]: item for item in table["items"]}
    for i in range(0, len(argv), 3):
        key, english, spanish = argv[i:i + 3]
        item = items.get(key)
        if item is None:
            item = {"key": key}
            table["items"].append(item)
            items[key] = item
        item["base_value"] = english
        item["localized_values"] = [{"language": "es", "value": spanish}]
    TABLE.write_text(json.dumps(table, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
