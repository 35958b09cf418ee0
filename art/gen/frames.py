"""Frames, strips and boxes that the pages lay their own texts and controls over."""
from svgkit import (DISPLAY, FELT_DARK, GOLD, GOLD_LIGHT, RED_DARK, diamond_pattern, frame_opening, lights,
                    plate, svg, text)


def framed_panel(w, h, fill, border, radius):
    """A gold-rimmed panel with a fine inner line, the house frame of every box."""
    inner = border * 1.9
    return (plate(1, 1, w - 2, h - 2, radius, fill=fill, border_width=border, gloss=False)
            + f'<rect x="{inner:.1f}" y="{inner:.1f}" width="{w - 2 * inner:.1f}" height="{h - 2 * inner:.1f}" '
              f'rx="{max(radius - inner, 2):.1f}" fill="none" stroke="{GOLD_LIGHT}" stroke-opacity="0.55" '
              f'stroke-width="{max(border * 0.18, 1):.1f}"/>')


def draw_navbar(w, h):
    """The header strip of the game pages."""
    defs = ('<linearGradient id="bar" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7a0a18"/>'
            '<stop offset="0.55" stop-color="#4a0410"/><stop offset="1" stop-color="#2a0208"/></linearGradient>')
    body = (f'<rect width="{w}" height="{h}" fill="url(#bar)"/>' + diamond_pattern(w, h, 22, GOLD, 0.12)
            + f'<rect width="{w}" height="{h * 0.42:.1f}" fill="url(#gloss)" opacity="0.35"/>'
            + f'<rect y="{h - 4}" width="{w}" height="4" fill="url(#goldh)"/><rect width="{w}" height="2" fill="{GOLD}"/>')
    return svg(w, h, body, defs)


def draw_ab_panel(w, h):
    """Andar Bahar board heading: ANDAR and BAHAR labels at the left, a dark chip tray at the top right.

    The page lays the Andar row over the Bahar row in the lower 73 % of the
    panel, right of the label column, the chip tray at 51 % to 99 % across
    and 4 % to 19 % down, and its "Family" line over the top left corner (to
    about 25 % across and 19 % down), which the heading leaves free.
    """
    label_w = w * 0.072
    rows_top = h * 0.27
    half = (h - rows_top) / 2
    body = framed_panel(w, h, "#fff8e6", 6, 18)
    body += text(w * 0.38, h * 0.13, "ANDAR  BAHAR", h * 0.14, fill="#a8111f", stroke="#ffffff",
                 stroke_width=4, extra='letter-spacing="4"')
    body += (f'<rect x="{w * 0.51:.1f}" y="{h * 0.04:.1f}" width="{w * 0.48:.1f}" height="{h * 0.15:.1f}" '
             f'rx="14" fill="#1b1b1b" stroke="url(#goldh)" stroke-width="4"/>')
    for k, (label, fill) in enumerate((("ANDAR", "#1f5fbf"), ("BAHAR", "#d89a00"))):
        y = rows_top + k * half
        body += (f'<rect x="8" y="{y + 4:.1f}" width="{label_w - 10:.1f}" height="{half - 8:.1f}" rx="12" '
                 f'fill="{fill}" stroke="url(#goldh)" stroke-width="4"/>')
        body += (f'<g transform="rotate(-90 {label_w / 2 + 3:.1f} {y + half / 2:.1f})">'
                 + text(label_w / 2 + 3, y + half / 2, label, min(label_w * 0.5, half * 0.26), fill="#ffffff", stroke="#000000",
                        stroke_width=3, extra='letter-spacing="3"') + "</g>")
    return svg(w, h, body)


def draw_board_frame(w, h):
    """The card board's frame: a slim gold moulding around dark felt.

    The page places the board's cells from 1 % to 100 % of the frame's height
    and from 1.2 % to 98 % of its width, so the moulding stays within the
    outer 0.75 % of each side and the felt inside it is the frame's opening.
    """
    s = h / 1888
    border = 14 * s
    body = framed_panel(w, h, "url(#felt)", border, 40 * s)
    body += diamond_pattern(w, h, 120 * s, GOLD, 0.06)
    body += frame_opening(1 + border, 1 + border, w - 2 - 2 * border, h - 2 - 2 * border)
    return svg(w, h, body)


