"""The game's full-screen art: the backgrounds of the four screens and the bonus curtains."""

import math
import random

from art_parts import *  # noqa: F401,F403 (the palettes and parts every scene is built from)
from svgkit import Svg, lettering, mix, rounded_poly_d, star_points, text_width

# Backgrounds ------------------------------------------------------------------------------------
# The game screen's geometry, which the backgrounds frame: the board's cell centres, the gap
# between its two halves where the prompt is written, the HUD fields and the button rail.

BOARD_X = [304 + 65 * c for c in range(10)]
BOARD_Y = [120, 170, 220, 270, 360, 410, 460, 510]
BOARD = (264, 90, 929, 538)  # left, top, right, bottom of the board panel
PROMPT_BAND = (296, 336)
HEADER_RULE = 89  # the top bar's gold rule over the board: its upper edge
# At the left the top bar runs deeper, round the bonus hint's five lines; the hint must end above
# this rule, and the left column (the paytable box at its top) starts below it.
HEADER_LEFT_RULE = 104
HEADER_LEFT_END = 256  # where the deeper part steps up to the board's rule


def logo(svg, cx, y, h, horror=False, sub=True):
    """VELMORA over KENO: gold (or bone and ember) letters on a dark outline."""
    if horror:
        fill = svg.lin(0, y, 0, y + h, [(0, "#fff2d6"), (0.55, H_BONE), (1, "#b89a6a")])
        kfill = svg.lin(0, y + h * 1.1, 0, y + h * 1.9, [(0, H_ORANGE_HI), (1, "#e0400a")])
        outline, shadow = "#0a0208", (0, h * 0.06, "#ff5a0a", 0.35)
    else:
        fill = svg.lin(0, y, 0, y + h, [(0, GOLD_HI), (0.5, GOLD), (1, "#c88a1e")])
        kfill = svg.lin(0, y + h * 1.1, 0, y + h * 1.9, [(0, "#ffffff"), (1, "#ffd8d8")])
        outline, shadow = "#2a0a04", (0, h * 0.07, "#000000", 0.5)
    lettering(svg, "VELMORA", cx, y, h, fill=fill, outline=outline, weight=0.19, outline_extra=0.1,
              shadow=shadow, highlight="#ffffff" if not horror else None)
    if sub:
        kh = h * 0.72
        ky = y + h * 1.22
        lettering(svg, "KENO", cx, ky, kh, fill=kfill, outline=outline, weight=0.2, outline_extra=0.11,
                  shadow=shadow, spacing=2.4)
        half = text_width("KENO", kh, 2.4) / 2
        for side in (-1, 1):
            x0 = cx + side * (half + kh * 0.45)
            x1 = cx + side * (half + kh * 2.6)
            svg.line(x0, ky + kh / 2, x1, ky + kh / 2, stroke=outline, stroke_width=kh * 0.2, stroke_linecap="round")
            svg.line(x0, ky + kh / 2, x1, ky + kh / 2, stroke=H_ORANGE if horror else GOLD, stroke_width=kh * 0.08,
                     stroke_linecap="round")
            svg.poly(star_points(x1 + side * kh * 0.35, ky + kh / 2, kh * 0.3, kh * 0.12),
                     fill=H_ORANGE_HI if horror else GOLD_HI)


def felt(svg, w, h, inner, outer, cx=None, cy=None):
    svg.rect(0, 0, w, h, fill=svg.rad(cx or w / 2, cy or h / 2, max(w, h) * 0.75, [(0, inner), (1, outer)]))


def diamond_pattern(svg, x0, y0, x1, y1, step, colour, opacity):
    d = []
    for i in range(int((x1 - x0) / step) + 2):
        for j in range(int((y1 - y0) / step) + 2):
            cx, cy = x0 + i * step + (step / 2 if j % 2 else 0), y0 + j * step * 0.6
            if x0 <= cx <= x1 and y0 <= cy <= y1:
                d.append(f"M{cx:.1f} {cy - 3:.1f} L{cx + 3:.1f} {cy:.1f} L{cx:.1f} {cy + 3:.1f} L{cx - 3:.1f} {cy:.1f} Z")
    svg.path(" ".join(d), fill=colour, fill_opacity=opacity)


# Each theme's dress of the game screen: everything round the cells and buttons (which stay one
# design) is the theme's own, so a glance tells Classic's teal felt and gold from Horror's oxblood,
# bone and night sky.
GAME_LOOKS = {
    False: dict(trim=(GOLD_HI, GOLD, GOLD_LO), panel=("#0d4238", "#06261f"), dark="#041a22",
                header=("#03080c", "#06202a"), rail=("#0b3038", "#03080c"), accent=GOLD,
                plaque=("#8a0e1a", "#4a0610"), plate_rim=GOLD),
    True: dict(trim=(H_BONE, "#b8a47c", "#5a4a30"), panel=("#4a0a16", "#1e0408"), dark="#2c070e",
               header=("#2e0c40", "#2c0a30"), rail=("#4a2210", "#2a1008"), accent="#e01a2a",
               plaque=("#3a2418", "#1a0c08"), plate_rim="#c01020"),
}

# The meters' plates: BET and PAID along the bottom (CREDIT lies on its own toggle, 536..576),
# MARKED and HIT in the left column. Each figure's capitals stand 8 px under its plate's top and
# 9 px over its bottom, on the label's baseline.
METER_PLATES = ((274, 536, 176, 40), (469, 536, 177, 40), (36, 441, 198, 40), (36, 491, 198, 40))
# The bonus hint's plaque, hung from the top edge between the coin and the screen's left: the
# hint's five lines (x 56..224, y 5..100) sit inside it, the Horror candles stand on its shelf.
HINT_PLAQUE = (12, -6, 244, 108)


