"""Betting chips: the Andar Bahar tray (2 to 500) and the card boards (5 to 500)."""
from svgkit import figures, painted_label, sector_path, svg

# Chip colours by value, shared by both games so a value always looks the same.
CHIP_COLOURS = {
    2: ("#0f8a8c", "#075556"),
    5: ("#c62828", "#7a1010"),
    10: ("#1e5bc6", "#0f2f6e"),
    20: ("#1f8f3c", "#0e5020"),
    50: ("#e67e00", "#8a4600"),
    100: ("#2b2b2b", "#0a0a0a"),
    200: ("#7031a8", "#3d1463"),
    500: ("#8c0a1f", "#4a0410"),
}


# The centre of a blank chip: the board writes its stake there in black.
INLAY = "#f7f3e8"


# The tray shows chips barely a finger wide, so the value is written in the
# condensed display face as tall as the centre disc allows: its figures are
# 0.72 of the chip's radius high, as tall as the smallest text of the page.
FIGURE_CAP = 0.72


def chip_body(w, h, value, show_value=True, inlay=False):
    face, dark = CHIP_COLOURS[value]
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 * 0.96
    parts = [
        f'<circle cx="{cx}" cy="{cy + r * 0.03:.2f}" r="{r:.2f}" fill="#000" opacity="0.35"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{r:.2f}" fill="{face}" stroke="{dark}" stroke-width="{r * 0.03:.2f}"/>',
    ]
    # White edge inserts, the mark of a casino chip.
    for k in range(8):
        a = 22.5 + 45 * k
        parts.append(f'<path d="{sector_path(cx, cy, r * 0.8, r * 0.97, a - 9, a + 9)}" fill="#f7f3e8"/>')
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.78:.2f}" fill="{dark}"/>')
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.74:.2f}" fill="none" stroke="url(#goldh)" '
                 f'stroke-width="{r * 0.035:.2f}" stroke-dasharray="{r * 0.09:.2f} {r * 0.05:.2f}"/>')
    # A blank chip's centre is a light inlay reaching to the dashed ring, so
    # the stake's black figures read on every chip colour.
    centre = INLAY if inlay else dark
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.7:.2f}" fill="{centre}" stroke="url(#goldh)" '
                 f'stroke-width="{r * 0.03:.2f}"/>')
    if show_value:
        parts.append(figures(cx, cy, str(value), r * FIGURE_CAP, fill="#ffffff", stroke="#000000",
                             stroke_width=r * 0.06, max_width=r * 1.3))
    return "".join(parts)


def draw_chip(w, h, value):
    return svg(w, h, chip_body(w, h, value))


def draw_chip_blank(w, h, value):
    """A chip without its figure: the board writes the stake over it."""
    return svg(w, h, chip_body(w, h, value, show_value=False, inlay=True))


REGISTRY = {
    "chip_ab": draw_chip,
    "chip_card": draw_chip,
    "chip_blank": draw_chip_blank,
}

def outlined_text_path(label, font_file, height, cx, cy):
    """The label's glyph outlines as one SVG path, centred on (cx, cy).

    A picture file used as an <img> cannot reach the page's fonts, so the
    chip drawn as SVG carries its figures as outlines.
    """
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont

    font = TTFont(str(font_file))
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    units = font["head"].unitsPerEm
    cap = font["OS/2"].sCapHeight or units * 0.7
    scale = height / cap
    names = [cmap[ord(c)] for c in label]
    width = sum(glyphs[n].width for n in names) * scale
    pen = SVGPathPen(glyphs)
    x = cx - width / 2
    for n in names:
        glyphs[n].draw(TransformPen(pen, (scale, 0, 0, -scale, x, cy + height / 2)))
        x += glyphs[n].width * scale
    return pen.getCommands()


def draw_chip_svg(w, h, value):
    """The 500 chip of the Andar Bahar tray, kept as a vector picture."""
    import svgkit
    w, h = w or 562, h or 559
    r = min(w, h) / 2 * 0.96
    outline = outlined_text_path(str(value), svgkit.FONT_DIR / "Anton-Regular.ttf", r * FIGURE_CAP, w / 2, h / 2)
    body = chip_body(w, h, value, show_value=False)
    body += painted_label(f'<path d="{outline}" fill="#ffffff" stroke="#000000" stroke-width="{r * 0.06:.2f}" '
                          'stroke-linejoin="round" paint-order="stroke"/>', str(value), "#ffffff")
    return svg(w, h, body) + "\n"


REGISTRY["chip_svg"] = draw_chip_svg
