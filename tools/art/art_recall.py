"""The recall screen's art: its two backgrounds, the miniature board's cells and balls, its buttons.

The places match src/screens/recall_layout.h: the board's backdrop, the figures' stripes, the
draw-order tray, the paytable strip and the free-games table stand where the screen writes them.
"""

from art_parts import *  # noqa: F401,F403
import random

from art_scenes import blood_drip, felt, fog, horror_room, logo_small, screen_frame
from svgkit import Svg, lettering, mix

# Kept in step with recall_layout.h.
BOARD_X, BOARD_Y, PITCH_X, PITCH_Y, BLOCK_GAP = 48, 192, 32, 24, 8
TRAY_X, TRAY_Y, TRAY_W, TRAY_H = 404, 280, 512, 74
PAY_Y = 364
FREE_Y = 431


THEMES = {  # trim (highlight, rim, shade), panel, tray
    False: ((GOLD_HI, GOLD, GOLD_LO), "#0a1a36", "#050c1c"),
    True: ((H_BONE, "#b8a47c", "#5a4a30"), "#0e0304", "#050101"),
}


def recall_background(horror):
    """The screen's panel, empty: the record's trays are a sprite of their own (sRecallTrays),
    drawn only while there is a game to show in them."""
    trim, panel, _ = THEMES[horror]
    svg = Svg(960, 640)
    if horror:
        horror_room(svg)
    else:
        felt(svg, 960, 640, "#123a6a", "#040a18", 480, 300)
    logo_small(svg, 480, 30, 40, horror)
    svg.rect(22, 112, 920, 412, rx=16, fill="#000", fill_opacity=0.45)
    svg.rect(20, 108, 920, 412, rx=16, fill=panel)
    frame_border(svg, 20, 108, 920, 412, 16, colours=trim, width=3)
    check("recall labels (cream)", CREAM, panel)
    check("recall values (gold)", "#ffd25a", panel)
    if horror:
        cobweb(svg, 0, 0, 130, 0, 90, opacity=0.25)
        cobweb(svg, 960, 640, 150, 180, 270, opacity=0.25)
        rnd = random.Random(5)
        for x in range(40, 930, 23):  # blood run from the panel's lower rim
            blood_drip(svg, x + rnd.uniform(-5, 5), 520, rnd.uniform(3, 14), rnd.uniform(1.4, 2.4))
        fog(svg, 0, 560, 960, 640, 12, 0.2)
        screen_frame(svg, colours=trim)
    else:
        screen_frame(svg)
    return svg


def make_recall_trays():
    """Frame 0 Classic, frame 1 Horror: the board's backdrop, the figures' stripes, the
    draw-order tray, the paytable strip and the rule over the free games."""
    svg = Svg(960, 640, 2)
    for k, horror in enumerate((False, True)):
        trim, _, dark = THEMES[horror]
        svg.frame(k)
        # The miniature board's backdrop, with the wider gap between its two blocks of four rows.
        bw, bh = 10 * PITCH_X + 12, 8 * PITCH_Y + BLOCK_GAP + 12
        svg.rect(BOARD_X - 8, BOARD_Y - 8, bw, bh, rx=10, fill=dark)
        svg.rect(BOARD_X - 8, BOARD_Y - 8, bw, bh, rx=10, fill="none", stroke=trim[1], stroke_width=1.4)
        gap_y = BOARD_Y + 4 * PITCH_Y + BLOCK_GAP / 2 - 2
        svg.line(BOARD_X, gap_y, BOARD_X + 10 * PITCH_X - 4, gap_y, stroke=trim[2], stroke_width=1,
                 stroke_opacity=0.8)
        for i in (0, 2):  # the figures' rows, striped like the statistics
            svg.rect(TRAY_X, 180 + 24 * i - 3, TRAY_W, 24, rx=5, fill="#ffffff", fill_opacity=0.05)
        for x, y, w, h in ((TRAY_X, TRAY_Y, TRAY_W, TRAY_H), (TRAY_X, PAY_Y, TRAY_W, 56)):
            svg.rect(x, y, w, h, rx=10, fill=dark)
            svg.rect(x, y, w, h, rx=10, fill="none", stroke=trim[1], stroke_width=1.2)
        svg.line(40, FREE_Y - 7, 920, FREE_Y - 7, stroke=trim[2], stroke_width=1, stroke_opacity=0.8)
        check("recall tray text (cream)", CREAM, dark)
        svg.end()
    return svg


def make_recall_classic():
    return recall_background(False)


def make_recall_horror():
    return recall_background(True)


