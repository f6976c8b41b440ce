#!/usr/bin/env python3
"""Draws the widget kit's artwork (assets/art/*.svg) in the board's chalk hand: slate panels with
cream chalk lines roughened by the grain of the other chalk art, yellow chalk for what is chosen.
Run from the repository root; the output is committed. The random wobble is seeded per symbol, so
a run gives the same files."""
import math
import random
import re
from pathlib import Path

ART = Path("assets/art")
CREAM, YELLOW, SLATE, DUST = "#f4f1e6", "#f2c45a", "#22332b", "#f4f1e6"
FONT = "DK Crayon Crumble"
GRAIN = re.search(r'<pattern id="grain".*?</pattern>', (ART / "EasyButton.svg").read_text(), re.S).group(0)


def defs(x, y, w, h):
    return (f'  <defs>\n    {GRAIN}\n'
            f'    <mask id="grainMask" maskUnits="userSpaceOnUse" x="{x}" y="{y}" width="{w}" height="{h}">'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#f0f0f0"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#grain)"/></mask>\n  </defs>\n')


def dashes(rng, long):
    if long:
        return " ".join(f"{rng.uniform(5, 16):.1f} {rng.uniform(0.8, 2.4):.1f}" for _ in range(10))
    return " ".join(f"{rng.uniform(0.5, 2.5):.1f} {rng.uniform(1.8, 5.8):.1f}" for _ in range(20))


def chalk(rng, d, width, colour=CREAM, opacity=1.0):
    """A chalk line: a dusty halo, a broken body and a thin solid core, all through the grain."""
    op = f' opacity="{opacity}"' if opacity < 1 else ""
    return (f'<g fill="none" stroke="{colour}" stroke-linecap="round" stroke-linejoin="round" '
            f'mask="url(#grainMask)"{op}>'
            f'<g stroke-width="{width * 1.9:.1f}" stroke-linecap="butt" stroke-opacity="0.45" '
            f'stroke-dasharray="{dashes(rng, False)}"><path d="{d}"/></g>'
            f'<g stroke-width="{width * 1.5:.1f}" stroke-linecap="butt" stroke-dasharray="{dashes(rng, True)}">'
            f'<path d="{d}"/></g>'
            f'<g stroke-width="{width:.1f}"><path d="{d}"/></g></g>')


def wobble(rng, points, amount, closed):
    pts = [(x + rng.uniform(-amount, amount), y + rng.uniform(-amount, amount)) for x, y in points]
    if closed:
        pts.append(pts[0])
    d = f"M{pts[0][0]:.1f},{pts[0][1]:.1f}"
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        d += f" Q{x0:.1f},{y0:.1f} {mx:.1f},{my:.1f}"
    d += f" L{pts[-1][0]:.1f},{pts[-1][1]:.1f}"
    return d


def round_rect_points(x, y, w, h, r, step=9.0):
    pts = []
    r = min(r, w / 2, h / 2)
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
    for i, (cx, cy, a0) in enumerate(corners):
        for k in range(4):
            a = math.radians(a0 + k * 30)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        nx, ny, na = corners[(i + 1) % 4]
        ex, ey = cx + r * math.cos(math.radians(a0 + 90)), cy + r * math.sin(math.radians(a0 + 90))
        sx, sy = nx + r * math.cos(math.radians(na)), ny + r * math.sin(math.radians(na))
        n = max(1, int(math.hypot(sx - ex, sy - ey) / step))
        for k in range(n):
            pts.append((ex + (sx - ex) * k / n, ey + (sy - ey) * k / n))
    return pts


def chalk_box(rng, x, y, w, h, r, width, colour=CREAM, opacity=1.0, amount=0.6):
    return chalk(rng, wobble(rng, round_rect_points(x, y, w, h, r), amount, True), width, colour, opacity)


def fill_box(x, y, w, h, r, colour, opacity, grain=False):
    m = ' mask="url(#grainMask)"' if grain else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{colour}" fill-opacity="{opacity}"{m}/>'


def text(id_, x, y, size, content, box, colour=CREAM, anchor="start", extra=""):
    return (f'<text id="{id_}" x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" fill="{colour}" '
            f'text-anchor="{anchor}" data-box="{box}"{extra}>{content}</text>')


def svg(name, comment, x, y, w, h, body):
    out = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           f'<!-- {comment} -->\n'
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">\n'
           + defs(x, y, w, h) + "".join(f"  {b}\n" for b in body) + "</svg>\n")
    (ART / f"{name}.svg").write_text(out)


