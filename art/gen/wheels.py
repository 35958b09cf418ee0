"""The result wheels: the Andar Bahar digit rings and the card wheels' rings.

Sector orders come from art/wheel-orders.json, the same table the pages'
spin code is checked against, so a ring and its spin can never disagree.
Angles are measured clockwise from straight up; the top sector at rest is
sector 0 of each order list.
"""
import json
import math
import pathlib

from svgkit import (DISPLAY, GOLD_LIGHT, SLAB, lights, polar, sector_path, suit, svg, text)

ORDERS = json.loads((pathlib.Path(__file__).resolve().parent.parent / "wheel-orders.json").read_text())


def ring(cx, cy, r_in, r_out, count, first_line, colours, line_colour, line_width):
    """Sectors between first_line + k * step and the next line, alternately coloured."""
    step = 360 / count
    parts = []
    for k in range(count):
        start = first_line - step + k * step
        parts.append(f'<path d="{sector_path(cx, cy, r_in, r_out, start, start + step)}" '
                     f'fill="{colours[k % len(colours)]}"/>')
    for k in range(count):
        x1, y1 = polar(cx, cy, r_in, first_line + k * step)
        x2, y2 = polar(cx, cy, r_out, first_line + k * step)
        parts.append(f'<line x1="{x1:.2f}" y1="{y1:.2f}" x2="{x2:.2f}" y2="{y2:.2f}" '
                     f'stroke="{line_colour}" stroke-width="{line_width:.2f}"/>')
    return "".join(parts)


def sector_centre(k, count, first_line):
    step = 360 / count
    return first_line - step / 2 + k * step


def upright(cx, cy, angle, content):
    """Rotates a label drawn at the top so its foot points to the centre in its sector."""
    return f'<g transform="rotate({angle:.3f} {cx:.2f} {cy:.2f})">{content}</g>'


def draw_digit_ring(w, h, ring_name):
    """Andar Bahar ring: ten 36-degree sectors, the top sector centred on the top."""
    order = ORDERS["andar_bahar"][ring_name]
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 * 0.99
    if ring_name == "outer":
        colours, digit_fill, digit_edge, label_r, size, hub = ("#8c0a1f", "#0b5a3a"), "#ffffff", "#2a0006", 0.855, 0.2, 0.7
    else:
        colours, digit_fill, digit_edge, label_r, size, hub = ("#f6d77a", "#fbf0cf"), "#8d0807", "#ffffff", 0.76, 0.3, 0.48
    body = [f'<circle cx="{cx}" cy="{cy}" r="{r:.2f}" fill="url(#goldh)"/>',
            ring(cx, cy, r * hub, r * 0.96, 10, 18, colours, "url(#goldh)", r * 0.018),
            f'<circle cx="{cx}" cy="{cy}" r="{r * hub:.2f}" fill="#3a0510"/>',
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.96:.2f}" fill="none" stroke="#5a3a00" stroke-width="{r * 0.01:.2f}"/>']
    for k, digit in enumerate(order):
        angle = sector_centre(k, 10, 18)
        label = text(cx, cy - r * label_r, str(digit), r * size, family=DISPLAY, fill=digit_fill,
                     stroke=digit_edge, stroke_width=r * 0.02)
        body.append(upright(cx, cy, angle, label))
    return svg(w, h, "".join(body))


