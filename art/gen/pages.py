"""Full-window backgrounds, the splash pictures and the game switcher's tiles.

Placements quoted in the docstrings are where the pages lay their own
fields, buttons and texts over each picture, in percent of the window.
"""
import math

from frames import framed_panel
from svgkit import (CREAM, DISPLAY, FELT_DARK, GOLD, GOLD_LIGHT, SANS, SLAB, SUIT_COLOUR, diamond_pattern,
                    painted_label, polar, sector_path, suit, svg, text)


def felt(w, h, pattern_step):
    return (f'<rect width="{w}" height="{h}" fill="url(#felt)"/>' + diamond_pattern(w, h, pattern_step, GOLD, 0.07)
            + f'<rect width="{w}" height="{h}" fill="url(#vignette)"/>')


VIGNETTE = ('<radialGradient id="vignette" cx="0.5" cy="0.5" r="0.75"><stop offset="0.6" stop-color="#000" '
            'stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.55"/></radialGradient>')


def playing_card(x, y, cw, ch, face, suit_name, angle):
    colour = SUIT_COLOUR[suit_name]
    return (f'<g transform="rotate({angle} {x + cw / 2:.1f} {y + ch:.1f})" filter="url(#shadow)">'
            f'<rect x="{x:.1f}" y="{y:.1f}" width="{cw:.1f}" height="{ch:.1f}" rx="{cw * 0.08:.1f}" fill="{CREAM}" '
            f'stroke="{GOLD}" stroke-width="{cw * 0.02:.1f}"/>'
            + text(x + cw * 0.2, y + ch * 0.12, face, cw * 0.22, family=SLAB, fill=colour)
            + suit(suit_name, x + cw * 0.2, y + ch * 0.25, cw * 0.14)
            + text(x + cw / 2, y + ch * 0.52, face, cw * 0.62, family=SLAB, fill=colour, stroke=GOLD,
                   stroke_width=cw * 0.012)
            + suit(suit_name, x + cw / 2, y + ch * 0.82, cw * 0.24) + "</g>")


def roulette(cx, cy, r, count=10):
    """A decorative wheel for the artwork of the login page and the tiles."""
    step = 360 / count
    parts = [f'<circle cx="{cx}" cy="{cy}" r="{r * 1.06:.1f}" fill="url(#goldh)" filter="url(#shadow)"/>',
             f'<circle cx="{cx}" cy="{cy}" r="{r:.1f}" fill="#3b1d0a"/>']
    for k in range(count):
        parts.append(f'<path d="{sector_path(cx, cy, r * 0.45, r * 0.97, k * step, (k + 1) * step)}" '
                     f'fill="{"#8c0a1f" if k % 2 else "#0b5a3a"}" stroke="{GOLD}" stroke-width="{r * 0.01:.1f}"/>')
        x, y = polar(cx, cy, r * 0.75, (k + 0.5) * step)
        parts.append(f'<g transform="rotate({(k + 0.5) * step:.1f} {x:.1f} {y:.1f})">'
                     + text(x, y, str((k * 7) % 10), r * 0.18, fill="#ffffff") + "</g>")
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.45:.1f}" fill="url(#goldh)"/>'
                 f'<circle cx="{cx}" cy="{cy}" r="{r * 0.3:.1f}" fill="{FELT_DARK}" stroke="{GOLD_LIGHT}" '
                 f'stroke-width="{r * 0.02:.1f}"/>')
    return "".join(parts)


def chip_stack(cx, base_y, r, colours):
    parts = []
    for k, colour in enumerate(colours):
        y = base_y - k * r * 0.22
        parts.append(f'<ellipse cx="{cx}" cy="{y + r * 0.08:.1f}" rx="{r:.1f}" ry="{r * 0.34:.1f}" fill="#000" opacity="0.3"/>'
                     f'<ellipse cx="{cx}" cy="{y:.1f}" rx="{r:.1f}" ry="{r * 0.34:.1f}" fill="{colour}" '
                     f'stroke="#f7f3e8" stroke-width="{r * 0.06:.1f}" stroke-dasharray="{r * 0.25:.1f} {r * 0.2:.1f}"/>')
    return "".join(parts)


def wordmark(cx, cy, size):
    """The product's name in gold over a fine red outline."""
    return (text(cx, cy, "BREVANTEL", size, family=DISPLAY, fill="url(#gold)", stroke="#3a0000",
                 stroke_width=size * 0.06, extra=f'letter-spacing="{size * 0.08:.1f}"'))


