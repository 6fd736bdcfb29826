"""The game's sprites: board cells, buttons, panels, dialogs, decorations and the bonus banner."""

import math
import random

from art_parts import *  # noqa: F401,F403 (the palettes and parts every sprite is built from)
from svgkit import Svg, lettering, mix, rounded_poly_d, star_points, text_width
from art_effects import skull  # the win banner's skull, beside the bonus banner's words too

# The board --------------------------------------------------------------------------------------
# The game draws each cell's number over the frame, centred a little above the middle, so every
# frame keeps a plain area there: the ring, the ball and the cross all stay clear of the digits.

CELL_TEXT = {  # the number colour that reads best on each frame, with the frame's key colours
    0: ("#28201a", ["#fbf3dc", "#e6d6ae"]),
    1: ("#28201a", ["#fff3c8", "#f0d890"]),
    2: ("#ffffff", ["#c0142a", "#8a0a1c"]),
    3: ("#bebec8", ["#262a34", "#1c2029"]),
}


def cell_tile(svg, top, bottom, edge, w=60, h=46):
    svg.rect(1, 2, w - 2, h - 2, rx=7, fill="#000", fill_opacity=0.5)
    svg.rect(1, 1, w - 2, h - 3, rx=7, fill=svg.lin(0, 1, 0, h - 2, [(0, top), (1, bottom)]))
    svg.rect(1.5, 1.5, w - 3, h - 4, rx=6.5, fill="none", stroke=edge, stroke_width=1.2)
    svg.path("M6 3.5 L54 3.5", stroke="#ffffff", stroke_opacity=0.55, stroke_width=1.5, stroke_linecap="round")


def make_cell():
    svg = Svg(60, 46, 4)
    # 0 Unmarked: an ivory tile.
    svg.frame(0)
    cell_tile(svg, "#fffaea", "#e2d1a4", "#a88a4a")
    svg.end()
    # 1 Marked: the tile warms to gold and carries a bold red ring around the number.
    svg.frame(1)
    cell_tile(svg, "#fff6d2", "#ecd284", "#b8902e")
    svg.ellipse(30, 22, 25, 18.5, fill="none", stroke="#7a0a14", stroke_width=5.2)
    svg.ellipse(30, 22, 25, 18.5, fill="none", stroke="#d42436", stroke_width=3.4)
    svg.ellipse(30, 22, 25, 18.5, fill="none", stroke="#ff8a8a", stroke_width=0.8, stroke_opacity=0.8,
                transform="translate(0,-0.8)")
    svg.end()
    # 2 Hit: a glowing red ball fills the tile, with gold rays at the corners.
    svg.frame(2)
    cell_tile(svg, "#ffe27a", "#f0a020", "#ffd040")
    glow = svg.rad(30, 22, 30, [(0, "#fff8c0", 1), (0.6, "#ffd84a", 0.85), (1, "#ff9a00", 0)])
    svg.rect(2, 2, 56, 41, rx=6, fill=glow)
    for cx, cy in ((6, 6), (54, 6), (6, 39), (54, 39)):
        sparkle(svg, cx, cy, 4.5, "#fffbe0", 0.95)
    ball = svg.rad(23, 12, 26, [(0, "#ff6a6a"), (0.35, "#d01a30"), (1, "#6a0410")])
    svg.circle(30, 22.5, 19.5, fill="#5a0010", fill_opacity=0.6)
    svg.circle(30, 22, 19, fill=ball)
    svg.circle(30, 22, 19, fill="none", stroke="#fff0a0", stroke_width=1.6)
    svg.ellipse(20, 10, 5, 2.6, fill="#ffffff", fill_opacity=0.65, transform="rotate(-35 20 10)")
    svg.end()
    # 3 Drawn: a dimmed, sunken slate tile with a faint cross in its corners (drawn, not yours).
    svg.frame(3)
    svg.rect(1, 1, 58, 43, rx=7, fill=svg.lin(0, 1, 0, 44, [(0, "#1c2029"), (1, "#2c313c")]))
    svg.rect(1.5, 1.5, 57, 42, rx=6.5, fill="none", stroke="#5c6270", stroke_width=1.2)
    svg.path("M4 4 L58 4", stroke="#000", stroke_opacity=0.5, stroke_width=2)
    for x1, y1, x2, y2 in ((6, 5, 14, 11), (54, 5, 46, 11), (6, 40, 14, 34), (54, 40, 46, 34)):
        svg.line(x1, y1, x2, y2, stroke="#8a90a0", stroke_width=2.4, stroke_linecap="round")
    svg.circle(30, 39.5, 2, fill="#8a90a0")
    svg.end()
    for k, (_, bgs) in CELL_TEXT.items():
        for bg in bgs:
            check(f"board: number on cell frame {k}", CELL_NUMBERS[k], bg)
    return svg


def make_crown():
    """A small crown perched, tilted, in the top-right corner of the last number's cell: the
    catalogue places its box inside the cell, above and right of the number, so the digits stay
    in full view and the neighbouring cell is untouched."""
    svg = Svg(18, 15)
    svg.group(transform="scale(0.69)")
    svg.group(transform="rotate(18 13 12)")
    crown_shape(svg, 2, 3, 22, 16)
    svg.end()
    svg.end()
    return svg