def hint_plaque(svg, look, horror):
    x, y, w, h = HINT_PLAQUE
    top, bottom = look["plaque"]
    svg.rect(x + 2, y + 3, w, h, rx=10, fill="#000", fill_opacity=0.45)
    svg.rect(x, y, w, h, rx=10, fill=svg.lin(0, y, 0, y + h, [(0, top), (1, bottom)]))
    if horror:  # old coffin boards, their grain and a stain
        for gy in (14, 33, 52, 71, 90):
            svg.line(x + 4, gy, x + w - 4, gy, stroke="#000", stroke_width=1, stroke_opacity=0.35)
        svg.circle(x + w * 0.7, 60, 30, fill=svg.rad(x + w * 0.7, 60, 30, [(0, "#5a0008", 0.4), (1, "#5a0008", 0)]))
    else:
        diamond_pattern(svg, x + 8, 2, x + w - 8, y + h - 6, 14, "#ffffff", 0.05)
    frame_border(svg, x, y, w, h, 10, colours=look["trim"], width=2)
    for bg in (top, bottom):
        check_text(f"{'Horror' if horror else 'Classic'} game: bonus hint on its plaque", "kCream", bg)


def game_background(horror):
    look = GAME_LOOKS[horror]
    svg = Svg(960, 640)
    trim, dark, accent = look["trim"], look["dark"], look["accent"]
    panel_top, panel_bottom = look["panel"]
    if horror:
        felt(svg, 960, 640, "#4a0a14", "#2c0609", 600, 320)
        planks(svg)
    else:
        felt(svg, 960, 640, "#0f4f5a", "#041620", 600, 300)
        diamond_pattern(svg, 0, 0, 960, 640, 28, "#ffffff", 0.025)

    # Top bar: the bonus hint at the left, the denomination, the game's name at the right.
    top_fill = svg.lin(0, 0, 0, 88, [(0, look["header"][0]), (1, look["header"][1])])
    lr, le = HEADER_LEFT_RULE, HEADER_LEFT_END
    svg.path(f"M0 0 H960 V{HEADER_RULE - 1} H{le + 6} Q{le} {HEADER_RULE - 1} {le} {HEADER_RULE + 5} "
             f"V{lr - 7} Q{le} {lr - 1} {le - 6} {lr - 1} H0 Z", fill=top_fill)
    if horror:
        night_sky(svg)
    svg.add(f'<line id="header-rule" x1="0" y1="{lr - 1}" x2="{le - 6}" y2="{lr - 1}" '
            f'stroke="{trim[1]}" stroke-width="2"/>')
    svg.path(f"M{le - 6} {lr - 1} Q{le} {lr - 1} {le} {lr - 7} V{HEADER_RULE + 5} Q{le} {HEADER_RULE - 1} "
             f"{le + 6} {HEADER_RULE - 1} H960", fill="none", stroke=trim[1], stroke_width=2)
    svg.path(f"M0 {lr + 2} H{le - 4} Q{le + 3} {lr + 2} {le + 3} {lr - 5} V{HEADER_RULE + 7} "
             f"Q{le + 3} 91 {le + 9} 91 H960", fill="none", stroke=trim[2], stroke_width=1, stroke_opacity=0.7)
    hint_plaque(svg, look, horror)
    if horror:
        for cx in (40, 240):  # warm light round the candles the game stands here
            svg.circle(cx, 50, 80, fill=svg.rad(cx, 50, 80, [(0, H_ORANGE, 0.25), (1, H_ORANGE, 0)]))
    denomination_coin(svg, trim, dark)
    logo_small(svg, LOGO_X[horror], 26, LOGO_H[horror], horror)

    # Left column: the paytable box (a sprite) sits at the top; below it the legend plaque and the
    # marked / hit fields.
    x0, x1 = 20, 250
    c0 = HEADER_LEFT_RULE + 3
    svg.rect(x0 + 2, c0 + 2, x1 - x0, 536 - c0, rx=14, fill="#000", fill_opacity=0.4)
    svg.rect(x0, c0, x1 - x0, 536 - c0, rx=14, fill=svg.lin(0, c0, 0, 536, [(0, panel_top), (1, panel_bottom)]))
    frame_border(svg, x0, c0, x1 - x0, 536 - c0, 14, colours=trim, width=2)
    svg.rect(30, 300, 210, 130, rx=10, fill=dark)
    svg.rect(30, 300, 210, 130, rx=10, fill="none", stroke=trim[2], stroke_width=1.2)
    theme = "Horror" if horror else "Classic"
    check_text(f"{theme} game: legend and bonus counters on the plaque", "kSilver" if horror else "kRed", dark)
    for px, py, pw, ph in METER_PLATES:
        svg.rect(px, py, pw, ph, rx=8, fill=svg.lin(0, py, 0, py + ph, [(0, mix(dark, "#000", 0.3)), (1, dark)]))
        svg.rect(px, py, pw, ph, rx=8, fill="none", stroke=look["plate_rim"], stroke_width=1.4)
        svg.rect(px + 3, py + 3, pw - 6, ph - 6, rx=6, fill="none", stroke=trim[2], stroke_width=0.8,
                 stroke_opacity=0.8)
    for bg in (dark, mix(dark, "#000", 0.3)):
        check_text(f"{theme} game: HUD labels in their fields", "kGold", bg)
        check_text(f"{theme} game: HUD values in their fields", "kWhite", bg)

    # The board: a panel with a recess under every cell and a band for the prompt.
    bx0, by0, bx1, by1 = BOARD
    svg.rect(bx0 + 3, by0 + 4, bx1 - bx0, by1 - by0, rx=14, fill="#000", fill_opacity=0.45)
    svg.rect(bx0, by0, bx1 - bx0, by1 - by0, rx=14, fill=svg.lin(0, by0, 0, by1, [(0, panel_top), (1, panel_bottom)]))
    if horror:
        fog(svg, bx0 + 6, 440, bx1 - 6, by1 - 4, 7, 0.12)
    recess = []
    for cy in BOARD_Y:
        for cx in BOARD_X:
            recess.append(rounded_poly_d([(cx - 31, cy - 24), (cx + 31, cy - 24), (cx + 31, cy + 24), (cx - 31, cy + 24)],
                                         7, True))
    svg.path(" ".join(recess), fill="#000", fill_opacity=0.45)
    p0, p1 = PROMPT_BAND
    svg.rect(bx0 + 4, p0, bx1 - bx0 - 8, p1 - p0, fill=dark)
    svg.line(bx0 + 4, p0, bx1 - 4, p0, stroke=accent, stroke_width=1.2)
    svg.line(bx0 + 4, p1, bx1 - 4, p1, stroke=accent, stroke_width=1.2)
    for x in (bx0 + 18, bx1 - 18):
        svg.poly([(x, (p0 + p1) / 2 - 6), (x + 6, (p0 + p1) / 2), (x, (p0 + p1) / 2 + 6), (x - 6, (p0 + p1) / 2)],
                 fill=accent)
    check_text(f"{theme} game: message line in its band", "kCream", dark)
    frame_border(svg, bx0, by0, bx1 - bx0, by1 - by0, 14, colours=trim, width=3)

    # The button rail.
    svg.rect(0, 579, 960, 61, fill=svg.lin(0, 579, 0, 640, [(0, look["rail"][0]), (1, look["rail"][1])]))
    svg.line(0, 579, 960, 579, stroke=trim[1], stroke_width=2)

    if horror:
        horror_dressing(svg)
    else:
        corner_ornaments(svg, bx0 + 8, by0 + 8, bx1 - bx0 - 16, by1 - by0 - 16, colour=GOLD, size=8)
    return svg


