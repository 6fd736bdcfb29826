"""The game's lights: the lit paytable row, the win celebrations and the rate prompt's backdrop.

Each celebration image stays off the board's numbers by its shape: the cell frame is four strips
round the cell's edges, and the sparks sit on the gaps between cells, where no digit is.
"""

import math

from art_parts import *  # noqa: F401,F403 (the palettes and parts every image is built from)
from svgkit import Svg, lettering, mix, star_points, text_width


def paytable_lit(horror):
    """The paytable row of the current hit count: a lit bar with a pointer at each end. The game
    writes the row's white figures over it, so the bar stays deep enough for them."""
    w, h = 200, 22
    svg = Svg(w, h)
    if horror:
        top, bottom, rim, glow = "#8a0a14", "#3a0206", H_BONE, "#ff3a1a"
    else:
        top, bottom, rim, glow = "#b0142a", "#5a0612", GOLD_HI, "#ffd86a"
    svg.rect(4, 1, w - 8, h - 2, rx=5, fill=glow, fill_opacity=0.35)
    svg.rect(5, 2, w - 10, h - 4, rx=4, fill=svg.lin(0, 2, 0, h - 2, [(0, top), (1, bottom)]))
    svg.rect(5, 2, w - 10, h - 4, rx=4, fill="none", stroke=rim, stroke_width=1.4)
    svg.rect(8, 3.5, w - 16, 5, rx=2.5, fill="#ffffff", fill_opacity=0.14)
    for x, s in ((1, 1), (w - 1, -1)):
        svg.poly([(x, 4), (x + 7 * s, h / 2), (x, h - 4)], fill=rim, stroke="#000", stroke_width=0.6)
    for bg in (top, bottom):
        check_text(f"{'Horror' if horror else 'Classic'} paytable: the lit row", "kWhite", bg)
    return svg


def make_paytable_lit():
    return paytable_lit(False)


def make_paytable_lit_horror():
    return paytable_lit(True)


# The cell frame of a winning hit: the catalogue places the strips round a 60 x 46 cell, the
# horizontal ones over its top and bottom rims and the upright ones over its sides, with one
# frame per step of the pulse. Tiers: 0 small, 1 big, 2 jackpot (brighter, warmer, wider).
GLOW_FRAMES = 4
GLOW_TIERS = (("#ffe27a", 0.55), ("#fff2b0", 0.8), ("#ffffff", 1.0))


def glow_strip(svg, w, h, horizontal, colour, strength):
    """A bar of light along one edge of the cell, brightest on the cell's rim line."""
    if horizontal:
        fill = svg.lin(0, 0, 0, h, [(0, colour, 0), (0.5, colour, strength), (1, colour, 0)])
    else:
        fill = svg.lin(0, 0, w, 0, [(0, colour, 0), (0.5, colour, strength), (1, colour, 0)])
    svg.rect(0, 0, w, h, rx=min(w, h) / 2, fill=fill)
    if horizontal:
        svg.line(h / 2, h / 2, w - h / 2, h / 2, stroke="#ffffff", stroke_width=1.4, stroke_opacity=strength)
    else:
        svg.line(w / 2, w / 2, w / 2, h - w / 2, stroke="#ffffff", stroke_width=1.4, stroke_opacity=strength)


def glow_sprite(horizontal):
    w, h = (72, 12) if horizontal else (12, 34)
    svg = Svg(w, h, GLOW_FRAMES * len(GLOW_TIERS))
    for tier, (colour, strength) in enumerate(GLOW_TIERS):
        for k in range(GLOW_FRAMES):
            svg.frame(tier * GLOW_FRAMES + k)
            pulse = 0.55 + 0.45 * math.sin(math.pi * k / (GLOW_FRAMES - 1)) if k else 0.55
            glow_strip(svg, w, h, horizontal, colour, strength * pulse)
            svg.end()
    return svg


def make_win_glow_h():
    return glow_sprite(True)


def make_win_glow_v():
    return glow_sprite(False)


SPARK_FRAMES = 6


def make_win_spark():
    """A four-pointed spark that flares and dies over its frames; the game starts each spark at
    its own frame, so a field of them twinkles."""
    svg = Svg(20, 20, SPARK_FRAMES)
    for k in range(SPARK_FRAMES):
        svg.frame(k)
        t = math.sin(math.pi * (k + 0.5) / SPARK_FRAMES)
        r = 3 + 6.5 * t
        svg.circle(10, 10, r * 0.9, fill=svg.rad(10, 10, r, [(0, "#fff6c0", 0.8 * t), (1, "#ffb020", 0)]))
        svg.poly(star_points(10, 10, r, r * 0.2, 4, -90 + 15 * k), fill="#fffbe8", fill_opacity=0.4 + 0.6 * t)
        svg.circle(10, 10, 1.2 + t, fill="#ffffff")
        svg.end()
    return svg