def make_alien():
    """The Horror theme's marker: a small bone skull with ember eyes, in the same corner."""
    svg = Svg(18, 15)
    svg.group(transform="scale(0.69)")
    svg.group(transform="rotate(14 13 11)")
    svg.ellipse(13, 12, 11, 9.5, fill="#ff2a10", fill_opacity=0.25)
    svg.path("M4 10 C4 3 22 3 22 10 C22 13 20 14.5 19 15 L18.5 19 L7.5 19 L7 15 C6 14.5 4 13 4 10 Z",
             fill=svg.lin(0, 3, 0, 19, [(0, "#fff6e0"), (0.6, H_BONE), (1, "#a8906a")]),
             stroke="#1a0606", stroke_width=1.1, stroke_linejoin="round")
    for ex in (9.2, 16.8):
        svg.ellipse(ex, 10.6, 2.6, 2.9, fill="#1a0202")
        svg.circle(ex, 10.9, 1.2, fill="#ff3a1a")
        svg.circle(ex, 10.9, 0.5, fill="#ffd0a0")
    svg.poly([(13, 12.8), (14.2, 15), (11.8, 15)], fill="#1a0202")
    for tx in (9.6, 11.8, 14.2, 16.4):
        svg.line(tx, 16.4, tx, 19, stroke="#1a0606", stroke_width=0.8)
    svg.path("M15 4.2 L14 7 L15.6 8.6", fill="none", stroke="#5a3a2a", stroke_width=0.7)
    svg.end()
    svg.end()
    return svg


# Game screen buttons -----------------------------------------------------------------------------


def make_erase():
    return two_frame_button(110, 50, "ERASE", "blue", "grey", size=BUTTON_WORD)


def make_bet_one():
    return two_frame_button(110, 50, "BET ONE", "red", "grey", size=BUTTON_WORD)


def make_bet_max():
    return two_frame_button(110, 50, "BET MAX", "red", "grey", size=BUTTON_WORD)


def make_quick_pick():
    return two_frame_button(120, 50, "QUICK PICK", "purple", "grey", size=BUTTON_WORD)


def house_icon(svg, x, y, s, colour, outline):
    pts = [(x, y + s * 0.45), (x + s * 0.5, y), (x + s, y + s * 0.45)]
    svg.path(rounded_poly_d([(x + s * 0.15, y + s * 0.4), (x + s * 0.15, y + s), (x + s * 0.85, y + s),
                             (x + s * 0.85, y + s * 0.4)], s * 0.05, False),
             fill=colour, stroke=outline, stroke_width=s * 0.09, stroke_linejoin="round")
    svg.path(rounded_poly_d(pts, s * 0.06, False), fill="none", stroke=outline, stroke_width=s * 0.24,
             stroke_linecap="round", stroke_linejoin="round")
    svg.path(rounded_poly_d(pts, s * 0.06, False), fill="none", stroke=colour, stroke_width=s * 0.12,
             stroke_linecap="round", stroke_linejoin="round")
    svg.rect(x + s * 0.42, y + s * 0.66, s * 0.16, s * 0.34, fill=outline)


def make_home():
    svg = Svg(90, 50)
    button(svg, 0, 0, 90, 50, "teal", "HOME", size=BUTTON_WORD, label_x=55,
           icon=lambda s: house_icon(s, 10, 14, 19, CREAM, "#011414"))
    return svg


def make_open_button_long():
    """The credit field's backdrop: the game writes CREDIT and the amount on it; a press toggles
    credits and dollars, which the small swap sign between the two says."""
    svg = Svg(250, 40)
    svg.rect(0.5, 0.5, 249, 39, rx=8, fill="#000", fill_opacity=0.5)
    svg.rect(1, 1, 248, 37, rx=8, fill=svg.lin(0, 1, 0, 38, [(0, "#0c1a33"), (1, "#050b18")]),
             stroke=GOLD, stroke_width=1.6)
    for bg in ("#0c1a33", "#050b18"):
        check_text("game: CREDIT on its toggle", "kGold", bg)
        check_text("game: the credit field on its toggle", "kWhite", bg)
    svg.rect(4, 4, 242, 31, rx=6, fill="none", stroke=GOLD_LO, stroke_width=0.8, stroke_opacity=0.8)
    # The swap sign: two arrows round a small dollar, between the label and the amount.
    cx, cy = 114, 19.5  # between CREDIT (its end at x 97 here) and the widest amount
    svg.circle(cx, cy, 12, fill="#13284a", stroke=GOLD_LO, stroke_width=1)
    svg.path(f"M{cx - 7} {cy - 3} A7.5 7.5 0 0 1 {cx + 6} {cy - 4.5}", fill="none", stroke=GOLD, stroke_width=1.6,
             stroke_linecap="round")
    svg.poly([(cx + 8.5, cy - 7.5), (cx + 7.5, cy - 1.5), (cx + 2.5, cy - 4.5)], fill=GOLD)
    svg.path(f"M{cx + 7} {cy + 3} A7.5 7.5 0 0 1 {cx - 6} {cy + 4.5}", fill="none", stroke=GOLD, stroke_width=1.6,
             stroke_linecap="round")
    svg.poly([(cx - 8.5, cy + 7.5), (cx - 7.5, cy + 1.5), (cx - 2.5, cy + 4.5)], fill=GOLD)
    lettering(svg, "$", cx, cy - 4.5, 9, fill=GOLD_HI, outline=None, weight=0.2)
    return svg