def scrollbar():
    rng = random.Random("VerticalScrollbar")
    track = (f'<g id="_scrollTrack_mc">{fill_box(1, 0, 14, 100, 6, "#16241e", 0.92)}'
             f'{chalk_box(rng, 1.5, 0.5, 13, 99, 6, 1.2, opacity=0.55, amount=0.3)}</g>')
    thumb = (f'<g id="_scrollThumb_mc" transform="translate(1,0)">{fill_box(1.5, 1, 11, 38, 4, CREAM, 0.9)}'
             f'{fill_box(1.5, 1, 11, 38, 4, "#d8d2bf", 0.5, True)}'
             f'{chalk_box(rng, 1.2, 0.8, 11.6, 38.4, 4, 1.0, amount=0.25)}</g>')
    grip = '<g id="_thumbAddy_mc" transform="translate(4,16)">' + "".join(
        chalk(rng, f"M0.5,{k * 3 + 0.5} L6.5,{k * 3 + 0.5}", 1.1, SLATE) for k in range(3)) + "</g>"
    svg("VerticalScrollbar", "The vertical scroll bar: _scrollTrack_mc the slate groove (stretched to the bar's "
        "length), _scrollThumb_mc the chalk thumb (stretched to its share of the content) and _thumbAddy_mc the "
        "grip lines centred on it. Origin at the top-left corner.", 0, 0, 16, 100, [track, thumb, grip])


def cell():
    rng = random.Random("CellBasis")
    w, h = 200, 36
    line = wobble(rng, [(4 + k * 24, h - 1.5) for k in range(9)], 0.4, False)
    up = f'<g id="_up_mc">{fill_box(0, 0, w, h, 0, SLATE, 0.97)}{chalk(rng, line, 0.9, opacity=0.35)}</g>'
    over = (f'<g id="_over_mc">{fill_box(0, 0, w, h, 0, SLATE, 0.97)}{fill_box(2, 2, w - 4, h - 4, 5, DUST, 0.16, True)}'
            f'{chalk_box(rng, 2, 2, w - 4, h - 4, 5, 1.1, opacity=0.6)}</g>')
    down = (f'<g id="_down_mc">{fill_box(0, 0, w, h, 0, SLATE, 0.97)}{fill_box(2, 2, w - 4, h - 4, 5, YELLOW, 0.22, True)}'
            f'{chalk_box(rng, 2, 2, w - 4, h - 4, 5, 1.3, YELLOW, 0.8)}</g>')
    sel = (f'<g id="_selected_mc">{fill_box(0, 0, w, h, 0, SLATE, 0.97)}{fill_box(2, 2, w - 4, h - 4, 5, YELLOW, 0.32, True)}'
           f'{chalk_box(rng, 2, 2, w - 4, h - 4, 5, 1.2, CREAM, 0.75)}</g>')
    tex = text("_tex", 3, 27, 24, "Test", f"3 2 {w - 2} 32")
    svg("CellBasis", "A cell of the combo box's list, 200 by 36: _up_mc bare slate with a faint chalk rule, "
        "_over_mc a wash of chalk dust, _down_mc the pressed look in yellow chalk, _selected_mc the chosen cell, "
        "_tex its label. The width is stretched to the list's. Origin at the top-left corner.",
        0, 0, w, h, [up, over, down, sel, tex])


def combo():
    rng = random.Random("ComboBasis")
    w, h = 200, 40

    def look(id_, wash, wash_op, line, op):
        arrow = wobble(rng, [(w - 21, 16), (w - 14, 24), (w - 7, 16)], 0.3, False)
        sep = wobble(rng, [(w - 28, 7), (w - 28, 20), (w - 28, 33)], 0.4, False)
        return (f'<g id="{id_}">{fill_box(0, 0, w, h, 7, SLATE, 0.97)}'
                + (fill_box(2, 2, w - 4, h - 4, 6, wash, wash_op, True) if wash else "")
                + chalk_box(rng, 1.5, 1.5, w - 3, h - 3, 7, 1.6, line, op)
                + chalk(rng, sep, 1.0, CREAM, op * 0.5) + chalk(rng, arrow, 2.0, line, op) + "</g>")

    body = [look("_up_mc", None, 0, CREAM, 0.9), look("_over_mc", DUST, 0.14, CREAM, 1.0),
            look("_down_mc", YELLOW, 0.25, YELLOW, 1.0), look("_disabled_mc", None, 0, CREAM, 0.35),
            text("_tex", 3, 29, 24, "Test", f"3 1 {w - 28} 36")]
    svg("ComboBasis", "The head of a combo box, 200 by 40: a chalk box with the drop-down arrow in its right "
        "28 px. _up_mc, _over_mc, _down_mc (pressed, yellow chalk) and _disabled_mc (faded) are its looks, _tex "
        "the chosen text. Origin at the top-left corner.", 0, 0, w, h, body)


def cell_wrapper():
    w = 100
    grad = ('<linearGradient id="{id}" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#000" stop-opacity="{a}"/><stop offset="1" stop-color="#000" '
            'stop-opacity="{b}"/></linearGradient>')
    body = [f'<defs>{grad.format(id="fadeUp", a=0, b=1)}{grad.format(id="fadeDown", a=1, b=0)}</defs>',
            f'<g id="_faderUp_mc"><rect x="0" y="0" width="{w}" height="10" fill="url(#fadeUp)"/></g>',
            f'<g id="_faderDown_mc" transform="translate(0,90)"><rect x="0" y="0" width="{w}" height="10" '
            f'fill="url(#fadeDown)"/></g>']
    svg("CellWrapper", "The fade strips of the combo box's list, parts of the mask over its cells: _faderUp_mc "
        "at the top of the page and _faderDown_mc at its foot, stretched to the list's width. Origin at the "
        "top-left corner.", 0, 0, w, 100, body)


