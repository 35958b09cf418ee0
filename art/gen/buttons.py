"""Buttons, icons, plates and small boxes of the page frames and tool bars."""
import math

from svgkit import (CREAM, DISPLAY, FELT_DARK, GOLD_LIGHT, RED_DARK, plate, round_button, svg, text)

FILLS = {"red": "url(#red)", "green": "url(#green)"}

# White glyphs drawn in a 100 x 100 box for the round icon buttons.
W = 'fill="none" stroke="#ffffff" stroke-linecap="round" stroke-linejoin="round"'
GLYPHS = {
    "cross": f'<path d="M33 33 L67 67 M67 33 L33 67" {W} stroke-width="10"/>',
    "minimize": f'<path d="M30 56 L70 56" {W} stroke-width="10"/>',
    "info": ('<circle cx="50" cy="29" r="6.5" fill="#fff"/>'
             f'<path d="M50 44 L50 74 M42 44 L50 44 M42 74 L58 74" {W} stroke-width="9"/>'),
    "arrow_up": f'<path d="M50 74 L50 28 M32 45 L50 27 L68 45" {W} stroke-width="9"/>',
    "clear": (f'<path d="M30 38 L70 38 M44 38 L44 31 L56 31 L56 38 M35 38 L38 73 L62 73 L65 38 '
              f'M45 47 L45 65 M55 47 L55 65" {W} stroke-width="6"/>'),
    "repeat": (f'<path d="M30 52 A20 20 0 0 1 64 36 M70 48 A20 20 0 0 1 36 64" {W} stroke-width="8"/>'
               '<path d="M58 26 L72 36 L58 44 Z M42 56 L28 64 L42 74 Z" fill="#fff"/>'),
    "double": text(50, 51, "2x", 40, family=DISPLAY, fill="#ffffff"),
    "printer": ('<rect x="34" y="24" width="32" height="18" rx="2" fill="#fff"/>'
                '<rect x="24" y="40" width="52" height="24" rx="5" fill="#fff"/>'
                '<rect x="34" y="56" width="32" height="20" rx="2" fill="#fff" stroke="#8a1020" stroke-width="3"/>'
                '<path d="M39 63 L61 63 M39 69 L55 69" stroke="#8a1020" stroke-width="3"/>'
                '<circle cx="68" cy="47" r="3" fill="#2ecc71"/>'),
    "search": (f'<circle cx="45" cy="45" r="16" {W} stroke-width="8"/>'
               f'<path d="M57 57 L72 72" {W} stroke-width="11"/>'),
}


def gear_glyph(teeth=8, outer=34, inner=25, hole=10):
    """A cog wheel: teeth as one path around the rim, a hole in the middle."""
    points = []
    for k in range(teeth * 2):
        r = outer if k % 2 == 0 else inner
        for edge in (-0.5, 0.5):
            a = math.radians((k + 0.5 + edge * 0.7) * 180 / teeth)
            points.append(f"{50 + r * math.sin(a):.1f} {50 - r * math.cos(a):.1f}")
    rim = "M" + " L".join(points) + " Z"
    centre = f"M{50 - hole} 50 a{hole} {hole} 0 1 0 {2 * hole} 0 a{hole} {hole} 0 1 0 {-2 * hole} 0 Z"
    return f'<path fill="#ffffff" fill-rule="evenodd" d="{rim} {centre}"/>'


GLYPHS["gear"] = gear_glyph()


def draw_icon_button(w, h, glyph, fill="red"):
    size = min(w, h)
    body = (f'<g transform="translate({(w - size) / 2:.2f} {(h - size) / 2:.2f})">'
            f"{round_button(size, GLYPHS[glyph], FILLS.get(fill, fill))}</g>")
    return svg(w, h, body)