def make_start_roll():
    """Frame 0 is START at rest, held while it cannot be pressed: a dim, flat green with its
    lights out. Frames 1 to 3 are its invitation, looped while it can be pressed: the button lit,
    a glow that swells and fades and a ring of bulbs chasing round the rim."""
    svg = Svg(210, 50, 4)
    svg.frame(0)
    button(svg, 1, 1, 208, 49, "rest", "START", size=BUTTON_LEAD)
    marquee(svg, 1, 1, 208, 49, None)
    svg.end()
    for k, glow in ((1, 0.35), (2, 1.0), (3, 0.6)):
        svg.frame(k)
        button(svg, 1, 1, 208, 49, "green", "START", size=BUTTON_LEAD, glow=glow)
        marquee(svg, 1, 1, 208, 49, k - 1)
        for sx in (22, 188):
            sparkle(svg, sx, 25, 4 + 5 * glow, "#fffbe0", 0.35 + 0.6 * glow)
        svg.end()
    return svg


def marquee(svg, x, y, w, h, phase):
    """Bulbs along the top and bottom rims; with a phase, every third one is lit, shifting."""
    n = 14
    for i in range(n):
        bx = x + 16 + i * (w - 32) / (n - 1)
        for by in (y + 2.2, y + h - 4.2):
            lit = phase is not None and (i + phase) % 3 == 0
            svg.circle(bx, by, 1.7, fill="#fffbd8" if lit else "#3a4a3a", fill_opacity=1 if lit else 0.9)


def chevrons(svg, x, y, n, size, colour, outline):
    for i in range(n):
        px = x + i * size * 0.7
        pts = [(px, y), (px + size * 0.45, y + size / 2), (px, y + size)]
        svg.path(rounded_poly_d(pts, 1, False), fill="none", stroke=outline, stroke_width=size * 0.38,
                 stroke_linecap="round", stroke_linejoin="round")
        svg.path(rounded_poly_d(pts, 1, False), fill="none", stroke=colour, stroke_width=size * 0.2,
                 stroke_linecap="round", stroke_linejoin="round")


def make_speed_pick():
    """One frame per draw speed, slow to fast: the word and one, two or three chevrons."""
    svg = Svg(110, 50, 3)
    for k, word in enumerate(("SLOW", "MED", "FAST")):
        svg.frame(k)
        button_body(svg, 0, 0, 110, 50, "wine")
        # The caption's capitals, strokes included, stand 12 px tall, clear of the rim.
        lettering(svg, "SPEED", 55, 7, BUTTON_CAPTION, fill=GOLD_HI, outline="#160208", weight=BUTTON_WEIGHT,
                  outline_extra=0.1)
        n = k + 1
        cw = 13 * 0.45 + (n - 1) * 13 * 0.7
        tw = text_width(word, BUTTON_WORD)
        left = 55 - (cw + 6 + tw) / 2
        chevrons(svg, left, 23, n, 13, GOLD_HI, "#160208")
        lettering(svg, word, left + cw + 6, 22.5, BUTTON_WORD, fill=CREAM, outline="#160208", align="start",
                  weight=BUTTON_WEIGHT, outline_extra=0.1)
        svg.end()
    check("speed button", CREAM, BUTTON_STYLES["wine"][0])
    check("speed caption", GOLD_HI, BUTTON_STYLES["wine"][0])
    return svg


# Title screen buttons ---------------------------------------------------------------------------


def make_denomination(label):
    def build():
        return selectable_button(96, 56, label + "\u00a2", "navy_chip", size=20)
    return build



def make_website():
    svg = Svg(160, 48)
    button(svg, 0, 0, 160, 48, "blue", "WEBSITE", size=BUTTON_WORD)
    return svg


def make_info():
    svg = Svg(200, 60)
    button(svg, 0, 0, 200, 60, "blue", "HELP", size=BUTTON_LEAD, label_x=112,
           icon=lambda s: info_icon(s, 46, 30, 14))
    return svg


def info_icon(svg, cx, cy, r):
    svg.circle(cx, cy, r + 1.5, fill="#050c22")
    svg.circle(cx, cy, r, fill=CREAM)
    svg.circle(cx, cy - r * 0.45, r * 0.17, fill="#1f4d9a")
    svg.rect(cx - r * 0.15, cy - r * 0.15, r * 0.3, r * 0.7, rx=r * 0.1, fill="#1f4d9a")


def bars_icon(svg, x, y, s):
    for i, hgt in enumerate((0.45, 0.75, 1.0)):
        svg.rect(x + i * s * 0.36, y + s * (1 - hgt), s * 0.26, s * hgt, rx=1.5, fill=CREAM, stroke="#021408",
                 stroke_width=1.5)


def make_play():
    svg = Svg(200, 60)
    button(svg, 0, 0, 200, 60, "green", "STATS", size=BUTTON_LEAD, label_x=114,
           icon=lambda s: bars_icon(s, 30, 17, 26))
    return svg


def make_go():
    svg = Svg(280, 84)
    button(svg, 2, 2, 276, 80, "red", "PLAY KENO", size=BUTTON_HERO, r=18)
    for sx, sy, r in ((22, 40, 8), (258, 40, 8), (34, 24, 4), (246, 58, 4)):
        sparkle(svg, sx, sy, r, "#fff6c8", 0.9)
    return svg


def make_return():
    """Frame 0 the Classic screens' and the help screen's, frame 1 the Horror screens'."""
    svg = Svg(160, 52, 2)
    for k, style in enumerate(("blue", "blood")):
        svg.frame(k)
        button(svg, 0, 0, 160, 52, style, "RETURN", size=BUTTON_WORD, label_x=97,
               icon=lambda s: back_arrow(s, 17, 25, 11))
        svg.end()
    return svg