# The miniature board ----------------------------------------------------------------------------
# Its four states differ in shape, not only in colour: a ring is the player's spot, a ball in the
# cell is a number drawn, and a hit has both. The screen writes the number over the frame.

RING_DARK, RING = "#7a0a14", "#d42436"


def mini_tile(svg, top, bottom, rim):
    svg.rect(1, 1, 28, 20, rx=4, fill=svg.lin(0, 1, 0, 21, [(0, top), (1, bottom)]))
    svg.rect(1.4, 1.4, 27.2, 19.2, rx=3.6, fill="none", stroke=rim, stroke_width=1)


def mini_ring(svg):
    svg.ellipse(15, 11, 12.4, 9, fill="none", stroke=RING_DARK, stroke_width=3.4)
    svg.ellipse(15, 11, 12.4, 9, fill="none", stroke=RING, stroke_width=2.2)


def make_mini_cell():
    svg = Svg(30, 22, 4)
    svg.frame(0)  # not marked, not drawn: a plain ivory tile
    mini_tile(svg, "#fffaea", "#e2d1a4", "#a88a4a")
    svg.end()
    svg.frame(1)  # marked, not drawn: the ring
    mini_tile(svg, "#fff6d2", "#ecd284", "#b8902e")
    mini_ring(svg)
    svg.end()
    svg.frame(2)  # hit: a ball inside the ring
    mini_tile(svg, "#ffe27a", "#f0a020", "#ffd040")
    ball = svg.rad(12, 6, 13, [(0, "#ff6a6a"), (0.35, "#d01a30"), (1, "#6a0410")])
    svg.circle(15, 11, 8.6, fill=ball)
    svg.ellipse(15, 11, 12.4, 9, fill="none", stroke="#3a0208", stroke_width=3.4)
    svg.ellipse(15, 11, 12.4, 9, fill="none", stroke="#fff0a0", stroke_width=1.8)
    for cx, cy in ((3.5, 3.5), (26.5, 3.5), (3.5, 18.5), (26.5, 18.5)):
        sparkle(svg, cx, cy, 2.6, "#fffbe0", 0.95)
    svg.end()
    svg.frame(3)  # drawn, not marked: a dark slate with a grey ball and corner crosses
    svg.rect(1, 1, 28, 20, rx=4, fill=svg.lin(0, 1, 0, 21, [(0, "#1c2029"), (1, "#2c313c")]))
    svg.rect(1.4, 1.4, 27.2, 19.2, rx=3.6, fill="none", stroke="#5c6270", stroke_width=1)
    svg.circle(15, 11, 8.6, fill="#4a505e")
    for x1, y1, x2, y2 in ((3, 3, 7, 6), (27, 3, 23, 6), (3, 19, 7, 16), (27, 19, 23, 16)):
        svg.line(x1, y1, x2, y2, stroke="#8a90a0", stroke_width=1.4, stroke_linecap="round")
    svg.end()
    check("recall cell number (ink on ivory)", INK, "#e2d1a4")
    check("recall cell number (white on the hit ball)", "#ffffff", "#d01a30")
    check("recall cell number (grey on slate)", "#e6e8ee", "#4a505e")
    return svg


def make_mini_ball():
    """The draw order's balls: frame 0 a number drawn, frame 1 a hit, ringed like the board. Each
    is wide enough for its two digits (20 px in the labels' face) with room round them; a hit's
    ring stays inside the 34 px between the two rows of balls."""
    svg = Svg(34, 34, 2)
    c = 17
    svg.frame(0)
    shade = svg.rad(c - 4.5, c - 6, 21, [(0, "#ffffff"), (0.5, "#d8dbe4"), (1, "#70768a")])
    svg.circle(c, c + 1, 15.5, fill="#000", fill_opacity=0.35)
    svg.circle(c, c, 15, fill=shade)
    svg.end()
    svg.frame(1)
    shade = svg.rad(c - 4.5, c - 6, 20, [(0, "#ff8a8a"), (0.4, "#d01a30"), (1, "#5a0410")])
    svg.circle(c, c, 16.2, fill="none", stroke="#fff0a0", stroke_width=1.6)
    svg.circle(c, c, 14.4, fill=shade)
    svg.end()
    check("recall ball number (ink on white)", INK, "#d8dbe4")
    check("recall ball number (white on red)", "#ffffff", "#d01a30")
    return svg


def make_pay_mark():
    """The box round the paytable entry that paid: a frame, so no colour is needed."""
    svg = Svg(54, 52)
    svg.rect(1.5, 1.5, 51, 49, rx=8, fill="#ffd25a", fill_opacity=0.16)
    svg.rect(1.5, 1.5, 51, 49, rx=8, fill="none", stroke="#fff0b0", stroke_width=2.4)
    return svg