# The game's name in the header. Horror's stands further right, smaller, leaving the spider's
# thread and body (x 521..569, above the board) in the clear, and still inside the least win
# banner (x 455..895), which hides it.
LOGO_X = {False: 675, True: 731}
LOGO_H = {False: 36, True: 30}


def night_sky(svg):
    """Horror's header: a night of purple cloud with a full moon behind the cobweb."""
    svg.circle(900, 40, 60, fill=svg.rad(900, 40, 60, [(0, "#fff4d0", 0.35), (1, "#fff4d0", 0)]))
    svg.circle(900, 40, 24, fill=svg.rad(893, 33, 26, [(0, "#fffaf0"), (0.7, "#e8dcc0"), (1, "#b8a888")]))
    for mx, my, r in ((892, 34, 4), (906, 46, 5), (899, 50, 2.5)):
        svg.circle(mx, my, r, fill="#a89878", fill_opacity=0.5)
    rnd = random.Random(5)
    for _ in range(9):
        cx, cy = rnd.uniform(360, 960), rnd.uniform(8, 80)
        svg.ellipse(cx, cy, rnd.uniform(40, 90), rnd.uniform(6, 12),
                    fill=svg.rad(cx, cy, 90, [(0, "#5a2a6a", 0.35), (1, "#5a2a6a", 0)]))


# The denomination is written centred at (304, 31) in the game's large font; the coin is an oval
# wide enough for "25" and the cent sign inside its inner ring (a test measures it against the
# font through the ring's id), and low enough for the bonus banner, from y 18 down, to hide it.
COIN = (304, 51, 46, 30)


def denomination_coin(svg, trim, dark):
    cx, cy, rx, ry = COIN
    svg.ellipse(cx, cy + 2, rx, ry, fill="#000", fill_opacity=0.5)
    rim = svg.lin(0, cy - ry, 0, cy + ry, [(0, trim[0]), (0.5, trim[1]), (1, trim[2])])
    svg.add(f'<ellipse id="denomination-rim" cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{rim}"/>')
    svg.ellipse(cx, cy, rx - 3.5, ry - 3.5, fill=dark)
    svg.add(f'<ellipse id="denomination-coin" cx="{cx}" cy="{cy}" rx="{rx - 6}" ry="{ry - 6}" fill="none" '
            f'stroke="{trim[1]}" stroke-width="0.8" stroke-opacity="0.8"/>')
    for i in range(12):  # the milled edge of a casino token
        a = math.radians(i * 30)
        px, py = cx + (rx - 1.8) * math.cos(a), cy + (ry - 1.8) * math.sin(a)
        svg.circle(px, py, 1.6, fill=dark, fill_opacity=0.55)
    check_text("game: denomination on its coin", "kGold", dark)


def planks(svg):
    """The haunted cabinet's boards: dark timber, its grain, gouges and old stains."""
    rnd = random.Random(13)
    for x in range(0, 960, 64):
        svg.line(x, 0, x, 640, stroke="#000", stroke_width=2, stroke_opacity=0.55)
        for _ in range(5):
            gx = x + rnd.uniform(6, 58)
            svg.path(f"M{gx:.1f} 0 C{gx + rnd.uniform(-6, 6):.1f} 200 {gx + rnd.uniform(-6, 6):.1f} 420 "
                     f"{gx + rnd.uniform(-4, 4):.1f} 640", fill="none", stroke="#3a1810", stroke_width=0.8,
                     stroke_opacity=0.35)
    for cx, cy, r in ((120, 560, 60), (880, 200, 70), (600, 600, 50)):
        svg.circle(cx, cy, r, fill=svg.rad(cx, cy, r, [(0, "#4a0006", 0.35), (1, "#4a0006", 0)]))


def horror_room(svg):
    """The Horror theme's one place, behind every themed screen: a black room lit a deep red from
    the middle, shadow gathering in the corners."""
    felt(svg, 960, 640, "#2a0508", "#030102", 480, 300)
    for cx, cy in ((0, 0), (960, 0), (0, 640), (960, 640)):
        svg.circle(cx, cy, 360, fill=svg.rad(cx, cy, 360, [(0, "#000000", 0.7), (1, "#000000", 0)]))
    svg.ellipse(480, 330, 420, 250, fill=svg.rad(480, 330, 420, [(0, "#5a0610", 0.25), (1, "#5a0610", 0)]))


def fog(svg, x0, y0, x1, y1, seed, opacity):
    """Low fog: soft pale puffs between (x0, y0) and (x1, y1), thickest at the bottom."""
    rnd = random.Random(seed)
    n = int((x1 - x0) / 40) + 4
    for i in range(n):
        cx = x0 + (x1 - x0) * (i + rnd.uniform(-0.3, 0.3)) / (n - 1)
        cy = y1 - rnd.uniform(0, (y1 - y0) * 0.6)
        rx, ry = rnd.uniform(50, 110), rnd.uniform(14, 30)
        svg.ellipse(cx, cy, rx, ry, fill=svg.rad(cx, cy, rx, [(0, "#d8d0d0", opacity), (1, "#d8d0d0", 0)]),
                    transform=f"scale(1 1)")