def back_arrow(svg, x, cy, s):
    pts = [(x + s, cy - s * 0.6), (x, cy), (x + s, cy + s * 0.6)]
    for colour, width in (("#050c22", s * 0.42), (CREAM, s * 0.22)):
        svg.path(rounded_poly_d(pts, 1, False), fill="none", stroke=colour, stroke_width=width,
                 stroke_linecap="round", stroke_linejoin="round")
        svg.line(x + 2, cy, x + s * 1.9, cy, stroke=colour, stroke_width=width, stroke_linecap="round")


def make_classic():
    return selectable_button(140, 52, "CLASSIC", "navy_chip", size=BUTTON_WORD)


def make_horror():
    return selectable_button(140, 52, "HORROR", "horror", size=BUTTON_WORD)


def note_icon(svg, x, y, s, colour, outline, crossed):
    for c, extra in ((outline, 1.6), (colour, 0)):
        svg.ellipse(x + s * 0.2, y + s * 0.85, s * 0.2 + extra / 2, s * 0.14 + extra / 2, fill=c,
                    transform=f"rotate(-20 {x + s * 0.2:.1f} {y + s * 0.85:.1f})")
        svg.ellipse(x + s * 0.8, y + s * 0.72, s * 0.2 + extra / 2, s * 0.14 + extra / 2, fill=c,
                    transform=f"rotate(-20 {x + s * 0.8:.1f} {y + s * 0.72:.1f})")
        svg.path(f"M{x + s * 0.37:.1f} {y + s * 0.85:.1f} L{x + s * 0.37:.1f} {y + s * 0.12:.1f} "
                 f"L{x + s * 0.97:.1f} {y:.1f} L{x + s * 0.97:.1f} {y + s * 0.72:.1f}",
                 fill="none", stroke=c, stroke_width=s * 0.1 + extra, stroke_linejoin="round")
    if crossed:
        svg.line(x - s * 0.1, y + s * 1.05, x + s * 1.1, y - s * 0.1, stroke=outline, stroke_width=s * 0.26,
                 stroke_linecap="round")
        svg.line(x - s * 0.1, y + s * 1.05, x + s * 1.1, y - s * 0.1, stroke="#ff6a5a", stroke_width=s * 0.12,
                 stroke_linecap="round")


def make_music():
    """Frame 0 music on (lit, a note), frame 1 music off (dark, the note struck through)."""
    svg = Svg(140, 52, 2)
    svg.frame(0)
    button(svg, 0, 3, 140, 49, "teal", "MUSIC ON", size=BUTTON_WORD, label_x=86,
           icon=lambda s: note_icon(s, 16, 15, 22, CREAM, "#011414", False))
    svg.end()
    svg.frame(1)
    button(svg, 0, 3, 140, 49, "grey", "MUSIC OFF", size=BUTTON_WORD, label_x=86, dashed=True,
           icon=lambda s: note_icon(s, 16, 15, 22, "#d8d8de", "#141418", True))
    svg.end()
    return svg


def make_yes():
    svg = Svg(100, 48)
    top, bottom = button_body(svg, 0, 0, 100, 48, "green")
    for bg in (top, bottom):
        check_text("rate prompt: YES on its button", "kWhite", bg)
    return svg


def make_no():
    svg = Svg(100, 48)
    top, bottom = button_body(svg, 0, 0, 100, 48, "red")
    for bg in (top, bottom):
        check_text("rate prompt: NO on its button", "kWhite", bg)
    return svg


# Panels and dialogs -----------------------------------------------------------------------------


def payout_box(horror):
    """The paytable column's backdrop: a header band for HITS / WIN and seven striped rows."""
    svg = Svg(210, 180)
    if horror:
        top, bottom, trim, band, stripe = "#160305", "#070102", H_BONE, "#4a0408", "#ffffff"
    else:
        top, bottom, trim, band, stripe = "#0f2244", "#060d1e", GOLD, "#1c3a6e", "#ffffff"
    # Placed at (30, 106): the band (y 109..132) holds HITS / WIN, written at y 110, their capitals
    # (y 114..127) 5 px from its top and its foot; the rows' stripes start at y 140.
    svg.rect(1, 2, 208, 177, rx=12, fill="#000", fill_opacity=0.5)
    svg.rect(1, 1, 208, 176, rx=12, fill=svg.lin(0, 0, 0, 180, [(0, top), (1, bottom)]))
    svg.rect(5, 3, 200, 23, rx=8, fill=band)
    svg.line(12, 28.5, 198, 28.5, stroke=trim, stroke_width=1.4)
    for k in range(7):
        if k % 2 == 0:
            svg.rect(9, 34 + 20 * k, 192, 20, rx=4, fill=stripe, fill_opacity=0.06)
    if horror:
        frame_border(svg, 1.5, 1.5, 207, 175, 12, colours=(H_BONE, "#b8a47c", "#6a5a3a"), width=2.2)
        cobweb(svg, 207, 176, 40, 180, 270, colour=H_BONE, opacity=0.3, spokes=5, rings=4, width=0.8)
        for x, ln in ((30, 7), (62, 12), (118, 5), (150, 10), (186, 8)):  # blood run from the header band
            drip(svg, x, 27.5, ln, 1.6)
    else:
        frame_border(svg, 1.5, 1.5, 207, 175, 12, width=2.2)
    theme = "Horror" if horror else "Classic"
    check_text(f"{theme} paytable: HITS / WIN on the header band", "kGold", band)
    for bg in (top, bottom, mix(top, "#ffffff", 0.06)):
        check_text(f"{theme} paytable: rows", "kWhite", bg)
    return svg


