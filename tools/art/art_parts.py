"""The shared parts of the game's art: palettes, the lettering contrast log, buttons, ornaments."""

import math
import os
import re

from svgkit import Svg, contrast, fmt, lettering, mix, rounded_poly_d, star_points

# Palettes ---------------------------------------------------------------------------------------
GOLD_HI, GOLD, GOLD_LO, GOLD_DK = "#fff0b0", "#f2c14e", "#b07d1e", "#5a3a08"
CREAM, INK = "#fff6dc", "#1e1408"
NAVY, NAVY_DK = "#13284a", "#070f1f"
FELT, FELT_DK = "#0f5a48", "#041f1a"
VELVET, VELVET_DK = "#a3121f", "#2e0208"
H_BLACK, H_PURPLE, H_PURPLE_HI = "#07040c", "#2b0f45", "#5a2a86"
H_ORANGE, H_ORANGE_HI, H_BONE, H_BLOOD = "#ff7a1a", "#ffc266", "#eadcbf", "#7a0a12"

# Every lettering pair (letter colour, darkest background it sits on) is checked here: the art's
# own lettering, and every text the game writes over the art, in the colours the game's code uses.
CONTRAST_CHECKS = []

_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def _game_colours():
    """The text colours of the game's palette, by name, read from its source."""
    with open(os.path.join(_ROOT, "src", "presentation", "palette.h"), encoding="utf-8") as f:
        found = re.findall(r"Color (k\w+)\{(\d+), (\d+), (\d+)\}", f.read())
    return {name: (int(r), int(g), int(b)) for name, r, g, b in found}


def _cell_number_colours():
    """The board numbers' colour on each cell frame, read from the cells' source."""
    with open(os.path.join(_ROOT, "src", "game", "board.cpp"), encoding="utf-8") as f:
        text = f.read()
    table = text[text.index("kNumberColour"):]
    table = table[:table.index("}};")]
    return [tuple(int(v) for v in m) for m in re.findall(r"\{(\d+), (\d+), (\d+)\}", table)]


TEXT = _game_colours()
CELL_NUMBERS = _cell_number_colours()


def check(where, fg, bg):
    CONTRAST_CHECKS.append((where, fg, bg, contrast(fg, bg)))


def check_text(where, colour_name, bg):
    """A text the game writes in palette colour `colour_name` over background colour bg."""
    check(f"{where} ({colour_name})", TEXT[colour_name], bg)


# Buttons ----------------------------------------------------------------------------------------
# The buttons' one type system: every button's lettering is the same outlined capitals, in one of
# these sizes: the title's PLAY KENO, a screen's lead button (START, HELP, STATS), every other
# button's word, and a caption over a word (SPEED).
BUTTON_HERO, BUTTON_LEAD, BUTTON_WORD, BUTTON_CAPTION = 27, 24, 15, 10
BUTTON_WEIGHT = 0.17
# A button body: (top colour, bottom colour, rim colour, letter colour, letter outline).
BUTTON_STYLES = {
    "red": ("#b3202c", "#4a0610", GOLD, CREAM, "#2a0206"),
    "blue": ("#1f4d9a", "#0a1a3e", GOLD, CREAM, "#050c22"),
    "navy_chip": ("#23407a", "#0a1630", GOLD, CREAM, "#050c22"),
    "green": ("#1c7a3a", "#063015", GOLD, CREAM, "#021408"),
    "purple": ("#6a2aa0", "#240a40", GOLD, CREAM, "#12041f"),
    "teal": ("#136a6a", "#042a2c", GOLD, CREAM, "#011414"),
    "wine": ("#7a1838", "#2a0414", GOLD, CREAM, "#160208"),
    "gold": ("#ffe08a", "#c8901e", GOLD_HI, INK, None),
    "grey": ("#4a4a52", "#26262c", "#77777f", "#bfbfc6", "#141418"),
    "rest": ("#2c4636", "#15241b", "#7a7458", "#b9c9bb", "#08120c"),
    "horror": ("#3c1560", "#12051f", H_ORANGE, H_BONE, "#0a0212"),
    "blood": ("#5a0a12", "#1a0204", "#b8a47c", H_BONE, "#0a0102"),
    "bone": ("#f3e6c8", "#bda77a", H_ORANGE_HI, INK, None),
}