# Faces under a caption the page writes in white: dark enough for 4.5:1 all
# over, so they carry no gloss.
CAPTION_FACES = (
    '<linearGradient id="redface" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9c0f1c"/>'
    f'<stop offset="1" stop-color="{RED_DARK}"/></linearGradient>'
    '<linearGradient id="greenface" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#136b47"/>'
    f'<stop offset="1" stop-color="{FELT_DARK}"/></linearGradient>')


def draw_label_plate(w, h, label, fill="red"):
    """A button face; an empty label leaves a darker face for the page's own white caption."""
    if label:
        body = plate(1, 1, w - 2, h - 2, min(w, h) * 0.3, fill=FILLS[fill])
        body += text(w / 2, h * 0.53, label, h * 0.56, family=DISPLAY, fill="#ffffff",
                     stroke="#3a0000", stroke_width=h * 0.06, extra='letter-spacing="2"')
        return svg(w, h, body)
    body = plate(1, 1, w - 2, h - 2, min(w, h) * 0.3, fill=f"url(#{fill}face)", gloss=False)
    return svg(w, h, body, CAPTION_FACES)


def draw_value_box(w, h, label):
    """PLAY and WIN boxes: the word on the left, a dark field for the page's number on the right."""
    r = h * 0.28
    body = plate(1, 1, w - 2, h - 2, r, fill="url(#red)")
    body += (f'<rect x="{w * 0.41:.1f}" y="{h * 0.16:.1f}" width="{w * 0.555:.1f}" height="{h * 0.68:.1f}" '
             f'rx="{r * 0.6:.1f}" fill="{CREAM}" stroke="{RED_DARK}" stroke-width="2"/>')
    body += text(w * 0.205, h * 0.52, label, h * 0.5, fill=GOLD_LIGHT, stroke="#3a0000", stroke_width=3)
    return svg(w, h, body)


def draw_balance_box(w, h):
    """Point balance: a coin stack and the word POINTS, a light field on the right for the figure."""
    body = plate(1, 1, w - 2, h - 2, h * 0.3, fill="url(#green)")
    body += (f'<rect x="{w * 0.47:.1f}" y="{h * 0.15:.1f}" width="{w * 0.5:.1f}" height="{h * 0.7:.1f}" '
             f'rx="{h * 0.18:.1f}" fill="{CREAM}" stroke="{FELT_DARK}" stroke-width="2"/>')
    for k in range(3):
        y = h * (0.66 - 0.14 * k)
        body += (f'<ellipse cx="{h * 0.62:.1f}" cy="{y:.1f}" rx="{h * 0.3:.1f}" ry="{h * 0.12:.1f}" '
                 'fill="url(#goldh)" stroke="#6b4a00" stroke-width="1.2"/>')
    body += text(w * 0.28, h * 0.52, "POINTS", h * 0.44, fill="#ffffff", stroke=FELT_DARK, stroke_width=3)
    return svg(w, h, body)


def draw_digit_box(w, h, colour):
    """The Andar (blue) and Bahar (yellow) digit boxes: a coloured plate with two light windows.

    The page writes the digit (dark red, 4 % of the window height) from 5 %
    down and the stake (dark blue, 3 %, Anton) near the bottom. Their line
    boxes take about 5 % to 48 % and 52 % to 94 % of the box's height, so the
    two light windows fill those bands; the plate's colour shows in its rim
    and in the thin line between them.
    """
    faces = {"blue": ("#5aa9ff", "#1f5fbf", "#0c2f6b", "#eef5ff"), "yellow": ("#ffe680", "#f2b705", "#8a5a00", "#fff8dc")}
    light, mid, dark, window = faces[colour]
    defs = (f'<linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.55" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/></linearGradient>')
    body = plate(1, 1, w - 2, h - 2, w * 0.18, fill="url(#face)", border_width=w * 0.05, gloss=False)
    for top, bottom in ((0.045, 0.495), (0.51, 0.955)):
        body += (f'<rect x="{w * 0.09:.1f}" y="{h * top:.1f}" width="{w * 0.82:.1f}" height="{h * (bottom - top):.1f}" '
                 f'rx="{w * 0.1:.1f}" fill="{window}" stroke="{dark}" stroke-opacity="0.5" stroke-width="1"/>')
    return svg(w, h, body, defs)