def logo_small(svg, cx, y, h, horror):
    if horror:
        fill = svg.lin(0, y, 0, y + h, [(0, "#fff2d6"), (1, "#b89a6a")])
        lettering(svg, "VELMORA KENO", cx, y, h, fill=fill, outline="#0a0208", weight=0.18,
                  shadow=(0, 3, "#ff5a0a", 0.4))
        # Drips under a few letters.
        half = text_width("VELMORA KENO", h) / 2
        for fx, ln in ((0.06, 10), (0.3, 16), (0.47, 8), (0.74, 13), (0.93, 9)):
            x = cx - half + fx * 2 * half
            drip(svg, x, y + h - 1, ln, 2)
    else:
        fill = svg.lin(0, y, 0, y + h, [(0, GOLD_HI), (0.5, GOLD), (1, "#c88a1e")])
        lettering(svg, "VELMORA KENO", cx, y, h, fill=fill, outline="#2a0a04", weight=0.18,
                  shadow=(0, 3, "#000", 0.5), highlight="#ffffff")
        half = text_width("VELMORA KENO", h) / 2
        for side in (-1, 1):
            svg.poly(star_points(cx + side * (half + 22), y + h / 2, 9, 3.6), fill=GOLD_HI)


def horror_dressing(svg):
    cobweb(svg, 960, 0, 150, 90, 180, opacity=0.3)
    cobweb(svg, 264, 538, 90, 270, 360, opacity=0.25)
    cobweb(svg, 20, 536, 70, 270, 360, opacity=0.22, spokes=5, rings=4)
    cobweb(svg, 929, 538, 80, 180, 270, opacity=0.22, spokes=5, rings=4)
    svg.line(545, 0, 545, 17, stroke="#e8e0f0", stroke_width=0.9, stroke_opacity=0.85)  # the spider's thread
    for x, y, s in ((400, 22, 16), (452, 60, 11), (930, 74, 13)):
        bat(svg, x, y, s, "#000", 0.85)
    # Blood run down from the header's trim and the board's top edge.
    rnd = random.Random(31)
    for x in range(6, 960, 29):
        if 262 <= x <= 346:
            continue  # the coin hangs over the trim there
        ln = rnd.uniform(3, 16)
        dx = x + rnd.uniform(-4, 4)
        blood_drip(svg, dx, HEADER_LEFT_RULE if dx < HEADER_LEFT_END - 8 else 89, ln, rnd.uniform(1.6, 2.8))
    # Claw gouges in the timber beside the board and under the left column.
    for x0, y0 in ((934, 250), (934, 420), (6, 300)):
        for i in range(3):
            svg.path(f"M{x0 + i * 6} {y0} q3 30 1 70", fill="none", stroke="#000", stroke_width=2.6,
                     stroke_linecap="round", stroke_opacity=0.8)
            svg.path(f"M{x0 + i * 6 + 1} {y0 + 2} q3 30 1 66", fill="none", stroke="#6a2a1a", stroke_width=0.8,
                     stroke_linecap="round", stroke_opacity=0.8)
    # Fog drifting along the floor, under the button rail.
    fog(svg, 0, 548, 960, 600, 3, 0.22)


def blood_drip(svg, x, y, length, width):
    drip(svg, x, y, length, width, opacity=0.95)


def make_game_classic():
    return game_background(False)


def make_game_horror():
    return game_background(True)


def sunburst(svg, cx, cy, r, rays, colour, opacity, a0=0):
    d = []
    for i in range(rays):
        a = math.radians(a0 + i * 360 / rays)
        b = math.radians(a0 + (i + 0.5) * 360 / rays)
        d.append(f"M{cx:.1f} {cy:.1f} L{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f} "
                 f"L{cx + r * math.cos(b):.1f} {cy + r * math.sin(b):.1f} Z")
    svg.path(" ".join(d), fill=colour, fill_opacity=opacity)


def screen_frame(svg, colours=(GOLD_HI, GOLD, GOLD_LO), notice=False):
    """The gold frame round a whole screen; `notice` leaves the bottom-left corner plain for the
    publisher notice the title screen writes there."""
    frame_border(svg, 8, 8, 944, 624, 18, colours=colours, width=3)
    corner_ornaments(svg, 22, 22, 916, 596, colour=colours[1], size=12, skip_bottom_left=notice)


def make_title_background():
    """The title: the logo across the top, a calm stage behind the buttons (y 210..490), balls."""
    svg = Svg(960, 640)
    felt(svg, 960, 640, "#4a1030", "#0a0210", 480, 150)
    sunburst(svg, 480, 120, 900, 36, "#ffd86a", 0.05, a0=3)
    svg.rect(0, 0, 960, 640, fill=svg.rad(480, 640, 560, [(0, "#000", 0.55), (1, "#000", 0)]))
    # Spotlight behind the logo.
    svg.ellipse(480, 115, 360, 110, fill=svg.rad(480, 115, 360, [(0, "#ffd86a", 0.22), (1, "#ffd86a", 0)]))
    logo(svg, 480, 34, 78)
    for cx, cy, r, colour, label in ((92, 104, 44, "#c81e2e", "7"), (868, 104, 44, "#1e5ac8", "21"),
                                     (150, 62, 22, "#1e9a4a", "3"), (810, 62, 22, "#e0a01e", "80")):
        keno_ball(svg, cx, cy, r, colour, label)
    # The stage for the buttons: dark felt with a gold rim, calm inside.
    svg.rect(102, 212, 760, 278, rx=22, fill="#000", fill_opacity=0.45)
    svg.rect(100, 208, 760, 278, rx=22, fill=svg.lin(0, 208, 0, 486, [(0, "#1a0818"), (1, "#0c0410")]))
    frame_border(svg, 100, 208, 760, 278, 22, width=2.5)
    svg.line(240, 316, 720, 316, stroke=GOLD_LO, stroke_width=1, stroke_opacity=0.7)
    svg.line(240, 404, 720, 404, stroke=GOLD_LO, stroke_width=1, stroke_opacity=0.7)
    for x in (240, 720):
        for y in (316, 404):
            svg.poly([(x, y - 4), (x + 4, y), (x, y + 4), (x - 4, y)], fill=GOLD)
    # Balls rolling along the lower edge above the publisher notice, left of where the rate prompt
    # opens (a test holds them clear of it through their ids).
    for cx, cy, r, colour, label in ((305, 556, 26, "#c81e2e", "12"), (365, 568, 18, "#7a2ac8", "5"),
                                     (253, 570, 16, "#1e9a4a", "40")):
        keno_ball(svg, cx, cy, r, colour, label, id=f"ball-{label}")
    check_text("title: publisher notice", "kDim", "#2a0a22")
    screen_frame(svg, notice=True)
    return svg