def draw_login_page(w, h):
    """Login artwork: the login box with two white field bars on the left, a plate at the top right.

    The page lays its user name and password fields at 9 % from the left,
    46 % and 49.8 % down, 24 % wide; the LOGIN button at 16 % / 57 %; Remember
    Me near 66 % down; the version lines right-aligned 1.7 % from the right
    edge from 8.5 % down; the window buttons over the top right corner.
    """
    px, py = w / 100, h / 100
    body = felt(w, h, 60)
    body += roulette(px * 70, py * 55, py * 27)
    body += chip_stack(px * 90, py * 92, py * 5, ("#c62828", "#1e5bc6", "#2b2b2b", "#8c0a1f", "#1f8f3c"))
    body += chip_stack(px * 55, py * 94, py * 4.2, ("#1e5bc6", "#e67e00", "#c62828"))
    for k, (face, suit_name) in enumerate((("J", "heart"), ("Q", "spead"), ("K", "dimond"), ("A", "club"))):
        body += playing_card(px * 84 + k * px * 2, py * 64, px * 6, py * 16, face, suit_name, -21 + 14 * k)
    # The version plate under the window buttons.
    body += framed_panel_at(px * 68, py * 7, px * 31.3, py * 10.5, "#2a0208")
    # The login box.
    body += framed_panel_at(px * 5, py * 25, px * 32, py * 47, "url(#red)")
    body += wordmark(px * 21, py * 32.5, py * 6.5)
    body += text(px * 21, py * 39, "COUNTER TERMINAL LOGIN", py * 2.4, family=SANS, weight="bold",
                 fill=GOLD_LIGHT, extra='letter-spacing="4"')
    for top in (46.9, 50.7):
        body += (f'<rect x="{px * 9:.1f}" y="{py * top:.1f}" width="{px * 24:.1f}" height="{py * 3.3:.1f}" '
                 f'rx="{py * 0.8:.1f}" fill="#ffffff" stroke="{GOLD}" stroke-width="2"/>')
    body += person_icon(px * 7.3, py * 48.55, py * 2.6) + lock_icon(px * 7.3, py * 52.35, py * 2.6)
    return svg(w, h, body, VIGNETTE)


def framed_panel_at(x, y, w, h, fill):
    return (f'<g transform="translate({x:.1f} {y:.1f})" filter="url(#shadow)">'
            + framed_panel(w, h, fill, max(min(w, h) * 0.025, 4), min(w, h) * 0.08) + "</g>")


def person_icon(cx, cy, size):
    return (f'<circle cx="{cx:.1f}" cy="{cy - size * 0.22:.1f}" r="{size * 0.22:.1f}" fill="{GOLD_LIGHT}"/>'
            f'<path d="M{cx - size * 0.4:.1f} {cy + size * 0.45:.1f} a{size * 0.4:.1f} {size * 0.36:.1f} 0 0 1 '
            f'{size * 0.8:.1f} 0 Z" fill="{GOLD_LIGHT}"/>')


def lock_icon(cx, cy, size):
    return (f'<path d="M{cx - size * 0.22:.1f} {cy:.1f} v{-size * 0.18:.1f} a{size * 0.22:.1f} {size * 0.22:.1f} 0 0 1 '
            f'{size * 0.44:.1f} 0 v{size * 0.18:.1f}" fill="none" stroke="{GOLD_LIGHT}" stroke-width="{size * 0.09:.1f}"/>'
            f'<rect x="{cx - size * 0.34:.1f}" y="{cy - size * 0.02:.1f}" width="{size * 0.68:.1f}" '
            f'height="{size * 0.48:.1f}" rx="{size * 0.08:.1f}" fill="{GOLD_LIGHT}"/>')


def draw_ab_background(w, h):
    """Andar Bahar page: a white panel on the left for the board, felt on the right.

    The right side carries the wheel (66.8 % to 94.8 % across, 20.5 % to
    70.5 % down), with a soft glow behind it, the slot of the last-50 strip
    (65.5 % to 95.7 % across, 75 % to 88.2 % down) and, under it, a dark tray
    for the tool buttons and their captions (64 % to 97 % across, 89 % to 96 %
    down). The clock, draw id, draw time and seconds left stand on the dark
    felt above the wheel, which the vignette keeps dark at the top edge.
    """
    px, py = w / 100, h / 100
    body = felt(w, h, 46)
    body += framed_panel_at(px * 0.8, py * 7.2, px * 63.4, py * 91.5, "#ffffff")
    body += (f'<circle cx="{px * 80.8:.1f}" cy="{py * 45.5:.1f}" r="{py * 27:.1f}" fill="{GOLD}" opacity="0.16"/>'
             f'<circle cx="{px * 80.8:.1f}" cy="{py * 45.5:.1f}" r="{py * 31:.1f}" fill="{GOLD}" opacity="0.08"/>')
    body += framed_panel_at(px * 64.9, py * 74.3, px * 31.4, py * 14.6, CREAM)
    body += framed_panel_at(px * 63.6, py * 89.2, px * 33.8, py * 8.6, "#0b0b0b")
    return svg(w, h, body, VIGNETTE)


