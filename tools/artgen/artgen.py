#!/usr/bin/python3
"""Makes all of Tarn Chess's art but the font: piece models, pictures and sound cues.

Run from anywhere with Debian's Python (python3-numpy, python3-pil):
    /usr/bin/python3 tools/artgen/artgen.py
It rewrites models/, art/ and sounds/ at the repository root. The output depends on nothing
but this code (fixed random seeds), so running it again reproduces the same files.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import pieces  # noqa: E402


def write_models():
    os.makedirs(os.path.join(ROOT, "models"), exist_ok=True)
    total = 0
    counts = {}
    for name, mesh in pieces.build_all().items():
        path = os.path.join(ROOT, "models", name + ".obj")
        mesh.write_obj(path, ["Tarn Chess " + name + ", made by tools/artgen/artgen.py.",
                              "Triangles wound counter-clockwise seen from outside; y up."])
        counts[name] = len(mesh.faces)
    start = {"pawn": 16, "rook": 4, "knight": 4, "bishop": 4, "queen": 2, "king": 2}
    total = sum(counts[k] * start[k] for k in counts)
    for k, v in counts.items():
        print("  %-7s %5d triangles" % (k, v))
    print("  start position: %d triangles" % total)


def main():
    what = set(sys.argv[1:]) or {"models", "pictures", "sounds"}
    if "models" in what:
        print("models:")
        write_models()
    if "pictures" in what:
        import pictures
        print("pictures:")
        pictures.write_all(os.path.join(ROOT, "art"))
    if "sounds" in what:
        import sounds
        print("sounds:")
        sounds.write_all(os.path.join(ROOT, "sounds"))


if __name__ == "__main__":
    main()