def stats_background(horror):
    svg = Svg(960, 640)
    if horror:
        horror_room(svg)
        trim = (H_BONE, "#b8a47c", "#5a4a30")
        panel, dark, stripe = "#0e0304", "#050101", "#ffffff"
    else:
        felt(svg, 960, 640, "#123a6a", "#040a18", 480, 300)
        trim = (GOLD_HI, GOLD, GOLD_LO)
        panel, dark, stripe = "#0a1a36", "#050c1c", "#ffffff"
    logo_small(svg, 480, 30, 40, horror)
    # The statistics panel: two mirrored columns of rows, the centre blocks between them.
    svg.rect(22, 112, 920, 406, rx=16, fill="#000", fill_opacity=0.45)
    svg.rect(20, 108, 920, 406, rx=16, fill=panel)
    for i in range(12):
        y = (160 + 25 * i) if i < 4 else (300 + 25 * (i - 4))
        if i % 2 == 0:
            svg.rect(30, y - 3, 330, 25, rx=5, fill=stripe, fill_opacity=0.05)
            svg.rect(600, y - 3, 330, 25, rx=5, fill=stripe, fill_opacity=0.05)
    svg.line(40, 281, 340, 281, stroke=trim[2], stroke_width=1, stroke_opacity=0.8)
    svg.line(620, 281, 920, 281, stroke=trim[2], stroke_width=1, stroke_opacity=0.8)
    for y0 in (174, 364):
        svg.rect(372, y0, 216, 62, rx=12, fill=dark)
        svg.rect(372, y0, 216, 62, rx=12, fill="none", stroke=trim[1], stroke_width=1.4)
    frame_border(svg, 20, 108, 920, 406, 16, colours=trim, width=3)
    theme = "Horror" if horror else "Classic"
    for bg in (panel, mix(panel, stripe, 0.05), dark):
        check_text(f"{theme} statistics: title, labels", "kCream", bg)
        check_text(f"{theme} statistics: values", "kGold", bg)
    if horror:
        cobweb(svg, 0, 0, 130, 0, 90, opacity=0.28)
        cobweb(svg, 960, 640, 150, 180, 270, opacity=0.28)
        cobweb(svg, 940, 108, 70, 90, 180, opacity=0.22, spokes=5, rings=4)
        rnd = random.Random(7)
        for x in range(40, 930, 23):
            blood_drip(svg, x + rnd.uniform(-5, 5), 511, rnd.uniform(3, 18), rnd.uniform(1.4, 2.6))
        fog(svg, 0, 540, 960, 640, 11, 0.2)
        screen_frame(svg, colours=trim)
    else:
        for cx, cy, r, colour, label in ((70, 575, 26, "#c81e2e", "10"), (890, 575, 26, "#1e5ac8", "3")):
            keno_ball(svg, cx, cy, r, colour, label)
        screen_frame(svg)
    return svg


def make_stats_classic():
    return stats_background(False)


def make_stats_horror():
    return stats_background(True)


def make_help_background():
    """The help screen: a wide dark panel for the three paragraphs under the title band."""
    svg = Svg(960, 640)
    felt(svg, 960, 640, "#1a2f5a", "#050a18", 480, 260)
    diamond_pattern(svg, 0, 0, 960, 640, 28, "#ffffff", 0.025)
    svg.rect(40, 92, 880, 340, rx=18, fill="#000", fill_opacity=0.4)
    svg.rect(38, 88, 880, 340, rx=18, fill="#081226", fill_opacity=0.92)
    frame_border(svg, 38, 88, 880, 340, 18, width=2.5)
    svg.line(300, 82, 660, 82, stroke=GOLD, stroke_width=1.5)
    svg.poly([(480, 76), (486, 82), (480, 88), (474, 82)], fill=GOLD)
    for cx, cy, r, colour, label in ((110, 500, 34, "#c81e2e", "7"), (180, 540, 22, "#1e9a4a", "18"),
                                     (850, 500, 34, "#1e5ac8", "42"), (780, 540, 22, "#e0a01e", "66")):
        keno_ball(svg, cx, cy, r, colour, label)
    # The middle under the panel is the controls' legend's: four lines between the balls.
    check_text("help: rules and features", "kCream", "#081226")
    check_text("help: the bonus paragraph", "kHighlight", "#081226")
    check_text("help: title", "kCream", "#1a2f5a")
    screen_frame(svg)
    return svg


# Curtains ---------------------------------------------------------------------------------------
# Each curtain is drawn once across the whole 960 x 640 screen; the left half's file shows x 0..480
# of it and the right half's x 480..960 (the rasteriser crops to the image, so nothing leaks).

CURTAIN_WORDS = {  # curtain: (left words, right words) as (text, centre y, height) lines
    "BA": ([("FREE", 178, 100), ("PLAY", 318, 100)], [("BONUS", 248, 96)]),
    "BL": ([("BONUS", 270, 104)], [("OVER", 270, 104)]),
    "BW": ([("BONUS", 168, 90)], [("WON", 168, 90)]),
}
CURTAIN_SUBLINES = {"BA": (("12 FREE GAMES", 478), ("DOUBLE PAYS", 478))}
TOTAL_BAND = (252, 404)  # kept plain on the bonus-won curtain: the game writes the total there