def make_payout_box():
    return payout_box(False)


def make_payout_box_horror():
    return payout_box(True)


DIALOG_THEMES = {  # body top, middle, bottom; trim (highlight, rim, shade)
    False: (("#1a2f5a", "#0e1c3a", "#070f22"), (GOLD_HI, GOLD, GOLD_LO)),
    True: (("#2a0408", "#140204", "#070101"), (H_BONE, "#b8a47c", "#5a4a30")),
}


def dialog_panel(svg, w, h, horror=False):
    body, trim = DIALOG_THEMES[horror]
    svg.rect(2, 4, w - 4, h - 4, rx=18, fill="#000", fill_opacity=0.55)
    svg.rect(2, 2, w - 4, h - 6, rx=18, fill=svg.lin(0, 0, 0, h, [(0, body[0]), (0.5, body[1]), (1, body[2])]))
    if horror:  # shadow pooling at the foot, blood run from the top rim
        svg.rect(2, h * 0.55, w - 4, h * 0.45 - 6, rx=18,
                 fill=svg.lin(0, h * 0.55, 0, h, [(0, "#000", 0), (1, "#000", 0.5)]))
        for i, ln in enumerate((9, 16, 6, 12, 8, 14, 7)):
            x = 60 + i * (w - 120) / 6
            drip(svg, x, 6, ln, 2.2)
    frame_border(svg, 3, 3, w - 6, h - 8, 17, colours=trim, width=3)
    corner_ornaments(svg, 20, 20, w - 40, h - 46, colour=trim[1], size=10)
    for bg in body[::2]:
        check_text("dialogs: message", "kCream", bg)
        check_text("dialogs: PRESS TO CLOSE", "kGold", bg)


def make_message_box():
    """The welcome box and the version history: wide enough for the history's longest line in the
    labels' face, the rule over PRESS TO CLOSE below its last line (the box stands at the screen's
    centre, the rule 72 px under it). Frame 0 Classic, frame 1 the Horror statistics screen's."""
    svg = Svg(640, 320, 2)
    for k, horror in enumerate((False, True)):
        svg.frame(k)
        dialog_panel(svg, 640, 320, horror)
        trim = DIALOG_THEMES[horror][1]
        svg.line(230, 232, 410, 232, stroke=trim[2], stroke_width=1)
        svg.poly([(320, 227), (325, 232), (320, 237), (315, 232)], fill=trim[1])
        svg.end()
    return svg


# The rate prompt is one piece: the prompt at (660, 400) and, to its left, the stage of the title's
# buttons, which are put away while it is open. The catalogue's origin puts its top-left corner at
# (100, 208); the stage part ends at y 486, above the title's lower balls, the prompt part at 560.
RATE_W, RATE_H, RATE_STAGE_W, RATE_STAGE_H = 770, 352, 350, 278


def make_message_box2():
    w, h, sw, sh = RATE_W, RATE_H, RATE_STAGE_W, RATE_STAGE_H
    svg = Svg(w, h)
    svg.add(f'<rect id="stage" x="0" y="0" width="{sw}" height="{sh}" fill="none"/>')
    svg.add(f'<rect id="prompt" x="{sw}" y="0" width="{w - sw}" height="{h}" fill="none"/>')

    def outline(inset):
        i = inset
        return rounded_poly_d([(i, i), (w - i, i), (w - i, h - i), (sw + i, h - i), (sw + i, sh - i), (i, sh - i)],
                              18 - inset * 0.6, True)

    svg.path(rounded_poly_d([(2, 5), (w - 2, 5), (w - 2, h), (sw + 2, h), (sw + 2, sh + 3), (2, sh + 3)], 18, True),
             fill="#000", fill_opacity=0.55)
    svg.path(outline(2), fill=svg.lin(0, 0, 0, h, [(0, "#1a2f5a"), (0.5, "#0e1c3a"), (1, "#070f22")]))
    svg.path(outline(2), fill=svg.rad(175, 130, 210, [(0, "#ffd86a", 0.18), (1, "#ffd86a", 0)]))
    # The title's band, and a faint seam where the stage meets the prompt.
    svg.rect(sw + 14, 30, w - sw - 28, 42, rx=10, fill="#050b1a", fill_opacity=0.75)
    svg.line(sw + 40, 76, w - 40, 76, stroke=GOLD_LO, stroke_width=1)
    for x in (sw + 34, w - 34):
        sparkle(svg, x, 51, 7, GOLD_HI, 0.9)
    svg.line(sw, 24, sw, sh - 24, stroke=GOLD_LO, stroke_width=1, stroke_opacity=0.5)
    trim = svg.lin(0, 0, w * 0.3, h, [(0, GOLD_HI), (0.5, GOLD), (1, GOLD_LO)])
    svg.path(outline(3), fill="none", stroke=trim, stroke_width=3)
    svg.path(outline(8), fill="none", stroke=GOLD, stroke_width=1, stroke_opacity=0.7)
    # The stage: rating stars over a laurel round a ball.
    cx, cy = 175, 150
    for i in range(5):
        a = math.radians(200 + i * 35)
        sx, sy = cx + 112 * math.cos(a), cy + 92 * math.sin(a) + 10
        r = 22 if i == 2 else 19
        svg.poly(star_points(sx, sy + 2, r, r * 0.45), fill="#000", fill_opacity=0.45)
        svg.poly(star_points(sx, sy, r, r * 0.45),
                 fill=svg.lin(0, sy - r, 0, sy + r, [(0, GOLD_HI), (0.5, GOLD), (1, GOLD_LO)]),
                 stroke=GOLD_DK, stroke_width=1.2)
    for side in (-1, 1):
        for i in range(7):
            t = i / 6
            a = math.radians(90 + side * (25 + 95 * t))
            lx, ly = cx + 92 * math.cos(a), cy + 40 + 70 * math.sin(a) * 0.9 - 40
            svg.ellipse(lx, ly, 11, 4.5, fill=mix(GOLD, GOLD_LO, t),
                        transform=f"rotate({math.degrees(a) + side * 60:.1f} {lx:.1f} {ly:.1f})")
    keno_ball(svg, cx, 168, 36, "#c81e2e", "5")
    for bg in ("#1a2f5a", "#070f22"):
        check_text("rate prompt: message", "kCream", bg)
    check_text("rate prompt: title in its header", "kHighlight", "#050b1a")
    return svg