def draw_report_background(w, h):
    """Report panel: dark felt in a gold frame; tabs and the grey table cover the middle."""
    body = felt(w, h, 60)
    body += (f'<rect x="{w * 0.02:.1f}" y="{h * 0.03:.1f}" width="{w * 0.96:.1f}" height="{h * 0.95:.1f}" '
             f'rx="30" fill="none" stroke="url(#goldh)" stroke-width="10"/>')
    body += wordmark(w * 0.5, h * 0.055, h * 0.04)
    return svg(w, h, body, VIGNETTE)


# Rows of the settings switches: five labels drawn here, "Sound" written by the page.
SETTINGS_LABELS = ("Auto Bet", "Auto claim", "Print Ticket", "Print Claim", "Print Cancel")


def draw_settings_background(w, h):
    """Settings: a framed light-green sheet with the switch labels and the printer line drawn in.

    The page spreads six switches over 23 % to 92 % down, 27 % from the left;
    their labels stand 9 % from the left, level with each switch. Bluetooth
    has its switch at 81 % to 93 % across, 32 % down; the printer lists,
    search, printer and save buttons sit on the right half.
    """
    px, py = w / 100, h / 100
    defs = ('<linearGradient id="sheet" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e6f8d6"/>'
            '<stop offset="1" stop-color="#b9e29a"/></linearGradient>')
    body = f'<rect width="{w}" height="{h}" fill="{FELT_DARK}"/>'
    body += f'<g transform="translate({px * 1.2:.1f} {py * 1.5:.1f})">' + framed_panel(
        px * 97.6, py * 97, "url(#sheet)", 16, 40) + "</g>"
    body += text(w / 2, py * 9, "Settings", py * 8, family=SLAB, fill="#024d00", stroke="#ffffff", stroke_width=6)
    body += f'<path d="M{px * 35:.1f} {py * 15:.1f} H{px * 65:.1f}" stroke="{GOLD}" stroke-width="4"/>'
    step = 69 * 0.1614
    for k, label in enumerate(SETTINGS_LABELS):
        y = py * (23 + 69 * 0.0964 + step * k)
        body += text(px * 9, y, label, px * 2.8, family=DISPLAY, fill="#024d00", anchor="start",
                     extra='letter-spacing="1"')
    body += f'<path d="M{px * 50:.1f} {py * 20:.1f} V{py * 88:.1f}" stroke="#024d00" stroke-opacity="0.25" stroke-width="3"/>'
    body += text(px * 79, py * 36.3, "Bluetooth", px * 2.8, family=DISPLAY, fill="#024d00", anchor="end")
    body += text(px * 75, py * 61.5, "Search and choose printer name then click -  Save", px * 1.75,
                 family=DISPLAY, fill="#024d00", extra='xml:space="preserve"')
    return svg(w, h, body, defs)


def draw_card_background(w, h):
    """Background of the card pages: felt with a soft glow behind the wheel on the left."""
    body = felt(w, h, 40)
    body += (f'<circle cx="{w * 0.19:.1f}" cy="{h * 0.38:.1f}" r="{h * 0.34:.1f}" fill="{GOLD}" opacity="0.12"/>'
             f'<rect y="{h * 0.975:.1f}" width="{w}" height="{h * 0.025:.1f}" fill="url(#goldh)" opacity="0.8"/>')
    return svg(w, h, body, VIGNETTE)


def sunburst(w, h, rays=36):
    cx, cy = w / 2, h * 0.46
    r = math.hypot(w, h)
    parts = [f'<rect width="{w}" height="{h}" fill="#9e0b16"/>']
    for k in range(rays):
        a0, a1 = 360 * k / rays, 360 * (k + 0.5) / rays
        x0, y0 = polar(cx, cy, r, a0)
        x1, y1 = polar(cx, cy, r, a1)
        parts.append(f'<path d="M{cx:.1f} {cy:.1f} L{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f} Z" fill="#c8141f"/>')
    parts.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{h * 0.45:.1f}" fill="#ffd36b" opacity="0.18"/>'
                 f'<rect width="{w}" height="{h}" fill="url(#vignette)"/>')
    return "".join(parts), cx, cy


