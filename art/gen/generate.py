#!/usr/bin/env python3
"""Makes every picture, sound and font of art/catalogue.json at its store path.

Usage: generate.py --repo ROOT --out DIR --work DIR [--only PATH ...] [--stamp FILE]

Pictures are written as SVG (drawings in this folder) and rendered to the
exact pixel size with rsvg-convert; JPEG files go through ImageMagick.
Sounds are synthesised by sounds.py, fonts are taken from Debian and npm
packages by fonts.py. Entries marked copy_of are left to the staging step,
which lays byte copies over the store.
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import buttons  # noqa: E402
import cards  # noqa: E402
import chips  # noqa: E402
import fonts  # noqa: E402
import frames  # noqa: E402
import labels  # noqa: E402
import pages  # noqa: E402
import sounds  # noqa: E402
import svgkit  # noqa: E402
import wheels  # noqa: E402

DRAWINGS = {}
for module in (buttons, cards, chips, frames, pages, wheels):
    for name, fn in module.REGISTRY.items():
        assert name not in DRAWINGS, f"drawing {name} defined twice"
        DRAWINGS[name] = fn


# Debian's ImageMagick by its full path, so no other program of that name on PATH is used.
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"


def run(cmd, **kw):
    result = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, cmd))} failed: {result.stderr.strip()}")
    return result


def write_fontconfig(work, font_dir):
    """A private font setup so renders depend only on fonts this build provides."""
    conf = work / "fonts.conf"
    conf.write_text(
        '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
        f"<dir>{font_dir}</dir><dir>/usr/share/fonts/truetype/dejavu</dir>"
        f"<cachedir>{work / 'fontcache'}</cachedir></fontconfig>\n")
    return conf


def render_picture(entry, out_root, work, env):
    make = entry["make"]
    svg_text = DRAWINGS[make["draw"]](*entry.get("size", [0, 0]), **make.get("args", {}))
    target = out_root / entry["path"].lstrip("/")
    target.parent.mkdir(parents=True, exist_ok=True)
    stem = entry["path"].lstrip("/").replace("/", "__")
    marks = labels.measure(svg_text, entry.get("size"), stem, work, env, CONVERT)
    if entry["format"] == "svg":
        target.write_text(svg_text)
        return marks
    source = work / "svg" / (entry["path"].lstrip("/").replace("/", "__") + ".svg")
    source.parent.mkdir(parents=True, exist_ok=True)
    source.write_text(svg_text)
    w, h = entry["size"]
    if entry["format"] == "png":
        run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", str(target), str(source)], env=env)
        return marks
    # JPEG data, also for the two ".png" names that hold JPEG by design.
    staging = source.with_suffix(".render.png")
    run(["rsvg-convert", "-w", str(w), "-h", str(h), "-b", "#000000", "-o", str(staging), str(source)], env=env)
    run([CONVERT, str(staging), "-strip", "-quality", "86", f"jpeg:{target}"])
    staging.unlink()
    return marks


def make_entry(entry, repo, out_root, work, env):
    make = entry["make"]
    target = out_root / entry["path"].lstrip("/")
    target.parent.mkdir(parents=True, exist_ok=True)
    if "draw" in make:
        return render_picture(entry, out_root, work, env)
    if "sound" in make:
        sounds.make(make["sound"], target, work / "sound", untagged=entry["format"] == "mp3-untagged")
    elif "font_woff2" in make:
        fonts.from_woff2(repo / "node_modules" / make["font_woff2"], target, work / "font")
    elif "font_file" in make:
        shutil.copyfile(make["font_file"], target)
    elif "text" in make:
        target.write_text(fonts.licence_text(make["text"], repo))
    else:
        raise ValueError(f"{entry['path']}: nothing says how to make it")
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repo", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--work", required=True, type=pathlib.Path)
    parser.add_argument("--only", nargs="*", default=None, help="store paths to make (default: all)")
    parser.add_argument("--stamp", type=pathlib.Path)
    args = parser.parse_args()

    catalogue = json.loads((args.repo / "art" / "catalogue.json").read_text())["files"]
    own = [e for e in catalogue if "make" in e]
    if args.only is not None:
        own = [e for e in own if e["path"] in set(args.only)]
    args.work.mkdir(parents=True, exist_ok=True)

    # Fonts first: the pictures are lettered with the same faces the pages use.
    font_entries = [e for e in own if "font_woff2" in e["make"] or "font_file" in e["make"]]
    for e in font_entries:
        make_entry(e, args.repo, args.out, args.work, os.environ)
    render_fonts = args.work / "render-fonts"
    render_fonts.mkdir(exist_ok=True)
    for e in catalogue:
        if "font_woff2" in e.get("make", {}):
            fonts.from_woff2(args.repo / "node_modules" / e["make"]["font_woff2"],
                             render_fonts / pathlib.Path(e["path"]).name, args.work / "font")
    svgkit.FONT_DIR = render_fonts
    env = dict(os.environ, FONTCONFIG_FILE=str(write_fontconfig(args.work, render_fonts)))

    rest = [e for e in own if e not in font_entries]
    failures = []
    marks = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        jobs = {pool.submit(make_entry, e, args.repo, args.out, args.work, env): e for e in rest}
        for job in concurrent.futures.as_completed(jobs):
            try:
                found = job.result()
                if found:
                    marks[jobs[job]["path"]] = found
            except Exception as error:  # report every failure, not just the first
                failures.append(f"{jobs[job]['path']}: {error}")
    # Byte copies carry their original's marks.
    for e in catalogue:
        if e.get("copy_of") in marks:
            marks[e["path"]] = marks[e["copy_of"]]
    if args.only is None:
        (args.work / "painted-labels.json").write_text(json.dumps(marks, indent=1, sort_keys=True) + "\n")
    if failures:
        print("art: could not make:\n  " + "\n  ".join(sorted(failures)), file=sys.stderr)
        return 1
    if args.stamp:
        args.stamp.write_text("done\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