# Decorations ------------------------------------------------------------------------------------


def flame(svg, cx, base, height, lean, width):
    """A candle flame: outer orange, inner yellow, a blue-white core."""
    tip = (cx + lean, base - height)
    d = (f"M{cx:.1f} {base:.1f} C{cx - width:.1f} {base - 1:.1f} {cx - width * 0.9:.1f} {base - height * 0.55:.1f} "
         f"{tip[0]:.1f} {tip[1]:.1f} C{cx + width * 0.9:.1f} {base - height * 0.55:.1f} {cx + width:.1f} "
         f"{base - 1:.1f} {cx:.1f} {base:.1f} Z")
    svg.path(d, fill=svg.lin(0, base, 0, base - height, [(0, "#ff5a0a"), (0.6, H_ORANGE), (1, "#ffd27a", 0.6)]))
    h2, w2 = height * 0.62, width * 0.55
    d2 = (f"M{cx:.1f} {base:.1f} C{cx - w2:.1f} {base - 1:.1f} {cx - w2 * 0.8:.1f} {base - h2 * 0.6:.1f} "
          f"{cx + lean * 0.6:.1f} {base - h2:.1f} C{cx + w2 * 0.8:.1f} {base - h2 * 0.6:.1f} {cx + w2:.1f} "
          f"{base - 1:.1f} {cx:.1f} {base:.1f} Z")
    svg.path(d2, fill="#fff0a0")
    svg.ellipse(cx, base - 2, width * 0.3, height * 0.12, fill="#bfe6ff", fill_opacity=0.8)


def candle(svg, cx, top, width, base, seed):
    rnd = random.Random(seed)
    body = svg.lin(cx - width / 2, 0, cx + width / 2, 0, [(0, "#8a7a5a"), (0.35, "#e8dcc0"), (1, "#6a5a40")])
    svg.rect(cx - width / 2, top, width, base - top, rx=2, fill=body)
    svg.ellipse(cx, top, width / 2, 2.2, fill="#fffaf0")
    for _ in range(2):
        dx = rnd.uniform(-width * 0.3, width * 0.3)
        ln = rnd.uniform(5, 13)
        svg.path(f"M{cx + dx - 1.8:.1f} {top} L{cx + dx - 1.8:.1f} {top + ln:.1f} Q{cx + dx:.1f} {top + ln + 3.5:.1f} "
                 f"{cx + dx + 1.8:.1f} {top + ln:.1f} L{cx + dx + 1.8:.1f} {top}", fill="#9a0812")
    svg.line(cx, top, cx, top - 4, stroke="#2a1a10", stroke_width=1.3)


def make_candles():
    """Three candles whose flames sway and flicker over four frames. The game stands two of these
    at the top left, at (0, 0) and (200, 0), either side of the bonus hint and above the paytable
    box. The hint's widest line spans x 56..224, so the candles keep to a narrow column (x 24..56:
    the first ends left of the hint, the second starts right of it and ends left of the coin and
    of the bonus banner) and end above y 98."""
    svg = Svg(90, 120, 4)
    base = 94
    candles = ((30, 56, 8), (40, 38, 10), (50, 64, 8))
    svg.add('<rect id="column" x="24" y="0" width="32" height="98" fill="none"/>')
    sway = ((0, 1.0), (1.6, 1.22), (-0.9, 0.72), (-1.8, 1.1))  # a draught: the flames gutter
    for k, (lean, scale) in enumerate(sway):
        svg.frame(k)
        for cx, top, w in candles:
            glow_r = 19 * scale
            svg.circle(cx, top - 10, glow_r, fill=svg.rad(cx, top - 10, glow_r,
                       [(0, "#ffb050", 0.5 * scale), (1, "#ff5a1a", 0)]))
        svg.rect(25, base - 2, 30, 6, rx=3, fill="#3a2a1a")
        svg.rect(25, base - 2, 30, 1.6, rx=0.8, fill="#6a5030")
        for i, (cx, top, w) in enumerate(candles):
            candle(svg, cx, top, w, base - 2, 17 + i)
            jitter = ((k + i) % 3 - 1) * 0.6
            flame(svg, cx, top - 3.5, (13 + 2 * (i % 2)) * scale, lean + jitter, 3.2)
        svg.end()
    return svg


