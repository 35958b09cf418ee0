"""Small helpers for writing the terminal's pictures as SVG text.

Every picture shares one palette and a few building blocks (plates, round
buttons, suit symbols, gold-edged lettering) so that the pages look like one
set.
"""
import math
from xml.sax.saxutils import escape

# One palette for every page: casino felt greens, golds, deep reds.
FELT_DARK = "#06281d"
FELT = "#0b4a33"
FELT_LIGHT = "#16734f"
GOLD_DARK = "#8a6414"
GOLD = "#d4a92c"
GOLD_LIGHT = "#fbe7a1"
RED_DARK = "#5e0610"
RED = "#a8111f"
RED_LIGHT = "#e0313f"
CREAM = "#f9f2d6"

# Font families made available to the renderer (see fonts.conf written by
# generate.py): the display faces the pages ship plus DejaVu for everything else.
DISPLAY = "Anton"
SLAB = "Alfa Slab One"
SANS = "DejaVu Sans"

# Folder of the TrueType files behind DISPLAY and SLAB; set by generate.py.
FONT_DIR = None


def svg(width, height, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">'
        f"<defs>{GRADIENTS}{defs}</defs>{body}</svg>"
    )


# Gradients every picture may refer to by id.
GRADIENTS = (
    '<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">'
    f'<stop offset="0" stop-color="{GOLD_LIGHT}"/><stop offset="0.45" stop-color="{GOLD}"/>'
    f'<stop offset="0.55" stop-color="{GOLD_DARK}"/><stop offset="1" stop-color="{GOLD}"/></linearGradient>'
    '<linearGradient id="goldh" x1="0" y1="0" x2="1" y2="1">'
    f'<stop offset="0" stop-color="{GOLD_LIGHT}"/><stop offset="0.5" stop-color="{GOLD}"/>'
    f'<stop offset="1" stop-color="{GOLD_DARK}"/></linearGradient>'
    '<linearGradient id="red" x1="0" y1="0" x2="0" y2="1">'
    f'<stop offset="0" stop-color="{RED_LIGHT}"/><stop offset="0.5" stop-color="{RED}"/>'
    f'<stop offset="1" stop-color="{RED_DARK}"/></linearGradient>'
    '<linearGradient id="green" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#2fa36f"/><stop offset="0.5" stop-color="#13704a"/>'
    f'<stop offset="1" stop-color="{FELT_DARK}"/></linearGradient>'
    '<radialGradient id="felt" cx="0.5" cy="0.45" r="0.75">'
    f'<stop offset="0" stop-color="{FELT_LIGHT}"/><stop offset="0.6" stop-color="{FELT}"/>'
    f'<stop offset="1" stop-color="{FELT_DARK}"/></radialGradient>'
    '<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/>'
    '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>'
    '<filter id="shadow" x="-20%" y="-20%" width="140%" height="140%">'
    '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="0" dy="3" result="blur"/>'
    '<feComponentTransfer><feFuncA type="linear" slope="0.55"/></feComponentTransfer>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
)


def text(x, y, content, size, family=DISPLAY, fill="#fff", stroke=None, stroke_width=0,
         anchor="middle", weight="normal", italic=False, extra=""):
    """Text centred on (x, y) vertically as well, outlined when stroke is given.

    The renderer ignores dominant-baseline, so the baseline is placed half a
    capital's height below the centre (capitals of these faces are about 0.72 em).
    """
    style = "italic" if italic else "normal"
    outline = ""
    if stroke:
        outline = (f' stroke="{stroke}" stroke-width="{stroke_width}" '
                   'stroke-linejoin="round" paint-order="stroke"')
    return (
        f'<text x="{x:.2f}" y="{y + size * 0.36:.2f}" font-family="{family}" font-size="{size:.2f}" '
        f'font-weight="{weight}" font-style="{style}" text-anchor="{anchor}" '
        f'fill="{fill}"{outline} {extra}>{escape(content)}</text>'
    )