def draw_wood_ring(w, h):
    """Wooden frame over the Andar Bahar wheel; the jewel at its top marks the selected sector.

    The picture is laid 110 % wide, 115 % high and centred 47 % down the wheel
    region, so the rings' centre sits 3 % of the region below the picture's centre.
    """
    region = h / 1.15
    cx, cy = w / 2, h / 2 + 0.03 * region
    r_ring = 0.49 * region
    r_out = min(cx, cy, h - cy) - 3
    r_in = r_ring - 6
    band = (r_out + r_in) / 2
    defs = ('<radialGradient id="wood" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="{r_in / r_out * 0.98:.3f}" stop-color="#3b1d0a"/>'
            f'<stop offset="{(band / r_out):.3f}" stop-color="#9a5a2a"/>'
            '<stop offset="1" stop-color="#3b1d0a"/></radialGradient>'
            '<radialGradient id="gem" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffd0d6"/>'
            '<stop offset="0.35" stop-color="#e0132c"/><stop offset="1" stop-color="#4d0010"/></radialGradient>')
    body = [f'<path fill-rule="evenodd" fill="url(#wood)" d="M{cx - r_out:.2f} {cy:.2f} a{r_out:.2f} {r_out:.2f} 0 1 0 '
            f'{2 * r_out:.2f} 0 a{r_out:.2f} {r_out:.2f} 0 1 0 {-2 * r_out:.2f} 0 Z M{cx - r_in:.2f} {cy:.2f} '
            f'a{r_in:.2f} {r_in:.2f} 0 1 0 {2 * r_in:.2f} 0 a{r_in:.2f} {r_in:.2f} 0 1 0 {-2 * r_in:.2f} 0 Z"/>']
    for k in range(14):  # grain
        rr = r_in + (r_out - r_in) * (k + 0.5) / 14
        body.append(f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{rr:.2f}" fill="none" stroke="#2a1206" '
                    f'stroke-opacity="{0.08 + 0.06 * (k % 3):.2f}" stroke-width="1"/>')
    body.append(f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r_in:.2f}" fill="none" stroke="url(#goldh)" stroke-width="4"/>')
    body.append(f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r_out:.2f}" fill="none" stroke="url(#goldh)" stroke-width="4"/>')
    for k in range(1, 20):  # brass studs, leaving the top for the jewel
        x, y = polar(cx, cy, band, 18 * k)
        body.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="5" fill="url(#goldh)" stroke="#5a3a00" stroke-width="1"/>')
    jx, jy = cx, cy - band
    body.append(f'<path d="M{jx - 22:.2f} {jy - 6:.2f} L{jx + 22:.2f} {jy - 6:.2f} L{jx:.2f} {jy + 34:.2f} Z" '
                'fill="url(#goldh)" stroke="#5a3a00" stroke-width="2"/>')
    body.append(f'<circle cx="{jx:.2f}" cy="{jy - 8:.2f}" r="20" fill="url(#goldh)" stroke="#5a3a00" stroke-width="2"/>')
    body.append(f'<circle cx="{jx:.2f}" cy="{jy - 8:.2f}" r="14" fill="url(#gem)"/>')
    return svg(w, h, "".join(body), defs)


def draw_center_ball(w, h):
    """The ball in the middle of the Andar Bahar wheel, under the result digits.

    The digits are dark red with a white outline and fill most of the ball, so
    the ball stays light almost to its rim (4.5:1 against that red).
    """
    del w, h
    defs = ('<radialGradient id="ball" cx="0.4" cy="0.36" r="0.7"><stop offset="0" stop-color="#fffdf2"/>'
            '<stop offset="0.6" stop-color="#fbefc4"/><stop offset="1" stop-color="#f1d583"/></radialGradient>')
    points = " ".join(f"{x:.1f},{y:.1f}" for k in range(16)
                      for x, y in [polar(100, 100, 98 if k % 2 == 0 else 92, 22.5 * k)])
    body = (f'<circle cx="100" cy="100" r="98" fill="#8a6414"/>'
            f'<polygon points="{points}" fill="#5c3d00" opacity="0.6"/>'
            '<circle cx="100" cy="100" r="90" fill="url(#ball)"/>'
            '<circle cx="100" cy="100" r="90" fill="none" stroke="#b07d12" stroke-width="2"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">'
            f"<defs>{defs}</defs>{body}</svg>\n")


def draw_green_selector(w, h):
    """Green outline of the top 36-degree sector of both Andar Bahar rings.

    Laid 37 % x 40 % of the wheel region, centred 49.3 % from the left and 19 %
    from the top: in this 370 x 400 box the rings' centre is at (192, 510).
    """
    del w, h
    cx, cy = 192, 510
    outline = sector_path(cx, cy, 180, 486, -18, 18)
    divider = sector_path(cx, cy, 350, 350, -18, 18).split(" L")[0]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="370" height="400" viewBox="0 0 370 400">'
            f'<path d="{outline}" fill="#22ff01" fill-opacity="0.12" stroke="#22ff01" stroke-width="9" '
            'stroke-linejoin="round"/>'
            f'<path d="{divider}" fill="none" stroke="#22ff01" stroke-width="4" stroke-opacity="0.7"/></svg>\n')


def draw_wheel_base(w, h):
    """Base of the card wheels: a dark red disk ringed with white lights."""
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 * 0.995
    defs = ('<radialGradient id="base" cx="0.5" cy="0.5" r="0.5"><stop offset="0.6" stop-color="#7a0a18"/>'
            '<stop offset="0.93" stop-color="#4a0410"/><stop offset="1" stop-color="#2a0208"/></radialGradient>')
    body = (f'<circle cx="{cx}" cy="{cy}" r="{r:.2f}" fill="url(#base)"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.985:.2f}" fill="none" stroke="url(#goldh)" stroke-width="{r * 0.02:.2f}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.81:.2f}" fill="none" stroke="url(#goldh)" stroke-width="{r * 0.015:.2f}"/>'
            + lights(cx, cy, r * 0.9, 36, r * 0.022))
    return svg(w, h, body, defs)


def labelled_ring(w, h, labels, first, rim, colours, line_colour, r_in, label_at):
    """A ring picture with one label per sector, each upright towards the centre."""
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 * 0.995
    body = [f'<circle cx="{cx}" cy="{cy}" r="{r:.2f}" fill="{rim}"/>',
            ring(cx, cy, r * r_in, r * 0.96, len(labels), first, colours, line_colour, r * 0.015)]
    for k, label in enumerate(labels):
        body.append(upright(cx, cy, sector_centre(k, len(labels), first), label_at(cx, cy, r, label)))
    return svg(w, h, "".join(body))


def draw_face_ring(w, h, edition):
    """Card wheel face ring: faces in the edition's order, white letters."""
    spec = ORDERS[edition]
    size = 0.2 if len(spec["faces"]) == 12 else 0.17

    def letter(cx, cy, r, face):
        return text(cx, cy - r * 0.83, face, r * size, family=SLAB, fill="#ffffff", stroke="#2a0208",
                    stroke_width=r * 0.008)
    return labelled_ring(w, h, spec["faces"], spec["first_line_degrees"], "#f3e3c3", ("#3b0a4f", "#6e0a1e"),
                         "#4a0410", 0.6, letter)


def draw_suit_ring(w, h, edition):
    """Card wheel suit ring: suits in the edition's order, black spades and clubs, red hearts and diamonds."""
    spec = ORDERS[edition]
    size = 0.27 if len(spec["suits"]) == 12 else 0.22

    def symbol(cx, cy, r, name):
        return suit(name, cx, cy - r * 0.8, r * size, edge="#ffffff", edge_width=r * 0.012)
    return labelled_ring(w, h, spec["suits"], spec["first_line_degrees"], "#ff8c1a", ("#b0102a", "#e8788a"),
                         "#ff8c1a", 0.55, symbol)


def draw_wheel_centre(w, h):
    """Centre disk of the card wheels: light mauve shading to dark purple."""
    defs = ('<radialGradient id="centre" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ecd4f4"/>'
            '<stop offset="0.55" stop-color="#9a5fb0"/><stop offset="1" stop-color="#3b0a4f"/></radialGradient>')
    r = min(w, h) / 2 * 0.995
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{r:.2f}" fill="url(#centre)"/>', defs)


def draw_sector_frame(w, h, edition):
    """Light yellow outline of the top sector, broad end up, transparent inside.

    The frame is laid 24 % of the wheel box high with its top on the face
    ring's rim (10 % of the box) and its foot at 34 %: in picture pixels the
    wheel's centre lies 0.4 box-heights below the top.
    """
    step = ORDERS[edition]["sector_degrees"]
    box = h / 0.24
    cx, cy = w / 2, 0.4 * box
    r_out, r_in = 0.4 * box - 4, 0.16 * box
    stroke = 7
    # The narrow 16-card frame is trimmed at its top corners to stay inside its picture.
    half = min(step / 2, math.degrees(math.asin((w / 2 - stroke) / r_out)))
    side = min(r_out, (w / 2 - stroke) / math.sin(math.radians(step / 2)))
    points = [polar(cx, cy, r_in, -step / 2), polar(cx, cy, side, -step / 2), polar(cx, cy, r_out, -half)]
    end = polar(cx, cy, r_out, half)
    tail = [polar(cx, cy, side, step / 2), polar(cx, cy, r_in, step / 2)]
    d = (f"M{points[0][0]:.2f} {points[0][1]:.2f} L{points[1][0]:.2f} {points[1][1]:.2f} "
         f"L{points[2][0]:.2f} {points[2][1]:.2f} A{r_out:.2f} {r_out:.2f} 0 0 1 {end[0]:.2f} {end[1]:.2f} "
         f"L{tail[0][0]:.2f} {tail[0][1]:.2f} L{tail[1][0]:.2f} {tail[1][1]:.2f} "
         f"A{r_in:.2f} {r_in:.2f} 0 0 0 {points[0][0]:.2f} {points[0][1]:.2f} Z")
    body = (f'<path d="{d}" fill="none" stroke="#ffe98a" stroke-opacity="0.45" stroke-width="{stroke + 6}" '
            f'stroke-linejoin="round"/><path d="{d}" fill="none" stroke="{GOLD_LIGHT}" '
            f'stroke-width="{stroke}" stroke-linejoin="round"/>')
    return svg(w, h, body)


REGISTRY = {
    "digit_ring": lambda w, h, ring: draw_digit_ring(w, h, ring),
    "wood_ring": draw_wood_ring,
    "center_ball": draw_center_ball,
    "green_selector": draw_green_selector,
    "wheel_base": draw_wheel_base,
    "face_ring": draw_face_ring,
    "suit_ring": draw_suit_ring,
    "wheel_centre": draw_wheel_centre,
    "sector_frame": draw_sector_frame,
}