def make_spider():
    """A black widow hanging head-down on its thread. The game hangs it at (545, 90), on the
    board's top edge; the catalogue's origin (its bottom middle) lets it dangle above that edge, in
    the header left of the game's name (x 521..569, y 16..90), so it covers no cell, ball or text."""
    svg = Svg(48, 74)
    cx, cy = 24, 46
    svg.line(cx, 0, cx, cy - 12, stroke="#e8e0f0", stroke_width=0.9, stroke_opacity=0.85)
    svg.circle(cx, cy, 20, fill=svg.rad(cx, cy, 20, [(0, "#ff1a1a", 0.22), (1, "#ff1a1a", 0)]))
    # Eight long jointed legs, bent like a real spider's, with bristles on the thighs.
    legs = [((-4, -4), (-14, -12), (-23, -4)), ((-4, -1), (-16, -4), (-23, 6)),
            ((-4, 2), (-14, 6), (-20, 16)), ((-3, 4), (-9, 12), (-11, 20))]
    for pts in legs:
        for sx in (1, -1):
            p = [(cx + sx * px, cy + py) for px, py in pts]
            d = rounded_poly_d(p, 1.5, False)
            svg.path(d, fill="none", stroke="#000", stroke_width=2.6, stroke_linecap="round",
                     stroke_linejoin="round")
            svg.path(d, fill="none", stroke="#3a2a3a", stroke_width=0.9, stroke_linecap="round",
                     stroke_linejoin="round", stroke_opacity=0.8)
            mx, my = (p[0][0] + p[1][0]) / 2, (p[0][1] + p[1][1]) / 2
            svg.line(mx, my, mx + sx * 1.5, my - 2.2, stroke="#000", stroke_width=0.7)
    # The abdomen above (it hangs head-down), glossy, with the red hourglass.
    svg.ellipse(cx, cy - 6, 7.5, 9, fill=svg.rad(cx - 2.5, cy - 10, 10, [(0, "#4a3a4a"), (0.4, "#120a12"), (1, "#000")]))
    svg.path(f"M{cx - 2.6} {cy - 10} L{cx + 2.6} {cy - 10} L{cx} {cy - 6.5} L{cx + 2.6} {cy - 3} "
             f"L{cx - 2.6} {cy - 3} L{cx} {cy - 6.5} Z", fill="#e01020", stroke="#5a0008", stroke_width=0.4)
    svg.ellipse(cx - 3, cy - 11, 2, 1, fill="#fff", fill_opacity=0.45, transform=f"rotate(-30 {cx - 3} {cy - 11})")
    # Head and fangs below, a cluster of burning eyes.
    svg.ellipse(cx, cy + 5, 4.8, 4.2, fill="#0a050a")
    for ex, ey, r in ((-1.6, 5.2, 1.1), (1.6, 5.2, 1.1), (-3, 3.9, 0.7), (3, 3.9, 0.7)):
        svg.circle(cx + ex, cy + ey, r, fill="#ff2a1a")
    svg.circle(cx - 1.9, cy + 4.9, 0.35, fill="#ffe0d0")
    svg.circle(cx + 1.3, cy + 4.9, 0.35, fill="#ffe0d0")
    for fx in (-1.4, 1.4):
        svg.path(f"M{cx + fx} {cy + 8.4} q{fx * 0.4} 2.2 {-fx * 0.5} 3", fill="none", stroke="#d8c8b0",
                 stroke_width=0.9, stroke_linecap="round")
    return svg


def make_monster():
    """The thing in the plaque: a horned head that lurks at the plaque's left while the bonus runs,
    beside the ball just drawn and above the bonus counters, its eyes burning out of the dark and
    smoke for shoulders. The catalogue puts its box at x 36..100, y 302..374, inside the plaque and
    clear of the ball and of every text."""
    w, h = 64, 72
    svg = Svg(w, h)
    # Smoke for shoulders, fading into the plaque.
    svg.path("M2 72 C4 56 14 48 32 46 C50 48 60 56 62 72 Z",
             fill=svg.lin(0, 44, 0, 72, [(0, "#1e0a12"), (0.5, "#0c0408"), (1, "#050204", 0)]))
    svg.circle(32, 22, 30, fill=svg.rad(32, 22, 30, [(0, "#ff1a00", 0.16), (1, "#ff1a00", 0)]))
    # The head, drawn at 0.55 of its size: horn tips to grin, 116 x 77, inside the box.
    svg.add('<g transform="translate(-23 3.3) scale(0.55)">')
    cx = 100
    # Horns, long and ridged.
    for sx in (1, -1):
        def X(u):
            return cx + sx * u
        svg.path(f"M{X(22)} 22 C{X(36)} 12 {X(50)} 6 {X(58)} -6 C{X(58)} 10 {X(46)} 22 {X(30)} 32 Z",
                 fill=svg.lin(0, -6, 0, 32, [(0, H_BONE), (0.5, "#8a7456"), (1, "#2a1a12")]),
                 stroke="#0a0404", stroke_width=1)
        for t in (0.3, 0.55, 0.75):
            svg.line(X(24 + 30 * t), 30 - 24 * t, X(30 + 28 * t), 22 - 26 * t, stroke="#2a1a12", stroke_width=0.8)
    # The head: a skull-like mask of wet shadow.
    head = svg.rad(cx, 22, 44, [(0, "#3a1420"), (0.6, "#1a060c"), (1, "#070204")])
    svg.path(f"M{cx - 34} 26 C{cx - 34} 4 {cx + 34} 4 {cx + 34} 26 C{cx + 34} 44 {cx + 22} 62 {cx} 66 "
             f"C{cx - 22} 62 {cx - 34} 44 {cx - 34} 26 Z", fill=head, stroke="#000", stroke_width=1.2)
    # Burning eyes under a heavy brow.
    for sx in (1, -1):
        ex = cx + sx * 15
        svg.ellipse(ex, 28, 16, 11, fill=svg.rad(ex, 28, 16, [(0, "#ff3a10", 0.75), (1, "#ff1a00", 0)]))
        svg.path(f"M{ex - 10 * sx} 24 Q{ex} 20 {ex + 9 * sx} 28 Q{ex} 34 {ex - 10 * sx} 24 Z",
                 fill=svg.rad(ex, 27, 9, [(0, "#fff2a0"), (0.4, "#ffb020"), (1, "#e02a08")]))
        svg.ellipse(ex + sx * 1, 27, 1.3, 3.6, fill="#1a0000")
        svg.path(f"M{ex - 13 * sx} 20 Q{ex} 14 {ex + 12 * sx} 24", fill="none", stroke="#000", stroke_width=3)
    # The grin: a jagged mouth full of bone teeth, stretched wide.
    svg.path(f"M{cx - 24} 46 Q{cx} 58 {cx + 24} 46 Q{cx + 18} 62 {cx} 63 Q{cx - 18} 62 {cx - 24} 46 Z",
             fill="#120002", stroke="#4a0a10", stroke_width=1)
    for i in range(7):
        tx = cx - 18 + i * 6
        ty = 48.5 + 0.09 * (tx - cx) ** 2 / 6
        svg.poly([(tx - 2.2, ty), (tx + 2.2, ty), (tx, ty + 5.5)], fill=H_BONE)
    for i in range(6):
        tx = cx - 15 + i * 6
        svg.poly([(tx - 2, 61.5), (tx + 2, 61.5), (tx, 57)], fill="#cbb890")
    svg.path(f"M{cx - 6} 62 q1 5 -1 9 M{cx + 8} 62 q-1 4 1 7", fill="none", stroke="#8a0a14", stroke_width=1.4,
             stroke_linecap="round")
    svg.add('</g>')
    check_text("Horror bonus: counters beside the monster", "kSilver", "#0c0408")
    return svg