def velvet(svg, x0, x1, mirror, horror):
    """Folded cloth over x0..x1: a stripe gradient, darker toward the outer edge and the floor.
    The Horror cloth is an old shroud of dried-blood red, nearly black in its folds."""
    folds = 7
    if horror:
        dark, mid, light = "#080102", "#2e0406", "#5e0a10"
    else:
        dark, mid, light = "#3a0309", "#8a0f1c", "#d23242"
    stops = []
    for i in range(folds):
        a = i / folds
        stops += [(a, dark), (a + 0.3 / folds, mid), (a + 0.55 / folds, light), (a + 0.8 / folds, mid)]
    stops.append((1, dark))
    xa, xb = (x1, x0) if mirror else (x0, x1)
    svg.rect(x0, 0, x1 - x0, 640, fill=svg.lin(xa, 0, xb, 0, stops))
    shade = svg.lin(0, 0, 0, 640, [(0, "#000", 0.35), (0.25, "#000", 0), (0.8, "#000", 0.1), (1, "#000", 0.55)])
    svg.rect(x0, 0, x1 - x0, 640, fill=shade)
    outer = x0 if not mirror else x1
    inner = x1 if not mirror else x0
    svg.rect(min(outer, outer + (80 if not mirror else -80)), 0, 80, 640,
             fill=svg.lin(outer, 0, outer + (80 if not mirror else -80), 0, [(0, "#000", 0.55), (1, "#000", 0)]))
    return inner


def gold_rope(svg, x, horror, gap=None):
    """The trim down a half's inner edge: gold rope, or a rusted chain in the Horror theme. With a
    gap (y0, y1) it stops short of the plate that the bonus total is written on."""
    spans = [(0, 640)] if gap is None else [(0, gap[0]), (gap[1], 640)]
    for y0, y1 in spans:
        if horror:
            svg.add(f'<rect id="rope-{x}-{y0}" x="{x - 6}" y="{y0}" width="12" height="{y1 - y0}" fill="#000" '
                    f'fill-opacity="0.45"/>')
            d = []
            for y in range(int(y0), int(y1), 14):
                d.append(f"M{x - 3.5} {y + 2} L{x - 3.5} {y + 11} Q{x} {y + 15} {x + 3.5} {y + 11} L{x + 3.5} {y + 2} "
                         f"Q{x} {y - 2} {x - 3.5} {y + 2} Z")
            svg.path(" ".join(d), fill="none", stroke="#5a4030", stroke_width=2.4)
            svg.path(" ".join(d), fill="none", stroke="#9a7a5a", stroke_width=0.8, stroke_opacity=0.7)
            continue
        colour = GOLD
        svg.add(f'<rect id="rope-{x}-{y0}" x="{x - 7}" y="{y0}" width="14" height="{y1 - y0}" fill="#000" '
                f'fill-opacity="0.4"/>')
        svg.rect(x - 5, y0, 10, y1 - y0, fill=svg.lin(x - 5, 0, x + 5, 0, [(0, mix(colour, "#000", 0.5)),
                                                                          (0.5, mix(colour, "#fff", 0.3)),
                                                                          (1, mix(colour, "#000", 0.5))]))
        d = " ".join(f"M{x - 5} {y} L{x + 5} {y - 7}" for y in range(int(y0) + 8, int(y1) + 8, 9) if y - 7 < y1)
        svg.path(d, stroke=mix(colour, "#000", 0.55), stroke_width=1.6, fill="none")


def valance(svg, horror):
    """The pelmet across the top, scalloped, trimmed and fringed."""
    base = "#1a0204" if horror else "#7a0a16"
    trim = "#b8a47c" if horror else GOLD
    svg.rect(0, 0, 960, 52, fill=svg.lin(0, 0, 0, 52, [(0, mix(base, "#000", 0.5)), (1, base)]))
    d = ["M0 0 L960 0 L960 52"]
    n = 8
    for i in range(n, 0, -1):
        xa, xb = 960 * i / n, 960 * (i - 1) / n
        d.append(f"Q{(xa + xb) / 2:.1f} 118 {xb:.1f} 52")
    d.append("Z")
    svg.path(" ".join(d), fill=svg.lin(0, 0, 0, 100, [(0, mix(base, "#000", 0.3)), (0.6, base), (1, mix(base, "#fff", 0.15))]))
    edge = []
    for i in range(n):
        xa, xb = 960 * i / n, 960 * (i + 1) / n
        edge.append(f"M{xa:.1f} 52 Q{(xa + xb) / 2:.1f} 118 {xb:.1f} 52")
    svg.path(" ".join(edge), fill="none", stroke="#000", stroke_opacity=0.5, stroke_width=7)
    svg.path(" ".join(edge), fill="none", stroke=trim, stroke_width=4)
    for i in range(n):
        cx = 960 * (i + 0.5) / n
        svg.line(cx, 86, cx, 104, stroke=trim, stroke_width=2)
        svg.ellipse(cx, 108, 5, 8, fill=trim, stroke="#000", stroke_opacity=0.4, stroke_width=1)
    svg.line(0, 6, 960, 6, stroke=trim, stroke_width=2, stroke_opacity=0.8)


def fringe(svg, horror):
    trim = "#8a7a5a" if horror else GOLD
    svg.rect(0, 600, 960, 40, fill=svg.lin(0, 600, 0, 640, [(0, mix(trim, "#000", 0.3)), (1, mix(trim, "#000", 0.65))]))
    svg.line(0, 601, 960, 601, stroke=mix(trim, "#fff", 0.3), stroke_width=3)
    d = " ".join(f"M{x} 604 L{x + 1.5} 636" for x in range(2, 960, 6))
    svg.path(d, stroke=mix(trim, "#fff", 0.2), stroke_width=1.6, fill="none", stroke_opacity=0.8)


def tattered_hem(svg):
    rnd = random.Random(666)
    pts = [(0, 560)]
    x = 0
    while x < 960:
        x += rnd.uniform(14, 34)
        pts.append((min(x, 960), 560 + rnd.uniform(20, 70)))
        x += rnd.uniform(8, 20)
        pts.append((min(x, 960), 560 + rnd.uniform(0, 20)))
    pts += [(960, 640), (0, 640)]
    svg.poly(pts, fill="#020001")
    svg.rect(0, 630, 960, 10, fill="#020001")
    fog(svg, 0, 540, 960, 640, 5, 0.26)


