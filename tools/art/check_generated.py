#!/usr/bin/env python3
"""Checks that the committed art and sound are exactly what the generators write.

Runs tools/art/generate_sprites.py and tools/sound/generate_sounds.py into a scratch folder and
compares every file byte for byte with assets/; also fails on generated-kind files in assets/ that
no generator writes any more. Exit status 0 when everything matches.
"""

import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
GENERATED_TOPS = ["Prefabs", "Effects", "StripeAnim", "Sprites", "Sounds", "Music"]


def files_under(base):
    out = set()
    for top in GENERATED_TOPS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(base, top)):
            dirnames.sort()
            for name in filenames:
                out.add(os.path.relpath(os.path.join(dirpath, name), base))
    if os.path.exists(os.path.join(base, "required_paths.txt")):
        out.add("required_paths.txt")
    return out


def main():
    with tempfile.TemporaryDirectory(prefix="sugarfall-gen-") as tmp:
        for script in (os.path.join(ROOT, "tools", "art", "generate_sprites.py"),
                       os.path.join(ROOT, "tools", "sound", "generate_sounds.py")):
            subprocess.run([sys.executable, script, "--assets", tmp], check=True, stdout=subprocess.DEVNULL)
        made = files_under(tmp)
        have = files_under(ASSETS)
        problems = []
        for rel in sorted(made):
            if rel not in have:
                problems.append("missing from assets/: " + rel)
            elif not filecmp.cmp(os.path.join(tmp, rel), os.path.join(ASSETS, rel), shallow=False):
                problems.append("differs from its generator: " + rel)
        for rel in sorted(have - made):
            problems.append("no generator writes: " + rel)
    for p in problems[:40]:
        print(p)
    if problems:
        print("%d problem(s); run the generators and commit the result" % len(problems))
        return 1
    print("%d generated files match" % len(made))
    return 0


if __name__ == "__main__":
    sys.exit(main())
