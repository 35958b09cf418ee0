#!/usr/bin/env python3
"""Draws the program's icons into native/icons/ from one emblem.

Usage: icons.py OUT_DIR   (run from anywhere; needs rsvg-convert, ImageMagick, png2icns)

The icons are committed: the native build reads 32x32.png as the window icon
and the packaging files as they are, without rendering anything.
"""
import pathlib
import subprocess
import sys
import tempfile

from svgkit import GOLD_LIGHT, suit, svg


def emblem(size=256):
    """Four gold suits on a red disc in a gold ring, the same mark as the splash screen."""
    c, r = size / 2, size / 2 * 0.96
    body = (f'<circle cx="{c}" cy="{c}" r="{r:.2f}" fill="url(#goldh)"/>'
            f'<circle cx="{c}" cy="{c}" r="{r * 0.84:.2f}" fill="url(#red)"/>')
    for name, dx, dy in (("spead", -1, -1), ("heart", 1, -1), ("club", -1, 1), ("dimond", 1, 1)):
        body += suit(name, c + dx * r * 0.3, c + dy * r * 0.3, r * 0.46, fill=GOLD_LIGHT)
    return svg(size, size, body)


def main(out_dir):
    out = pathlib.Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        source = pathlib.Path(tmp) / "icon.svg"
        source.write_text(emblem())
        sizes = {}
        for px in (16, 32, 48, 128, 256, 512):
            sizes[px] = pathlib.Path(tmp) / f"{px}.png"
            subprocess.run(["rsvg-convert", "-w", str(px), "-h", str(px), "-o", str(sizes[px]), str(source)], check=True)
        for name, px in (("32x32.png", 32), ("128x128.png", 128), ("128x128@2x.png", 256)):
            (out / name).write_bytes(sizes[px].read_bytes())
        subprocess.run(["/usr/bin/convert", *(str(sizes[px]) for px in (16, 32, 48, 256)), str(out / "icon.ico")], check=True)
        subprocess.run(["png2icns", str(out / "icon.icns"), *(str(sizes[px]) for px in (16, 32, 48, 128, 256, 512))],
                       check=True, capture_output=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