def handprint(svg, cx, cy, s, angle, opacity):
    """A bloody handprint pressed on the velvet and dragged a little down: a palm with the heel
    of the hand, four tapering fingers spread from the knuckles, each with its pad and a crease,
    a thumb out at the side, the blood thinning at the rim and running from the heel, spatter
    round it (runs at most 0.55 s below the palm)."""
    svg.group(transform=f"rotate({angle} {cx} {cy})", opacity=opacity)
    blood, rim = BLOOD, BLOOD_DK
    palm = [(cx - s * 0.34, cy - s * 0.06), (cx - s * 0.12, cy - s * 0.12), (cx + s * 0.14, cy - s * 0.12),
            (cx + s * 0.35, cy - s * 0.08), (cx + s * 0.36, cy + s * 0.22), (cx + s * 0.28, cy + s * 0.48),
            (cx + s * 0.06, cy + s * 0.6), (cx - s * 0.2, cy + s * 0.56), (cx - s * 0.34, cy + s * 0.38)]
    svg.path(rounded_poly_d(palm, s * 0.14, True), fill=blood, stroke=rim, stroke_width=s * 0.03)
    # The fingers, spread from the knuckles: (knuckle x, angle, length, width).
    for kx, a, ln, w in ((-0.25, -16, 0.5, 0.08), (-0.08, -5, 0.64, 0.088), (0.1, 5, 0.6, 0.086),
                         (0.27, 15, 0.44, 0.076)):
        bx, by = cx + kx * s, cy - s * 0.06
        svg.group(transform=f"rotate({a} {bx:.1f} {by:.1f})")
        tip = by - ln * s
        svg.path(f"M{bx - w * s:.1f} {by:.1f} L{bx - w * s * 0.85:.1f} {tip + w * s:.1f} "
                 f"A{w * s:.1f} {w * s:.1f} 0 0 1 {bx + w * s * 0.85:.1f} {tip + w * s:.1f} L{bx + w * s:.1f} {by:.1f} Z",
                 fill=blood, stroke=rim, stroke_width=s * 0.025)
        svg.line(bx - w * s * 0.7, by - ln * s * 0.55, bx + w * s * 0.7, by - ln * s * 0.55, stroke=rim,
                 stroke_width=s * 0.02, stroke_opacity=0.7)
        svg.ellipse(bx, tip + w * s * 1.1, w * s * 0.55, w * s * 0.8, fill="#c81020", fill_opacity=0.4)
        svg.end()
    thumb_x, thumb_y = cx - s * 0.32, cy + s * 0.22
    svg.group(transform=f"rotate(-52 {thumb_x:.1f} {thumb_y:.1f})")
    svg.path(f"M{thumb_x - s * 0.09:.1f} {thumb_y:.1f} L{thumb_x - s * 0.08:.1f} {thumb_y - s * 0.34:.1f} "
             f"A{s * 0.085:.1f} {s * 0.085:.1f} 0 0 1 {thumb_x + s * 0.09:.1f} {thumb_y - s * 0.34:.1f} "
             f"L{thumb_x + s * 0.1:.1f} {thumb_y:.1f} Z", fill=blood, stroke=rim, stroke_width=s * 0.025)
    svg.end()
    svg.ellipse(cx + s * 0.04, cy + s * 0.2, s * 0.18, s * 0.14, fill="#c81020", fill_opacity=0.35)
    svg.ellipse(cx - s * 0.05, cy + s * 0.05, s * 0.26, s * 0.2, fill=BLOOD_DK, fill_opacity=0.25)
    for dx, ln in ((-0.14, 0.42), (0.04, 0.2), (0.18, 0.3)):
        drip(svg, cx + dx * s, cy + s * 0.5, s * ln, s * 0.05)
    rnd = random.Random(int(cx * 7 + cy))
    for _ in range(7):
        a, r = rnd.uniform(0, 2 * math.pi), s * rnd.uniform(0.62, 0.9)
        svg.circle(cx + r * math.cos(a), cy + s * 0.1 + r * math.sin(a), s * rnd.uniform(0.012, 0.03), fill=blood)
    svg.end()


def curtain_words(svg, words, cx, horror):
    for text, cy, h in words:
        y = cy - h / 2
        if horror:
            fill = svg.lin(0, y, 0, y + h, [(0, "#fff2d6"), (0.5, H_BONE), (1, "#c8a878")])
            lettering(svg, text, cx, y, h, fill=fill, outline="#2a0104", weight=0.17, outline_extra=0.07,
                      shadow=(0, 0, "#c01020", 0.5), fit=420, slant=0.04)
            half = min(text_width(text, h), 420) / 2
            rnd = random.Random(len(text) * 31 + int(cx))
            for i in range(5):
                x = cx - half + (i + 0.5) * 2 * half / 5 + rnd.uniform(-8, 8)
                ln = rnd.uniform(10, 26)
                drip(svg, x, y + h - 4, ln + 4, 3, colour="#9a0812")
        else:
            fill = svg.lin(0, y, 0, y + h, [(0, GOLD_HI), (0.45, GOLD), (1, "#c07a12")])
            lettering(svg, text, cx, y, h, fill=fill, outline="#2a0206", weight=0.17, outline_extra=0.08,
                      shadow=(4, 6, "#000", 0.5), highlight="#ffffff", fit=420)
        # The letters sit on folds of every shade; their dark outline is what they are read against.
        check(f"curtain {text} (on its outline)", H_BONE if horror else GOLD, "#2a0104" if horror else "#2a0206")