def plate(x, y, w, h, radius, fill="url(#red)", border="url(#gold)", border_width=None, gloss=True):
    """A rounded button plate with a gold rim and a soft highlight."""
    bw = border_width if border_width is not None else max(2.0, min(w, h) * 0.07)
    inner = (f'<rect x="{x + bw:.2f}" y="{y + bw:.2f}" width="{w - 2 * bw:.2f}" height="{h - 2 * bw:.2f}" '
             f'rx="{max(radius - bw, 0):.2f}" fill="{fill}"/>')
    shine = ""
    if gloss:
        shine = (f'<rect x="{x + bw * 1.6:.2f}" y="{y + bw * 1.3:.2f}" width="{w - 3.2 * bw:.2f}" '
                 f'height="{(h - 2 * bw) * 0.45:.2f}" rx="{max(radius - bw, 0) * 0.8:.2f}" fill="url(#gloss)"/>')
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{radius}" fill="{border}"/>{inner}{shine}'


def round_button(size, glyph, fill="url(#red)"):
    """A round icon button: gold rim, coloured face, white glyph drawn in a 100-unit box."""
    r = size / 2
    scale = size / 100
    return (
        f'<circle cx="{r}" cy="{r}" r="{r * 0.98:.2f}" fill="url(#goldh)"/>'
        f'<circle cx="{r}" cy="{r}" r="{r * 0.84:.2f}" fill="{fill}"/>'
        f'<ellipse cx="{r}" cy="{r * 0.62:.2f}" rx="{r * 0.62:.2f}" ry="{r * 0.36:.2f}" fill="url(#gloss)"/>'
        f'<g transform="scale({scale:.4f})">{glyph}</g>'
    )


# Suit symbols in a 100 x 100 box, centred on (50, 50).
SUIT_PATHS = {
    "heart": "M50 90 C22 68 5 50 5 31 C5 15 17 6 30 6 C40 6 47 12 50 21 "
             "C53 12 60 6 70 6 C83 6 95 15 95 31 C95 50 78 68 50 90 Z",
    "dimond": "M50 4 Q66 28 88 50 Q66 72 50 96 Q34 72 12 50 Q34 28 50 4 Z",
    "spead": "M50 4 C76 28 94 42 94 60 C94 74 84 82 72 82 C63 82 57 78 54 72 "
             "C55 82 59 90 67 96 L33 96 C41 90 45 82 46 72 C43 78 37 82 28 82 "
             "C16 82 6 74 6 60 C6 42 24 28 50 4 Z",
    "club": "M50 8 a19 19 0 0 1 16 29 a19 19 0 1 1 -12 33 C55 81 59 89 67 96 L33 96 "
            "C41 89 45 81 46 70 a19 19 0 1 1 -12 -33 A19 19 0 0 1 50 8 Z",
}
SUIT_COLOUR = {"heart": "#d0142c", "dimond": "#d0142c", "spead": "#111111", "club": "#111111"}


def suit(name, cx, cy, size, fill=None, edge=None, edge_width=0):
    """A suit symbol of the given height centred on (cx, cy)."""
    s = size / 100
    stroke = ""
    if edge:
        stroke = (f' stroke="{edge}" stroke-width="{edge_width / s:.2f}" stroke-linejoin="round" '
                  'paint-order="stroke"')
    return (f'<path transform="translate({cx - 50 * s:.2f} {cy - 50 * s:.2f}) scale({s:.4f})" '
            f'd="{SUIT_PATHS[name]}" fill="{fill or SUIT_COLOUR[name]}"{stroke}/>')