def draw_limits_box(w, h):
    """Stake limits beside the card board: minimum in 5, out 10; maximum in 10000, out 50000."""
    body = framed_panel(w, h, "url(#red)", 14, 40)
    cols = (w * 0.2, w * 0.5, w * 0.8)
    body += text(cols[1], h * 0.24, "IN", h * 0.15, fill=GOLD_LIGHT)
    body += text(cols[2], h * 0.24, "OUT", h * 0.15, fill=GOLD_LIGHT)
    body += f'<path d="M{w * 0.08:.1f} {h * 0.37:.1f} H{w * 0.92:.1f}" stroke="{GOLD}" stroke-width="3"/>'
    for y, label, low, high in ((h * 0.52, "MIN", "5", "10"), (h * 0.76, "MAX", "10000", "50000")):
        body += text(cols[0], y, label, h * 0.15, fill=GOLD_LIGHT)
        body += text(cols[1], y, low, h * 0.16, fill="#ffffff", stroke="#3a0000", stroke_width=3)
        body += text(cols[2], y, high, h * 0.16, fill="#ffffff", stroke="#3a0000", stroke_width=3)
    return svg(w, h, body)


def draw_dialog_box(w, h):
    """Background of the card page's message label."""
    body = framed_panel(w, h, "url(#felt)", 18, 60)
    body += f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w * 0.4:.1f}" ry="{h * 0.32:.1f}" fill="{GOLD}" opacity="0.08"/>'
    return svg(w, h, body)


# Left edge and width of the history strip's ten columns, in percent of the strip.
HISTORY_COLUMNS = ((0, 21.1), (21, 8.7), (30, 8.4), (38.5, 8.4), (47.2, 8.4), (55.8, 8.4), (64.3, 8.4),
                   (73, 8.4), (81.5, 8.4), (90.5, 8.4))


def draw_history_frame(w, h):
    """Ten result slots, a wide first one: card above, multiplier below."""
    body = plate(0, 0, w, h, 8, fill="#2a0208", border_width=2.5, gloss=False)
    for k, (left, width) in enumerate(HISTORY_COLUMNS):
        x, cw = w * left / 100 + 1.5, w * width / 100 - 3
        top_fill = "#5e0610" if k == 0 else FELT_DARK
        body += (f'<rect x="{x:.1f}" y="{h * 0.03:.1f}" width="{cw:.1f}" height="{h * 0.6:.1f}" rx="3" '
                 f'fill="{top_fill}" stroke="{GOLD}" stroke-width="1"/>'
                 f'<rect x="{x:.1f}" y="{h * 0.66:.1f}" width="{cw:.1f}" height="{h * 0.31:.1f}" rx="3" '
                 f'fill="#120202" stroke="{GOLD}" stroke-width="1"/>')
    return svg(w, h, body)


def draw_win_box(w, h):
    """The Play, Win and Game ID boxes of the card page."""
    return svg(w, h, framed_panel(w, h, "url(#red)", 10, h * 0.4))


def draw_lucky_sign(w, h):
    """The lit sign under the card wheel: LUCKY CARD in capitals inside marquee bulbs."""
    body = framed_panel(w, h, "url(#red)", 12, 60)
    step = 26
    xs = range(40, int(w) - 30, step)
    for x in xs:
        for y in (24, h - 24):
            body += (f'<circle cx="{x}" cy="{y}" r="9" fill="#ffe9a0" opacity="0.35"/>'
                     f'<circle cx="{x}" cy="{y}" r="5.5" fill="#fffbe6"/>')
    body += text(w / 2, h * 0.52, "LUCKY CARD", h * 0.34, family=DISPLAY, fill="url(#gold)",
                 stroke="#3a0000", stroke_width=6, extra='letter-spacing="6"')
    return svg(w, h, body)


def draw_timer_face(w, h):
    """The countdown's face: a stopwatch with a dark dial for the green figures."""
    cx, cy, r = w / 2, h * 0.55, min(w, h * 0.9) * 0.45
    body = (f'<rect x="{cx - 30:.1f}" y="{cy - r - 40:.1f}" width="60" height="50" rx="8" fill="url(#goldh)"/>'
            f'<rect x="{cx - 52:.1f}" y="{cy - r - 58:.1f}" width="104" height="28" rx="10" fill="url(#gold)"/>'
            f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="url(#goldh)"/>'
            f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * 0.9:.1f}" fill="{RED_DARK}"/>'
            f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * 0.82:.1f}" fill="#0b0b0b" stroke="{GOLD}" stroke-width="4"/>'
            + lights(cx, cy, r * 0.865, 30, 3.2, colour=GOLD_LIGHT, glow=GOLD))
    return svg(w, h, body)


REGISTRY = {
    "navbar": draw_navbar,
    "ab_panel": draw_ab_panel,
    "board_frame": draw_board_frame,
    "limits_box": draw_limits_box,
    "dialog_box": draw_dialog_box,
    "history_frame": draw_history_frame,
    "win_box": draw_win_box,
    "lucky_sign": draw_lucky_sign,
    "timer_face": draw_timer_face,
}