def button_body(svg, x, y, w, h, style, r=None, dashed=False, glow=0.0):
    top, bottom, rim, _, _ = BUTTON_STYLES[style]
    r = min(h / 2 - 2, 12) if r is None else r
    svg.rect(x + 1, y + 2.5, w - 2, h - 2.5, rx=r, fill="#000", fill_opacity=0.45)
    rim_fill = svg.lin(0, y, 0, y + h, [(0, mix(rim, "#ffffff", 0.45)), (0.5, rim), (1, mix(rim, "#000000", 0.45))])
    svg.rect(x + 1, y + 1, w - 2, h - 3, rx=r, fill=rim_fill)
    body = svg.lin(0, y + 3, 0, y + h - 5, [(0, top), (1, bottom)])
    svg.rect(x + 3.5, y + 3.5, w - 7, h - 8, rx=max(r - 2.5, 1), fill=body)
    if glow > 0:
        svg.rect(x + 2, y + 2, w - 4, h - 5, rx=r, fill="none", stroke="#fffbd0", stroke_width=2.2,
                 stroke_opacity=glow)
        # A lit button: its rim shines and light wells up from the bottom edge.
        g = svg.rad(x + w / 2, y + h, w * 0.45, [(0, "#d8ff9a", 0.35 * glow), (1, "#d8ff9a", 0)])
        svg.rect(x + 3.5, y + h * 0.5, w - 7, h * 0.5 - 4.5, rx=max(r - 2.5, 1), fill=g)
        bottom = mix(bottom, "#d8ff9a", 0.35 * glow)
    # A soft gloss on the upper half, which reads as a raised, pressable surface.
    gloss = svg.lin(0, y + 4, 0, y + h * 0.55, [(0, "#ffffff", 0.32), (1, "#ffffff", 0.02)])
    svg.rect(x + 6, y + 5, w - 12, h * 0.42, rx=max(r - 4, 1), fill=gloss)
    if dashed:
        dashed_box(svg, x + 6.5, y + 6.5, w - 13, h - 14, max(r - 5, 1), "#9a9aa2")
    return top, bottom