def polar(cx, cy, r, degrees_from_top):
    """Point at radius r, the angle measured clockwise from straight up."""
    a = math.radians(degrees_from_top)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def sector_path(cx, cy, r_in, r_out, start_deg, end_deg):
    """Annular sector between two clockwise-from-top angles."""
    x1, y1 = polar(cx, cy, r_out, start_deg)
    x2, y2 = polar(cx, cy, r_out, end_deg)
    x3, y3 = polar(cx, cy, r_in, end_deg)
    x4, y4 = polar(cx, cy, r_in, start_deg)
    large = 1 if end_deg - start_deg > 180 else 0
    return (f"M{x1:.2f} {y1:.2f} A{r_out:.2f} {r_out:.2f} 0 {large} 1 {x2:.2f} {y2:.2f} "
            f"L{x3:.2f} {y3:.2f} A{r_in:.2f} {r_in:.2f} 0 {large} 0 {x4:.2f} {y4:.2f} Z")


def lights(cx, cy, r, count, size, colour="#fffbe6", glow="#ffe9a0"):
    """A ring of marquee bulbs."""
    out = []
    for i in range(count):
        x, y = polar(cx, cy, r, 360 * i / count)
        out.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{size * 1.7:.2f}" fill="{glow}" opacity="0.35"/>'
                   f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{size:.2f}" fill="{colour}"/>')
    return "".join(out)


def diamond_pattern(w, h, step, colour, opacity):
    """A faint lattice of diamonds for panel backgrounds."""
    lines = []
    for k in range(-int(h / step) - 1, int(w / step) + 2):
        x = k * step
        lines.append(f"M{x} 0 L{x + h} {h}")
        lines.append(f"M{x} {h} L{x + h} 0")
    return (f'<path d="{" ".join(lines)}" stroke="{colour}" stroke-width="{step * 0.04:.2f}" '
            f'opacity="{opacity}" fill="none"/>')


# Painted labels and frame openings are marked in the SVG so that the
# generator can measure them (art/gen/labels.py) and the page checks can hold
# them against the page: figures tall enough, contrast against their ground,
# page texts clear of them, board cells inside a frame's opening.
def painted_label(content, label, fill=None):
    """Marks the SVG of one painted label; `fill` is its solid figure colour
    (None: a title whose place matters but whose colour is a gradient)."""
    colour = f' data-fill="{fill}"' if fill else ""
    return f'<g class="painted-label" data-text="{escape(label)}"{colour}>{content}</g>'


def frame_opening(x, y, w, h):
    """Marks the inside of a frame's moulding: what the page lays in the frame stays within it."""
    return (f'<rect class="frame-opening" x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" '
            'fill="none" stroke="none"/>')


# Capital height and advance widths of the lettering faces, read from the
# font files the renderer uses, so figures can be sized by their drawn height.
_FACES = {}


def _face(family):
    if family not in _FACES:
        from fontTools.ttLib import TTFont
        file = {DISPLAY: "Anton-Regular.ttf", SLAB: "AlfaSlabOne-Regular.ttf"}[family]
        font = TTFont(str(FONT_DIR / file))
        units = font["head"].unitsPerEm
        glyphs, cmap = font.getGlyphSet(), font.getBestCmap()
        _FACES[family] = (font["OS/2"].sCapHeight / units, {c: glyphs[n].width / units for c, n in cmap.items()})
    return _FACES[family]


def figures(cx, cy, label, cap, family=DISPLAY, fill="#ffffff", stroke="#000000", stroke_width=0,
            max_width=None):
    """A painted label whose capitals and figures are `cap` high (less when
    `max_width` would be passed), centred on (cx, cy)."""
    cap_ratio, widths = _face(family)
    em = cap / cap_ratio
    if max_width:
        em = min(em, max_width / sum(widths[ord(c)] for c in label))
    outline = (f' stroke="{stroke}" stroke-width="{stroke_width:.2f}" stroke-linejoin="round" paint-order="stroke"'
               if stroke_width else "")
    body = (f'<text x="{cx:.2f}" y="{cy + em * cap_ratio / 2:.2f}" font-family="{family}" font-size="{em:.2f}" '
            f'text-anchor="middle" fill="{fill}"{outline}>{escape(label)}</text>')
    return painted_label(body, label, fill)
