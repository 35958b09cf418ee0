"""Measures what a drawing marks for the page checks (svgkit.painted_label,
svgkit.frame_opening): the ink box of each painted label's figures (drawn
without their outline), its solid fill colour, the picture without its
labels (the ground the figures are read against) and a frame's opening, all
in the picture's own pixels. tests/pages/visuals/ scale them to the size the
page shows the picture at.
"""
import re
import subprocess

LABEL = re.compile(r'<g class="painted-label" data-text="([^"]*)"(?: data-fill="([^"]*)")?>(.*?)</g>', re.S)
OPENING = re.compile(r'<rect class="frame-opening" x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)"')
BODY = re.compile(r"(</defs>).*(</svg>)", re.S)


def _render(svg_text, size, target, env):
    source = target.with_suffix(".svg")
    source.write_text(svg_text)
    cmd = ["rsvg-convert", "-o", str(target), str(source)]
    if size:
        cmd[1:1] = ["-w", str(size[0]), "-h", str(size[1])]
    subprocess.run(cmd, check=True, capture_output=True, env=env)
    source.unlink()


def _ink_box(png, convert):
    """[x, y, w, h] of the pixels at least a tenth opaque."""
    out = subprocess.run([convert, str(png), "-alpha", "extract", "-threshold", "10%", "-format", "%@", "info:"],
                         check=True, capture_output=True, text=True).stdout.strip()
    w, h, x, y = map(int, re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", out).groups())
    return [x, y, w, h]


def measure(svg_text, size, stem, work, env, convert):
    """The marks of one drawing, or None when it has none."""
    labels = LABEL.findall(svg_text)
    opening = OPENING.search(svg_text)
    if not labels and not opening:
        return None
    if not size:
        size = [round(float(v)) for v in re.search(r'<svg[^>]* width="([\d.]+)" height="([\d.]+)"', svg_text).groups()]
    found = {"size": list(size)}
    if opening:
        found["opening"] = [round(float(v), 2) for v in opening.groups()]
    if labels:
        folder = work / "labels"
        folder.mkdir(parents=True, exist_ok=True)
        ground = folder / f"{stem}.ground.png"
        _render(LABEL.sub("", svg_text), size, ground, env)
        found["ground"] = str(ground)
        found["labels"] = []
        for k, (text, fill, content) in enumerate(labels):
            bare = re.sub(r'stroke-width="[^"]*"', 'stroke-width="0"', content)
            alone = folder / f"{stem}.label{k}.png"
            _render(BODY.sub(lambda m: m.group(1) + bare + m.group(2), svg_text), size, alone, env)
            found["labels"].append({"text": text, "fill": fill or None, "box": _ink_box(alone, convert)})
            alone.unlink()
    return found