def curtain_emblems(svg, kind, horror):
    if kind == "BW":
        total_plate(svg, horror)
        if horror:
            for cx in (160, 800):
                skull(svg, cx, 500, 44)
        else:
            crown_shape(svg, 120, 448, 100, 70)
            crown_shape(svg, 740, 448, 100, 70)
            for cx, cy, r in ((300, 480, 14), (660, 480, 14), (380, 520, 9), (580, 520, 9)):
                sparkle(svg, cx, cy, r, GOLD_HI)
    elif kind == "BA":
        for i, (text, y) in enumerate(CURTAIN_SUBLINES["BA"]):
            cx = 240 + 480 * i
            svg.rect(cx - 200, y - 10, 400, 58, rx=16, fill="#000", fill_opacity=0.6)
            svg.rect(cx - 200, y - 10, 400, 58, rx=16, fill="none", stroke="#b8a47c" if horror else GOLD, stroke_width=2)
            lettering(svg, text, cx, y + 3, 32, fill=H_BONE if horror else CREAM, outline="#000", weight=0.17,
                      outline_extra=0.08, fit=370)
        check("curtain sub-line", CREAM, "#000000")
        if horror:
            skull(svg, 720, 392, 44)
            # Between BONUS and its badge, clear of both and of the skull.
            handprint(svg, 590, 400, 44, 14, 0.9)
        else:
            for cx, cy, r in ((620, 384, 18), (720, 404, 24), (820, 384, 18)):
                sparkle(svg, cx, cy, r, GOLD_HI)
    else:
        if horror:
            for cx in (240, 720):
                skull(svg, cx, 430, 44)
            handprint(svg, 860, 170, 44, 18, 0.85)
            handprint(svg, 90, 480, 40, -20, 0.75)
        else:
            for cx in (240, 720):
                svg.line(cx - 150, 370, cx + 150, 370, stroke=GOLD, stroke_width=2.5)
                svg.poly([(cx, 360), (cx + 10, 370), (cx, 380), (cx - 10, 370)], fill=GOLD_HI)


def total_plate(svg, horror):
    """The plate the bonus total is written on, across both halves; the inner-edge trims stop
    above and below it, so nothing crosses the figures. Its id lets a test fit the total in it."""
    p0, p1 = TOTAL_BAND
    rim = "#b8a47c" if horror else GOLD
    svg.rect(30, p0 + 4, 900, p1 - p0, rx=24, fill="#000", fill_opacity=0.5)
    svg.add(f'<rect id="total-plate" x="30" y="{p0}" width="900" height="{p1 - p0}" rx="24" ry="24" '
            f'fill="#040102" fill-opacity="0.88"/>')
    inner = svg.rad(480, (p0 + p1) / 2, 420, [(0, "#1a3a1a" if not horror else "#1a0a06", 0.6), (1, "#000", 0)])
    svg.rect(30, p0, 900, p1 - p0, rx=24, fill=inner)
    svg.rect(30, p0, 900, p1 - p0, rx=24, fill="none", stroke=rim, stroke_width=3)
    svg.rect(38, p0 + 8, 884, p1 - p0 - 16, rx=18, fill="none", stroke=rim, stroke_width=1, stroke_opacity=0.6)
    for x in (56, 904):
        svg.circle(x, (p0 + p1) / 2, 6, fill=rim, stroke="#000", stroke_width=1)
    check_text("bonus-won curtain: bonus total on its plate", "kEmber" if horror else "kPaleGreen",
               "#1a0a06" if horror else "#1a3a1a")


def skull(svg, cx, cy, s):
    svg.path(f"M{cx - s * 0.5:.1f} {cy:.1f} C{cx - s * 0.55:.1f} {cy - s * 0.75:.1f} {cx + s * 0.55:.1f} {cy - s * 0.75:.1f} "
             f"{cx + s * 0.5:.1f} {cy:.1f} L{cx + s * 0.32:.1f} {cy + s * 0.2:.1f} L{cx + s * 0.3:.1f} {cy + s * 0.42:.1f} "
             f"L{cx - s * 0.3:.1f} {cy + s * 0.42:.1f} L{cx - s * 0.32:.1f} {cy + s * 0.2:.1f} Z",
             fill=H_BONE, stroke="#1a0a10", stroke_width=2)
    for ex in (-0.2, 0.2):
        svg.ellipse(cx + ex * s, cy - s * 0.06, s * 0.13, s * 0.15, fill="#1a0208")
        svg.circle(cx + ex * s, cy - s * 0.06, s * 0.05, fill=H_ORANGE)
    svg.poly([(cx, cy + s * 0.08), (cx + s * 0.06, cy + s * 0.2), (cx - s * 0.06, cy + s * 0.2)], fill="#1a0208")
    for tx in (-0.16, -0.05, 0.05, 0.16):
        svg.line(cx + tx * s, cy + s * 0.28, cx + tx * s, cy + s * 0.42, stroke="#1a0a10", stroke_width=1.5)


def curtain_scene(svg, kind, horror):
    velvet(svg, 0, 480, False, horror)
    velvet(svg, 480, 960, True, horror)
    if horror:
        tattered_hem(svg)
        for x, y in ((90, 520), (860, 500), (410, 560)):  # eyes in the dark folds
            for dx in (-7, 7):
                svg.ellipse(x + dx, y, 4, 2.4, fill="#ff3a10")
                svg.circle(x + dx, y, 1.2, fill="#1a0400")
    else:
        fringe(svg, horror)
    curtain_emblems(svg, kind, horror)
    left, right = CURTAIN_WORDS[kind]
    curtain_words(svg, left, 240, horror)
    curtain_words(svg, right, 720, horror)
    valance(svg, horror)
    if horror:
        cobweb(svg, 0, 0, 170, 0, 90, opacity=0.35, width=1.2)
        cobweb(svg, 960, 0, 170, 90, 180, opacity=0.35, width=1.2)
        for x, y, s in ((70, 430, 18), (900, 420, 16), (600, 560, 12)):
            bat(svg, x, y, s, "#000", 0.9)
    # The two inner edges meet at x = 480: each carries a trim on its own side.
    gap = (TOTAL_BAND[0] - 6, TOTAL_BAND[1] + 6) if kind == "BW" else None
    gold_rope(svg, 474, horror, gap)
    gold_rope(svg, 486, horror, gap)


def curtain_half(kind, side, horror):
    def build():
        svg = Svg(480, 640)
        svg.group(transform="translate(-480,0)" if side == "R" else None)
        curtain_scene(svg, kind, horror)
        svg.end()
        return svg
    return build