def draw_splash(w, h, scale=1):
    """The card pages' loader: the product's logo on a red sunburst.

    The loader lays its bar at 63 % and its "LOADING..." line from 65 % of
    the window's height over this picture (shown covering the window), so the
    logo and the name stay above 58 % and the subtitle below 72 %.
    """
    del scale
    body, cx, _ = sunburst(w, h)
    cy, r = h * 0.26, h * 0.17
    body += (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="url(#goldh)" filter="url(#shadow)"/>'
             f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * 0.86:.1f}" fill="#5e0610"/>'
             + suit("spead", cx - r * 0.3, cy - r * 0.28, r * 0.42, fill=GOLD_LIGHT)
             + suit("heart", cx + r * 0.3, cy - r * 0.28, r * 0.42, fill=GOLD_LIGHT)
             + suit("club", cx - r * 0.3, cy + r * 0.3, r * 0.42, fill=GOLD_LIGHT)
             + suit("dimond", cx + r * 0.3, cy + r * 0.3, r * 0.42, fill=GOLD_LIGHT))
    body += painted_label(wordmark(cx, h * 0.51, h * 0.12), "BREVANTEL")
    body += painted_label(text(cx, h * 0.78, "COUNTER TERMINAL", h * 0.04, family=SANS, weight="bold", fill=GOLD_LIGHT,
                               extra=f'letter-spacing="{h * 0.012:.1f}"'), "COUNTER TERMINAL")
    return svg(w, h, body, VIGNETTE)


def draw_info_background(w, h):
    """The older information panel's background: plain felt in a gold frame."""
    body = f'<rect width="{w}" height="{h}" fill="url(#felt)"/><rect width="{w}" height="{h}" fill="url(#vignette)"/>'
    body += (f'<rect x="{w * 0.02:.1f}" y="{h * 0.03:.1f}" width="{w * 0.96:.1f}" height="{h * 0.94:.1f}" '
             f'rx="{h * 0.03:.1f}" fill="none" stroke="url(#goldh)" stroke-width="{h * 0.01:.1f}"/>')
    return svg(w, h, body, VIGNETTE)


def tile_title(w, h, title):
    """The tile's name on a dark banner across its middle.

    The pages crop the tile's picture to fill wider boxes (down to the middle
    half of its height on the card pages) and lay their own label strip over
    its bottom fifth, so the banner sits between 30 % and 50 % of the height.
    """
    return (f'<rect x="0" y="{h * 0.3:.1f}" width="{w}" height="{h * 0.2:.1f}" fill="#000" opacity="0.55"/>'
            + f'<rect x="0" y="{h * 0.3:.1f}" width="{w}" height="{h * 0.008:.1f}" fill="url(#goldh)"/>'
            + f'<rect x="0" y="{h * 0.492:.1f}" width="{w}" height="{h * 0.008:.1f}" fill="url(#goldh)"/>'
            + text(w / 2, h * 0.4, title, h * 0.15, fill="url(#gold)", stroke="#3a0000", stroke_width=h * 0.01,
                   extra=f'letter-spacing="{h * 0.015:.1f}"'))


def draw_tile_andar_bahar(w, h):
    """Game switcher tile of Andar Bahar: the digit wheel between an Andar and a Bahar box."""
    body, _, _ = sunburst(w, h)
    body += roulette(w / 2, h * 0.62, h * 0.27)
    for x, fill, label in ((w * 0.16, "#1f5fbf", "ANDAR"), (w * 0.84, "#d89a00", "BAHAR")):
        body += (f'<rect x="{x - w * 0.12:.1f}" y="{h * 0.5:.1f}" width="{w * 0.24:.1f}" height="{h * 0.3:.1f}" '
                 f'rx="{h * 0.04:.1f}" fill="{fill}" stroke="url(#goldh)" stroke-width="{h * 0.015:.1f}" '
                 'filter="url(#shadow)"/>'
                 + text(x, h * 0.62, label, h * 0.08, fill="#ffffff", stroke="#000", stroke_width=h * 0.008))
    body += tile_title(w, h, "ANDAR BAHAR")
    return svg(w, h, body, VIGNETTE)


def draw_tile_lucky_card(w, h):
    """Game switcher tile of the card games: a fan of J, Q and K with chips."""
    body = felt(w, h, 60)
    cw, ch = w * 0.17, h * 0.5
    for k, (face, suit_name) in enumerate((("J", "heart"), ("Q", "spead"), ("K", "dimond"))):
        body += playing_card(w / 2 - cw / 2 + (k - 1) * cw * 0.55, h * 0.34, cw, ch, face, suit_name, -18 + 18 * k)
    body += chip_stack(w * 0.17, h * 0.72, h * 0.09, ("#c62828", "#1e5bc6", "#2b2b2b", "#e67e00"))
    body += chip_stack(w * 0.83, h * 0.72, h * 0.09, ("#8c0a1f", "#1f8f3c", "#1e5bc6"))
    body += tile_title(w, h, "LUCKY CARD")
    return svg(w, h, body, VIGNETTE)


REGISTRY = {
    "login_page": draw_login_page,
    "ab_background": draw_ab_background,
    "report_background": draw_report_background,
    "settings_background": draw_settings_background,
    "card_background": draw_card_background,
    "splash": draw_splash,
    "info_background": draw_info_background,
    "tile_andar_bahar": draw_tile_andar_bahar,
    "tile_lucky_card": draw_tile_lucky_card,
}
