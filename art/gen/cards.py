"""Card faces, suits and multipliers of the card boards, history strip and result panel."""
from svgkit import (CREAM, DISPLAY, FELT_DARK, GOLD, GOLD_DARK, RED_DARK, SLAB, SUIT_COLOUR, figures, plate, suit,
                    svg, text)

SUIT_OF_LETTER = {"H": "heart", "S": "spead", "D": "dimond", "C": "club"}


def draw_card_cell(w, h, face, suit_letter):
    """A board cell: a cream card plate with the face letter and the suit, gold framed."""
    name = SUIT_OF_LETTER[suit_letter]
    colour = SUIT_COLOUR[name]
    u = h / 432  # drawn on a 600 x 432 grid, scaled for the larger A cell
    body = plate(2 * u, 2 * u, w - 4 * u, h - 4 * u, 34 * u, fill=CREAM, border_width=14 * u, gloss=False)
    body += (f'<rect x="{26 * u:.1f}" y="{26 * u:.1f}" width="{w - 52 * u:.1f}" height="{h - 52 * u:.1f}" '
             f'rx="{20 * u:.1f}" fill="none" stroke="{GOLD}" stroke-width="{3 * u:.1f}"/>')
    body += text(w * 0.3, h * 0.52, face, 270 * u, family=SLAB, fill=colour, stroke=GOLD_DARK,
                 stroke_width=6 * u)
    body += suit(name, w * 0.7, h * 0.5, 230 * u, edge=GOLD_DARK, edge_width=5 * u)
    for x, y, rot in ((62, 66, 0), (538, 366, 180)):
        body += (f'<g transform="rotate({rot} {x * w / 600:.1f} {y * u:.1f})">'
                 f'{text(x * w / 600, y * u - 8 * u, face, 44 * u, family=SLAB, fill=colour)}'
                 f'{suit(name, x * w / 600, y * u + 34 * u, 30 * u)}</g>')
    return svg(w, h, body)


def draw_all_suit(w, h, suit_name):
    """Column button: ALL over the column's suit."""
    body = plate(3, 3, w - 6, h - 6, w * 0.12, fill="url(#green)", border_width=w * 0.04)
    body += text(w / 2, h * 0.22, "ALL", h * 0.2, family=DISPLAY, fill="#ffffff", stroke=FELT_DARK,
                 stroke_width=h * 0.02, extra='letter-spacing="6"')
    body += suit(suit_name, w / 2, h * 0.62, h * 0.5, edge="#ffffff", edge_width=h * 0.02)
    return svg(w, h, body)


def draw_all_face(w, h, face):
    """Row button: ALL beside the row's face letter."""
    body = plate(3, 3, w - 6, h - 6, h * 0.16, fill="url(#green)", border_width=h * 0.05)
    body += text(w * 0.32, h * 0.53, "ALL", h * 0.42, family=DISPLAY, fill="#ffffff", stroke=FELT_DARK,
                 stroke_width=h * 0.03, extra='letter-spacing="6"')
    body += text(w * 0.72, h * 0.53, face, h * 0.62, family=SLAB, fill="#ffffff", stroke=GOLD_DARK,
                 stroke_width=h * 0.035)
    return svg(w, h, body)


def draw_face_letter(w, h, face):
    """A face letter, white with a gold edge, on transparent ground."""
    size = min(h * 0.95, w * 1.25)
    body = text(w / 2, h * 0.52, face, size, family=SLAB, fill="#ffffff", stroke="url(#goldh)",
                stroke_width=size * 0.08)
    return svg(w, h, body)


def draw_suit_symbol(w, h, suit_name):
    """A suit symbol in its colour with a gold edge, on transparent ground."""
    size = min(w, h) * 0.88
    return svg(w, h, suit(suit_name, w / 2, h / 2, size, edge="url(#goldh)", edge_width=size * 0.07))


def draw_multiplier(w, h, value):
    """'2x' to '20x' (1x as N) in light figures on a dark red plate with a gold rim.

    The pages show it small (the history strip's slot, a report table cell),
    on dark and on light ground alike, so the plate carries its own ground and
    the figures fill it: 0.6 of its height for two characters, as wide as the
    plate allows for three.
    """
    label = "N" if value == 1 else f"{value}x"
    rim = h * 0.04
    body = plate(0, 0, w, h, h * 0.18, fill=RED_DARK, border="url(#goldh)", border_width=rim, gloss=False)
    # Three characters are width-bound: they take the plate's whole inside
    # but a sliver, or "20x" ends up shorter than the page's smallest figures.
    body += figures(w / 2, h / 2, label, h * 0.6, fill="#ffffff", stroke="#000000", stroke_width=h * 0.03,
                    max_width=w - 2.4 * rim)
    return svg(w, h, body)


REGISTRY = {
    "card_cell": lambda w, h, face, suit: draw_card_cell(w, h, face, suit),
    "all_suit": lambda w, h, suit: draw_all_suit(w, h, suit),
    "all_face": draw_all_face,
    "face_letter": draw_face_letter,
    "suit_symbol": lambda w, h, suit: draw_suit_symbol(w, h, suit),
    "multiplier": draw_multiplier,
}