def dashed_box(svg, x, y, w, h, r, colour, dash=4, gap=3):
    """Dashes along the straight edges of a rounded box (nanosvg's own dashing can misdraw)."""
    d = []
    for x0, y0, x1, y1 in ((x + r, y, x + w - r, y), (x + r, y + h, x + w - r, y + h),
                           (x, y + r, x, y + h - r), (x + w, y + r, x + w, y + h - r)):
        length = math.hypot(x1 - x0, y1 - y0)
        n = max(int((length + gap) // (dash + gap)), 1)
        step = length / n
        for i in range(n):
            t0, t1 = i * step / length, (i * step + step - gap) / length
            d.append(f"M{x0 + (x1 - x0) * t0:.1f} {y0 + (y1 - y0) * t0:.1f} "
                     f"L{x0 + (x1 - x0) * t1:.1f} {y0 + (y1 - y0) * t1:.1f}")
    svg.path(" ".join(d), fill="none", stroke=colour, stroke_width=1.2)


def button(svg, x, y, w, h, style, lines, size=None, r=None, dashed=False, glow=0.0, icon=None,
           label_x=None):
    """A pressable button with one or two lines of lettering."""
    top, bottom = button_body(svg, x, y, w, h, style, r=r, dashed=dashed, glow=glow)
    _, _, _, fg, outline = BUTTON_STYLES[style]
    if icon is not None:
        icon(svg)
    cx = x + w / 2 if label_x is None else label_x
    avail = w - 22 if label_x is None else 2 * min(label_x - x, x + w - label_x) - 14
    lines = [lines] if isinstance(lines, str) else lines
    if len(lines) == 1:
        size = size or min(h * 0.36, 22)
        lettering(svg, lines[0], cx, y + (h - 2) / 2 - size / 2, size, fill=fg, outline=outline,
                  weight=BUTTON_WEIGHT, outline_extra=0.1, fit=avail)
    else:
        size = size or min(h * 0.26, 16)
        gap = size * 0.45
        total = 2 * size + gap
        y0 = y + (h - 2) / 2 - total / 2
        for i, text in enumerate(lines):
            lettering(svg, text, cx, y0 + i * (size + gap), size, fill=fg, outline=outline,
                      weight=BUTTON_WEIGHT, outline_extra=0.1, fit=avail)
    check(f"button {'/'.join(lines)} ({style})", fg, top)
    check(f"button {'/'.join(lines)} ({style})", fg, bottom)


def two_frame_button(w, h, lines, on, off, **kw):
    """Frame 0 in style `on`, frame 1 in style `off` (disabled ones get a dashed inner line)."""
    svg = Svg(w, h, 2)
    for k, style in enumerate((on, off)):
        svg.frame(k)
        button(svg, 0, 0, w, h, style, lines, dashed=(style == "grey"), **kw)
        svg.end()
    return svg


def selected_marker(svg, w):
    """Selected buttons carry three small diamonds along the top rim, so colour is not needed."""
    for dx in (-14, 0, 14):
        cx = w / 2 + dx
        svg.poly([(cx, 1), (cx + 4, 5), (cx, 9), (cx - 4, 5)], fill=INK, stroke=GOLD_HI, stroke_width=1)


def selectable_button(w, h, lines, style, **kw):
    """Frame 0 unselected (dark body), frame 1 selected (lit gold body with marker diamonds)."""
    svg = Svg(w, h, 2)
    for k, s in enumerate((style, "gold")):
        svg.frame(k)
        button(svg, 0, 4 if k == 0 else 3, w, h - 4 if k == 0 else h - 3, s, lines, **kw)
        if k == 1:
            selected_marker(svg, w)
        svg.end()
    return svg


# Small pictures ---------------------------------------------------------------------------------


def keno_ball(svg, cx, cy, r, colour, label=None, id=None):
    """A lottery ball: shaded sphere, white band with an optional number drawn as strokes; `id`
    names its sphere for the tests that measure where it lies."""
    shade = svg.rad(cx - r * 0.35, cy - r * 0.4, r * 1.35,
                    [(0, mix(colour, "#ffffff", 0.55)), (0.45, colour), (1, mix(colour, "#000000", 0.7))])
    svg.circle(cx, cy + r * 0.08, r * 1.02, fill="#000", fill_opacity=0.35)
    if id:
        svg.add(f'<circle id="{id}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{shade}"/>')
    else:
        svg.circle(cx, cy, r, fill=shade)
    svg.circle(cx, cy, r * 0.52, fill="#fbf6ea")
    svg.circle(cx, cy, r * 0.52, fill="none", stroke="#000", stroke_opacity=0.15, stroke_width=r * 0.04)
    if label:
        lettering(svg, label, cx, cy - r * 0.24, r * 0.48, fill=INK, outline=None, weight=0.2)
    svg.ellipse(cx - r * 0.38, cy - r * 0.5, r * 0.28, r * 0.16, fill="#fff", fill_opacity=0.55,
                transform=f"rotate(-30 {cx - r * 0.38:.1f} {cy - r * 0.5:.1f})")


def crown_shape(svg, x, y, w, h):
    """A gold crown filling the box (x, y, w, h)."""
    def P(u, v):
        return (x + u * w, y + v * h)

    body = [P(0.05, 0.9), P(0.02, 0.25), P(0.27, 0.55), P(0.5, 0.08), P(0.73, 0.55), P(0.98, 0.25), P(0.95, 0.9)]
    fill = svg.lin(0, y, 0, y + h, [(0, GOLD_HI), (0.5, GOLD), (1, GOLD_LO)])
    svg.path(rounded_poly_d(body + [body[0]], w * 0.03, True), fill=fill, stroke=GOLD_DK, stroke_width=max(w * 0.04, 1))
    svg.rect(x + 0.05 * w, y + 0.74 * h, 0.9 * w, 0.2 * h, rx=h * 0.05, fill=GOLD_LO, stroke=GOLD_DK,
             stroke_width=max(w * 0.03, 0.8))
    for u, v in ((0.02, 0.25), (0.5, 0.08), (0.98, 0.25)):
        svg.circle(*P(u, v), r=w * 0.065, fill=GOLD_HI, stroke=GOLD_DK, stroke_width=max(w * 0.025, 0.6))
    svg.circle(*P(0.5, 0.84), r=w * 0.07, fill="#d8203a", stroke=GOLD_DK, stroke_width=max(w * 0.02, 0.5))
    svg.circle(*P(0.25, 0.84), r=w * 0.05, fill="#2a7ae0")
    svg.circle(*P(0.75, 0.84), r=w * 0.05, fill="#2a7ae0")


def cobweb(svg, cx, cy, r, a0, a1, colour="#d8d0e8", opacity=0.35, spokes=6, rings=5, width=1.0):
    """A corner cobweb: spokes from (cx, cy) between angles a0..a1 (degrees), sagging rings."""
    angles = [math.radians(a0 + (a1 - a0) * i / (spokes - 1)) for i in range(spokes)]
    for a in angles:
        svg.line(cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), stroke=colour,
                 stroke_opacity=opacity, stroke_width=width)
    for k in range(1, rings + 1):
        rr = r * k / (rings + 0.4)
        d = []
        for i, a in enumerate(angles):
            px, py = cx + rr * math.cos(a), cy + rr * math.sin(a)
            if i == 0:
                d.append(f"M{px:.1f} {py:.1f}")
            else:
                mid = (angles[i - 1] + a) / 2
                sag = rr * 0.78
                qx, qy = cx + sag * math.cos(mid), cy + sag * math.sin(mid)
                d.append(f"Q{qx:.1f} {qy:.1f} {px:.1f} {py:.1f}")
        svg.path(" ".join(d), fill="none", stroke=colour, stroke_opacity=opacity, stroke_width=width * 0.8)


def bat(svg, cx, cy, s, colour="#000", opacity=0.8, rim="#b88ad8"):
    """A bat on the wing: scalloped wings, ears, a body, a pale rim of moonlight along its upper
    edge and two ember eyes, so it reads on the darkest ground."""
    pts = [(-1, -0.1), (-0.78, -0.5), (-0.55, -0.12), (-0.42, -0.36), (-0.2, -0.1), (-0.1, -0.3),
           (-0.06, -0.42), (0, -0.2), (0.06, -0.42), (0.1, -0.3), (0.2, -0.1), (0.42, -0.36), (0.55, -0.12),
           (0.78, -0.5), (1, -0.1), (0.72, 0.02), (0.58, 0.2), (0.42, 0.06), (0.26, 0.26), (0.12, 0.12),
           (0, 0.34), (-0.12, 0.12), (-0.26, 0.26), (-0.42, 0.06), (-0.58, 0.2), (-0.72, 0.02)]
    d = rounded_poly_d([(cx + u * s, cy + v * s) for u, v in pts], s * 0.03, True)
    svg.path(d, fill="none", stroke=rim, stroke_width=s * 0.12, stroke_opacity=0.55 * opacity,
             transform=f"translate(0 {-s * 0.04:.2f})")
    svg.path(d, fill=colour, fill_opacity=opacity)
    for ex in (-0.05, 0.05):
        svg.circle(cx + ex * s, cy - s * 0.12, max(s * 0.035, 0.5), fill="#ff3a1a", fill_opacity=opacity)


BLOOD, BLOOD_DK = "#8a0610", "#3a0004"


def drip(svg, x, y, length, width, colour=BLOOD, opacity=1.0):
    """A run of blood from an edge at y: pooled where it leaves the edge, thinning as it runs,
    gathering into a round drop at its foot, a wet glint on the drop."""
    w, ln = width, length
    d = (f"M{x - 1.4 * w:.1f} {y:.1f} C{x - 0.7 * w:.1f} {y + 0.08 * ln:.1f} {x - 0.5 * w:.1f} {y + 0.25 * ln:.1f} "
         f"{x - 0.45 * w:.1f} {y + 0.5 * ln:.1f} C{x - 0.42 * w:.1f} {y + 0.7 * ln:.1f} {x - 0.95 * w:.1f} "
         f"{y + 0.8 * ln:.1f} {x - 0.95 * w:.1f} {y + ln:.1f} A{0.95 * w:.2f} {0.95 * w:.2f} 0 0 0 {x + 0.95 * w:.1f} "
         f"{y + ln:.1f} C{x + 0.95 * w:.1f} {y + 0.8 * ln:.1f} {x + 0.42 * w:.1f} {y + 0.7 * ln:.1f} "
         f"{x + 0.45 * w:.1f} {y + 0.5 * ln:.1f} C{x + 0.5 * w:.1f} {y + 0.25 * ln:.1f} {x + 0.7 * w:.1f} "
         f"{y + 0.08 * ln:.1f} {x + 1.4 * w:.1f} {y:.1f} Z")
    svg.path(d, fill=colour, fill_opacity=opacity, stroke=BLOOD_DK, stroke_width=max(w * 0.18, 0.3),
             stroke_opacity=0.6 * opacity)
    svg.circle(x - 0.35 * w, y + ln - 0.2 * w, max(w * 0.28, 0.4), fill="#ffb0b0", fill_opacity=0.45 * opacity)


def sparkle(svg, cx, cy, r, colour="#fff", opacity=1.0):
    svg.poly(star_points(cx, cy, r, r * 0.22, 4, -90), fill=colour, fill_opacity=opacity)


def frame_border(svg, x, y, w, h, r, colours=(GOLD_HI, GOLD, GOLD_LO), width=3, inner=True):
    """A double gold trim around a panel."""
    trim = svg.lin(x, y, x + w * 0.3, y + h, [(0, colours[0]), (0.5, colours[1]), (1, colours[2])])
    svg.rect(x, y, w, h, rx=r, fill="none", stroke=trim, stroke_width=width)
    if inner:
        svg.rect(x + width + 2, y + width + 2, w - 2 * width - 4, h - 2 * width - 4, rx=max(r - width - 2, 1),
                 fill="none", stroke=colours[1], stroke_width=1, stroke_opacity=0.7)


def corner_ornaments(svg, x, y, w, h, colour=GOLD, size=14, skip_bottom_left=False):
    """Little diamonds with flourishes at the corners of a box."""
    corners = [(x, y, 1, 1), (x + w, y, -1, 1), (x, y + h, 1, -1), (x + w, y + h, -1, -1)]
    if skip_bottom_left:
        del corners[2]
    for cx, cy, sx, sy in corners:
        svg.poly([(cx, cy - size * 0.5 * sy), (cx + size * 0.5 * sx, cy), (cx, cy + size * 0.5 * sy),
                  (cx - size * 0.5 * sx, cy)], fill=colour)
        svg.path(f"M{cx + size * 0.6 * sx:.1f} {cy:.1f} Q{cx + size * 1.4 * sx:.1f} {cy:.1f} "
                 f"{cx + size * 1.6 * sx:.1f} {cy + size * 0.7 * sy:.1f}", fill="none", stroke=colour,
                 stroke_width=1.5)
        svg.path(f"M{cx:.1f} {cy + size * 0.6 * sy:.1f} Q{cx:.1f} {cy + size * 1.4 * sy:.1f} "
                 f"{cx + size * 0.7 * sx:.1f} {cy + size * 1.6 * sy:.1f}", fill="none", stroke=colour,
                 stroke_width=1.5)