def make_paid_flash():
    """Lights round the PAID field while a win is celebrated: a chasing ring of bulbs and a
    glowing rim. The inside stays dark, since the game writes PAID and the amount over it."""
    w, h = 185, 43
    frames = 4
    svg = Svg(w, h, frames)
    for k in range(frames):
        svg.frame(k)
        on = k % 2 == 0
        svg.rect(1, 1, w - 2, h - 2, rx=10, fill="none", stroke="#ffd86a", stroke_width=5,
                 stroke_opacity=0.55 if on else 0.3)
        svg.rect(3, 3, w - 6, h - 6, rx=8, fill="none", stroke="#fff6c8", stroke_width=1.6,
                 stroke_opacity=0.95 if on else 0.6)
        n_top = 16
        for i in range(n_top):
            x = 10 + i * (w - 20) / (n_top - 1)
            for y in (3, h - 3):
                lit = (i + k) % 2 == 0
                svg.circle(x, y, 1.9, fill="#ffffff" if lit else "#c88a1e")
        for y in (14, h - 14):
            for x in (3, w - 3):
                lit = (k + (1 if y > h / 2 else 0)) % 2 == 0
                svg.circle(x, y, 1.9, fill="#ffffff" if lit else "#c88a1e")
        svg.end()
    return svg


BANNER_WORDS = ("BIG WIN", "JACKPOT")


def make_win_banner():
    """The header's lights for the two larger wins, over the game's name: frames 0 and 1 flash
    BIG WIN, frames 2 and 3 JACKPOT with a running ring of bulbs."""
    w, h = 470, 72
    svg = Svg(w, h, 4)
    for k in range(4):
        jackpot = k >= 2
        lit = k % 2 == 0
        svg.frame(k)
        svg.rect(2, 4, w - 4, h - 6, rx=16, fill="#000", fill_opacity=0.55)
        base = ("#2a0a5a", "#12022a") if jackpot else ("#7a0a16", "#2a0206")
        svg.rect(2, 2, w - 4, h - 7, rx=16, fill=svg.lin(0, 2, 0, h - 5, [(0, base[0]), (1, base[1])]))
        rays = svg.rad(w / 2, h / 2, w / 2, [(0, "#ffd86a", 0.35 if lit else 0.15), (1, "#ffd86a", 0)])
        svg.rect(2, 2, w - 4, h - 7, rx=16, fill=rays)
        frame_border(svg, 3, 3, w - 6, h - 9, 15, width=2.5)
        n = 30
        for i in range(n):
            x = 18 + i * (w - 36) / (n - 1)
            for y in (8.5, h - 13.5):
                on = (i + k) % 2 == 0
                svg.circle(x, y, 2, fill="#fff6c0" if on else "#7a5a20")
        word = BANNER_WORDS[1 if jackpot else 0]
        fill = svg.lin(0, 18, 0, 52, [(0, "#ffffff" if lit else GOLD_HI), (0.5, GOLD), (1, "#c07a12")])
        lettering(svg, word, w / 2, 19, 32, fill=fill, outline="#1a0204", weight=0.19, outline_extra=0.1,
                  spacing=2.2, highlight="#ffffff" if lit else None)
        tw = text_width(word, 32, 2.2) / 2
        for side in (-1, 1):
            sparkle(svg, w / 2 + side * (tw + 28), 35, 9 if lit else 6, "#fff6c8")
        svg.end()
    check("win banner (gold on its outline)", GOLD, "#1a0204")
    return svg


def make_rate_backdrop():
    """Behind the rate prompt, over the title's button stage while the buttons are put away: the
    stage dimmed, with a row of rating stars over a laurel on the left, where the buttons stood."""
    w, h = 760, 278
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, rx=22, fill=svg.lin(0, 0, 0, h, [(0, "#1c0a1c"), (1, "#0a0410")]))
    spot = svg.rad(175, 130, 210, [(0, "#ffd86a", 0.2), (1, "#ffd86a", 0)])
    svg.rect(0, 0, w, h, rx=22, fill=spot)
    frame_border(svg, 1.5, 1.5, w - 3, h - 3, 21, width=2.5)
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
    return svg