def make_free_pick():
    """A free game's column in the bonus table: frame 0 a faint box that says it can be pressed,
    frame 1 the free game on show, framed like the paytable entry that paid."""
    svg = Svg(56, 64, 2)
    svg.frame(0)
    svg.rect(1, 1, 54, 62, rx=7, fill="#ffffff", fill_opacity=0.05)
    svg.rect(1, 1, 54, 62, rx=7, fill="none", stroke="#ffffff", stroke_opacity=0.22,
             stroke_width=1)
    svg.end()
    svg.frame(1)
    svg.rect(1.5, 1.5, 53, 61, rx=7, fill="#ffd25a", fill_opacity=0.16)
    svg.rect(1.5, 1.5, 53, 61, rx=7, fill="none", stroke="#fff0b0", stroke_width=2.4)
    svg.end()
    return svg


# Buttons ----------------------------------------------------------------------------------------


def clock_icon(svg, cx, cy, r):
    svg.circle(cx, cy, r + 1.5, fill="#050c22")
    svg.circle(cx, cy, r, fill=CREAM)
    svg.line(cx, cy, cx, cy - r * 0.62, stroke="#1f4d9a", stroke_width=r * 0.2, stroke_linecap="round")
    svg.line(cx, cy, cx + r * 0.45, cy + r * 0.2, stroke="#1f4d9a", stroke_width=r * 0.2,
             stroke_linecap="round")
    # A backwards arrow round the rim: time turned back.
    svg.path(f"M{cx - r * 1.05:.1f} {cy - r * 0.1:.1f} l{-r * 0.32:.1f} {-r * 0.42:.1f} "
             f"l{r * 0.62:.1f} {-r * 0.02:.1f} z", fill=CREAM, stroke="#050c22", stroke_width=1)


def make_recall_button():
    svg = Svg(160, 48)
    button(svg, 0, 0, 160, 48, "teal", "RECALL", size=BUTTON_WORD, label_x=94,
           icon=lambda s: clock_icon(s, 28, 24, 11))
    return svg


def chevron(svg, x, cy, s, direction, colour):
    pts = [(x, cy - s * 0.6), (x + direction * s * 0.7, cy), (x, cy + s * 0.6)]
    for c, width in (("#050c22", s * 0.42), (colour, s * 0.22)):
        svg.path(f"M{pts[0][0]:.1f} {pts[0][1]:.1f} L{pts[1][0]:.1f} {pts[1][1]:.1f} "
                 f"L{pts[2][0]:.1f} {pts[2][1]:.1f}", fill="none", stroke=c, stroke_width=width,
                 stroke_linecap="round", stroke_linejoin="round")


def step_button(text, direction):
    svg = Svg(160, 52, 2)
    for k, style in enumerate(("blue", "grey")):
        svg.frame(k)
        fg = BUTTON_STYLES[style][3]
        icon_x = 22 if direction < 0 else 138
        button(svg, 0, 0, 160, 52, style, text, size=BUTTON_WORD, label_x=92 if direction < 0 else 68,
               dashed=style == "grey", icon=lambda s: chevron(s, icon_x, 25, 13, direction, fg))
        svg.end()
    return svg


def make_older():
    return step_button("OLDER", -1)


def make_newer():
    return step_button("NEWER", 1)


def play_triangle(svg, x, cy, s, colour):
    svg.poly([(x, cy - s * 0.6), (x + s, cy), (x, cy + s * 0.6)], fill=colour, stroke="#050c22",
             stroke_width=1.6, stroke_linejoin="round")


def make_replay():
    svg = Svg(160, 52, 2)
    for k, style in enumerate(("red", "grey")):
        svg.frame(k)
        fg = BUTTON_STYLES[style][3]
        button(svg, 0, 0, 160, 52, style, "REPLAY", size=BUTTON_WORD, label_x=96, dashed=style == "grey",
               icon=lambda s: play_triangle(s, 20, 25, 18, fg))
        svg.end()
    return svg


RECALL_SPRITES = {
    "sRecall": make_recall_button,
    "sRecallClassic": make_recall_classic,
    "sRecallHorror": make_recall_horror,
    "sRecallTrays": make_recall_trays,
    "sMiniCell": make_mini_cell,
    "sMiniBall": make_mini_ball,
    "sPayMark": make_pay_mark,
    "sFreePick": make_free_pick,
    "sOlder": make_older,
    "sNewer": make_newer,
    "sReplay": make_replay,
}