BANNER = "FREE PLAY BONUS - 12 FREE GAMES - DOUBLE PAYS"


# The bonus banner's dress in each theme: ribbon top, middle, bottom; trim; lit and unlit bulbs;
# the lettering's colour and its sweep of light, its outline.
BONUS_BANNER_LOOKS = {
    False: (("#8a0f1e", "#5a0612", "#2a0208"), (GOLD_HI, GOLD, GOLD_LO), "#fff6c0", "#7a5a20",
            GOLD, "#ffffff", "#2a0206"),
    True: (("#2a0c36", "#14061c", "#050208"), (H_BONE, "#b8a47c", "#5a4a30"), "#ffb050", "#4a1a08",
           H_ORANGE, "#ffe0b0", "#0a0204"),
}


def bonus_text(horror):
    """The bonus banner: a ribbon whose lettering a band of light sweeps across, frame by frame.
    The game places it at (65, 18); the catalogue's origin starts it at x 257, right of the second
    candles and over the denomination coin, and it runs to x 953. Horror's is a night-purple
    ribbon in bone, blood run from its rim, its lettering ember, skulls for its sparkles."""
    body, trim, bulb, unlit, letters, shine, outline = BONUS_BANNER_LOOKS[horror]
    w, h = 696, 70
    svg = Svg(w, h, 6)
    for k in range(6):
        svg.frame(k)
        svg.rect(2, 4, w - 4, h - 6, rx=14, fill="#000", fill_opacity=0.5)
        svg.rect(2, 2, w - 4, h - 7, rx=14, fill=svg.lin(0, 0, 0, h, [(0, body[0]), (0.5, body[1]), (1, body[2])]))
        if horror:
            for i, ln in enumerate((7, 12, 5, 10, 8, 14, 6, 11, 9)):
                blood_x = 40 + i * (w - 80) / 8
                drip(svg, blood_x, 5, ln, 1.8)
        frame_border(svg, 3, 3, w - 6, h - 9, 13, colours=trim, width=2.5)
        # Chasing lights along the ribbon edges: every third bulb lit, shifting each frame.
        for i in range(34):
            x = 24 + i * (w - 48) / 33
            lit = (i + k) % 3 == 0
            for y in (9.5, h - 14.5):
                svg.circle(x, y, 2.1, fill=bulb if lit else unlit, fill_opacity=1 if lit else 0.8)
        # The gradient runs well past both ends so its stops never bunch up at an edge.
        lo, hi = -300, w + 300
        centre = (60 + k * (w - 120) / 5 - lo) / (hi - lo)
        band = 110 / (hi - lo)
        sweep = svg.lin(lo, 0, hi, 0, [(0, letters), (centre - band, letters), (centre, shine),
                                        (centre + band, letters), (1, letters)])
        # The words centred between the two rows of bulbs (their inner edges at y 11.6 and 53.4).
        lettering(svg, BANNER, w / 2, 21.5, 22, fill=sweep, outline=outline, weight=0.17, outline_extra=0.1,
                  fit=w - 100)
        for sx, sy, phase in ((28, 32.5, 0), (w - 28, 32.5, 3)):
            if horror:
                skull(svg, sx, sy - 1, 7, H_BONE)
            else:
                r = 5 + 4 * abs(math.sin((k + phase) * math.pi / 6))
                sparkle(svg, sx, sy, r, "#fff6c8", 0.95)
        svg.end()
    check(f"{'Horror' if horror else 'Classic'} bonus banner", letters, body[0])
    return svg


def make_bonus_text():
    return bonus_text(False)


def make_bonus_text_horror():
    return bonus_text(True)
