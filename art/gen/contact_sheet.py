#!/usr/bin/env python3
"""Lays every drawn picture of the catalogue on one sheet for review.

Usage: contact_sheet.py CATALOGUE ART_DIR OUTPUT.png
"""
import json
import pathlib
import subprocess
import sys


def main(catalogue_file, art_dir, output):
    entries = json.loads(pathlib.Path(catalogue_file).read_text())["files"]
    pictures = [e for e in entries if "draw" in e.get("make", {})]
    cmd = ["/usr/bin/montage", "-background", "#777777", "-fill", "white", "-font", "DejaVu-Sans", "-pointsize", "9",
           "-geometry", "150x150+6+6", "-tile", "12x"]
    for e in pictures:
        path = pathlib.Path(art_dir) / e["path"].lstrip("/")
        prefix = "svg:" if e["format"] == "svg" else ""
        cmd += ["-label", "/".join(e["path"].rsplit("/", 2)[-2:]), f"{prefix}{path}"]
    pathlib.Path(output).parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(cmd + [str(output)], check=True)
    print(f"contact sheet of {len(pictures)} pictures: {output}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