def draw_floating_box(w, h):
    """The stake bubble shown above a box, its pointer towards the box.

    A dark felt bubble in a gold rim: the page writes the stake and the payout
    on it in white, one line in each half of the body above the pointer.
    """
    tail = h * 0.16
    body = (f'<path d="M2 2 H{w - 2} V{h - tail} H{w * 0.62:.1f} L{w / 2:.1f} {h - 1.5} L{w * 0.38:.1f} {h - tail} '
            f'H2 Z" fill="{FELT_DARK}" stroke="url(#goldh)" stroke-width="2.5" stroke-linejoin="round"/>'
            f'<path d="M7 {(h - tail) / 2:.1f} H{w - 7}" stroke="{GOLD_LIGHT}" stroke-opacity="0.45" stroke-width="1"/>')
    return svg(w, h, body)


def draw_message_box(w, h):
    """The toast's background: a dark felt slip in a gold frame.

    The felt is the dark end of the house green throughout: the toast's white
    text spans most of the slip's width, and the lighter centre of the felt
    gradient gave it less than 4.5:1 where the page scales the slip down.
    """
    body = plate(2, 2, w - 4, h - 4, h * 0.22, fill=FELT_DARK, border_width=h * 0.06, gloss=False)
    body += (f'<rect x="{h * 0.14:.1f}" y="{h * 0.14:.1f}" width="{w - h * 0.28:.1f}" height="{h * 0.72:.1f}" '
             f'rx="{h * 0.14:.1f}" fill="none" stroke="{GOLD_LIGHT}" stroke-opacity="0.5" stroke-width="1.5"/>')
    return svg(w, h, body)


def draw_tab_plate(w, h):
    """A report tab: a rounded-top gold-edged green tab; the page writes the tab's title on it in white.

    The face is the dark caption green, its highlight kept to a thin band at
    the top, so the white title reaches 4.5:1 all over.
    """
    r = h * 0.35
    body = (f'<path d="M2 {h} V{r + 2} Q2 2 {r + 2} 2 H{w - r - 2} Q{w - 2} 2 {w - 2} {r + 2} V{h} Z" '
            'fill="url(#goldh)"/>'
            f'<path d="M6 {h} V{r + 5} Q6 6 {r + 5} 6 H{w - r - 5} Q{w - 6} 6 {w - 6} {r + 5} V{h} Z" '
            'fill="url(#greenface)"/>'
            f'<rect x="10" y="8" width="{w - 20}" height="{h * 0.16:.1f}" rx="{r * 0.5:.1f}" fill="url(#gloss)" opacity="0.5"/>')
    return svg(w, h, body, CAPTION_FACES)


def draw_wifi_off(w, h):
    """The no-internet icon: white strokes on a 24 x 24 grid."""
    del w, h
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none" '
            'stroke="#ffffff" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">'
            '<path d="M2 2 L22 22"/><path d="M8.5 16.5 a5 5 0 0 1 7 0"/><path d="M2 8.8 a15 15 0 0 1 4.2 -2.6"/>'
            '<path d="M10.7 5.1 a15 15 0 0 1 11.3 3.7"/><path d="M5 12.6 a10 10 0 0 1 5.2 -2.6"/>'
            '<path d="M16.8 11.2 a10 10 0 0 1 2.2 1.4"/><circle cx="12" cy="20" r="0.6" fill="#ffffff"/></svg>\n')


REGISTRY = {
    "icon_button": draw_icon_button,
    "label_plate": draw_label_plate,
    "value_box": draw_value_box,
    "balance_box": draw_balance_box,
    "digit_box": draw_digit_box,
    "floating_box": draw_floating_box,
    "message_box": draw_message_box,
    "tab_plate": draw_tab_plate,
    "wifi_off": draw_wifi_off,
}
