"""Fonts of the pages, taken unchanged from Debian and npm packages.

The display faces come from the @fontsource npm packages as WOFF2; WOFF2 is a
lossless compression of the font's own tables, so decoding it gives the
font's TrueType data with its names and metadata untouched (the Open Font
License lets an unmodified font keep its Reserved Font Name). The
seven-segment countdown face is DSEG7 from Debian's fonts-dseg, copied as is
under the file names the pages use.
"""
import pathlib
import shutil
import subprocess

FONT_LICENCES = [
    ("Anton", "node_modules/@fontsource/anton/LICENSE"),
    ("Alfa Slab One", "node_modules/@fontsource/alfa-slab-one/LICENSE"),
]
DSEG_COPYRIGHT = ('Copyright 2017-2020 keshikan (http://www.keshikan.net), '
                  'with Reserved Font Name "DSEG".')


def from_woff2(source, target, work):
    work.mkdir(parents=True, exist_ok=True)
    packed = work / (target.stem + ".woff2")
    shutil.copyfile(source, packed)
    subprocess.run(["woff2_decompress", str(packed)], check=True, capture_output=True)
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.move(str(packed.with_suffix(".ttf")), target)


def ofl_body(repo):
    """The licence text itself, from the first line of its title on."""
    text = (repo / FONT_LICENCES[0][1]).read_text()
    start = text.index("-----------------------------------------------------------\nSIL OPEN FONT LICENSE")
    return text[start:]


def licence_text(kind, repo):
    repo = pathlib.Path(repo)
    if kind == "ofl":
        notices = [(repo / path).read_text().split("\n", 1)[0] for _, path in FONT_LICENCES]
        return ("Fonts shipped with the terminal's pages are licensed under the SIL Open Font\n"
                "License, Version 1.1, copied below.\n\n" + "\n".join(notices + [DSEG_COPYRIGHT])
                + "\n\n" + ofl_body(repo))
    if kind == "digital-readme":
        return (
            "Countdown fonts\n"
            "===============\n\n"
            "The digital-7 files in this folder are the DSEG7 seven-segment fonts by\n"
            "keshikan, unmodified, as shipped by Debian's fonts-dseg package:\n\n"
            "  digital-7.ttf                DSEG7 Classic Regular\n"
            "  digital-7 (italic).ttf       DSEG7 Classic Italic\n"
            "  digital-7 (mono italic).ttf  DSEG7 Classic Mini Italic\n"
            "  digital-7_(mono).ttf         DSEG7 Classic Mini Regular\n\n"
            "Only the file names were chosen by the terminal; each font still names\n"
            "itself DSEG7.\n\n" + DSEG_COPYRIGHT + "\n"
            "This Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n"
            + ofl_body(repo))
    raise ValueError(f"unknown text {kind}")
