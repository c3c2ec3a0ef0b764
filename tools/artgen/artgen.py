#!/usr/bin/env python3
"""Generates every picture of the game as SVG under assets/, plus assets/art_manifest.json.

Run from anywhere: python3 tools/artgen/artgen.py   (output is deterministic)
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


class Output:
    """Writes sprites and remembers them for the manifest."""

    def __init__(self, root):
        self.root = root
        self.sprites = {}
        self.extra = {}

    def sprite(self, res, text, size, note=None, slice_=None):
        path = res + ".svg"
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as fh:
            fh.write(text)
        e = {"file": path, "size": [size[0], size[1]]}
        if slice_:
            e["slice"] = slice_  # 9-slice borders left, top, right, bottom in design units
        if note:
            e["note"] = note
        self.sprites[res] = e


def main():
    import ranks

    out = Output(ASSETS)
    ranks.write_ranks(out)
    for mod in ("fronts", "backs", "backgrounds", "ui", "effects", "flags", "daily", "fish"):
        try:
            m = __import__(mod)
        except ModuleNotFoundError:
            continue
        m.write(out)
    manifest = {"designUnits": [720, 1280], "sprites": dict(sorted(out.sprites.items()))}
    manifest.update(out.extra)
    with open(os.path.join(ASSETS, "art_manifest.json"), "w", encoding="utf-8") as fh:
        json.dump(manifest, fh, indent=2, sort_keys=False)
        fh.write("\n")
    print(f"{len(out.sprites)} sprites written to {ASSETS}")


if __name__ == "__main__":
    main()