def radio():
    rng = random.Random("RadioButtonBasis")
    ring = [(10 + 8 * math.cos(math.radians(a)), 10 + 8 * math.sin(math.radians(a))) for a in range(0, 360, 30)]

    def look(id_, on, wash, wash_op, colour, op, width):
        parts = [f'<circle cx="10" cy="10" r="9" fill="{SLATE}" fill-opacity="0.6"/>']
        if wash:
            parts.append(f'<circle cx="10" cy="10" r="8" fill="{wash}" fill-opacity="{wash_op}" mask="url(#grainMask)"/>')
        parts.append(chalk(rng, wobble(rng, ring, 0.35, True), width, colour, op))
        if on:
            parts.append(f'<circle cx="10" cy="10" r="4.2" fill="{YELLOW}" fill-opacity="{op}" mask="url(#grainMask)"/>')
        return f'<g id="{id_}">' + "".join(parts) + "</g>"

    body = []
    for on, prefix in ((False, ""), (True, "selected")):
        def name(n):
            return (prefix + n[0].upper() + n[1:]) if prefix else n
        body += [look(name("up_mc"), on, None, 0, CREAM, 1.0, 2.0),
                 look(name("over_mc"), on, DUST, 0.22, CREAM, 1.0, 2.2),
                 look(name("pressed_mc"), on, YELLOW, 0.3, YELLOW, 1.0, 2.4),
                 look(name("disabled_mc"), on, None, 0, CREAM, 0.35, 1.8)]
    body.append(text("tex_txt", 25, 16, 22, "Option", "23 -2 120 26"))
    svg("RadioButtonBasis", "A radio button: a chalk ring 20 px across, with a yellow chalk dot when on. "
        "up_mc, over_mc, pressed_mc and disabled_mc are the off looks, selectedUp_mc, selectedOver_mc, "
        "selectedPressed_mc and selectedDisabled_mc the on looks; tex_txt is the label to the right. Origin at "
        "the ring's top-left corner.", -2, -4, 150, 30, body)


AD_TEXTS = [  # frame order: de, en, es, it, fr
    ("Vollversion holen!", "Ohne Werbung, mit allen Wortlisten"),
    ("Get the full version!", "No adverts, every word list"),
    ("¡Consigue la versión completa!", "Sin anuncios, con todas las listas"),
    ("Passa alla versione completa!", "Senza pubblicità, tutte le liste"),
    ("Passez à la version complète !", "Sans publicité, toutes les listes"),
]


def star(rng, cx, cy, r):
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return chalk(rng, wobble(rng, pts, 0.4, True), 2.2, YELLOW)


def advert(name, w, h, title_size, sub_size, comment):
    rng = random.Random(name)
    frames = []
    for i, (title, sub) in enumerate(AD_TEXTS, start=1):
        panel = fill_box(3, 3, w - 6, h - 6, 14, SLATE, 0.97) + chalk_box(rng, 4, 4, w - 8, h - 8, 14, 2.4)
        inner = chalk_box(rng, 11, 11, w - 22, h - 22, 10, 1.0, opacity=0.35)
        s = star(rng, h * 0.5, h * 0.5, h * 0.3)
        tx = h * 0.95
        arrow_x = w - h * 0.45
        arrow = chalk(rng, wobble(rng, [(arrow_x - 12, h / 2 - 14), (arrow_x + 4, h / 2), (arrow_x - 12, h / 2 + 14)],
                                  0.4, False), 3.0, YELLOW)
        tw = w - tx - h * 0.7
        frames.append(
            f'<g id="frame{i}">{panel}{inner}{s}{arrow}'
            + text("title_txt", tx, h * 0.47, title_size, title,
                   f"{tx - 2:.0f} {h * 0.47 - title_size:.0f} {tw:.0f} {title_size * 1.3:.0f}", YELLOW)
            + text("sub_txt", tx, h * 0.47 + sub_size * 1.35, sub_size, sub,
                   f"{tx - 2:.0f} {h * 0.47 + sub_size * 0.35 - 2:.0f} {tw:.0f} {sub_size * 1.35:.0f}")
            + "</g>")
    svg(name, comment, 0, 0, w, h, frames)


if __name__ == "__main__":
    scrollbar()
    cell()
    combo()
    cell_wrapper()
    radio()
    advert("GeneralAd", 600, 110, 34, 24, "The upgrade advert: one frame per interface language in the order "
           "de, en, es, it, fr, each a slate panel with a yellow chalk star, the offer and its line below. "
           "Origin at the top-left corner.")
    advert("GeneralAdiPad", 720, 150, 40, 28, "The upgrade advert of tablet screens: as GeneralAd, wider and "
           "taller, one frame per interface language in the order de, en, es, it, fr. Origin at the top-left "
           "corner.")
