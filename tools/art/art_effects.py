"""The game's lights: the lit paytable row and the win celebrations.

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


BANNER_WORDS = ("WIN", "BIG WIN", "JACKPOT")
WIN_BANNER_W, WIN_BANNER_H = 520, 84
# By size: the ribbon grows with the win; the least still hides the name and the stars beside it.
WIN_BANNER_WIDTHS = (440, 478, 516)
# The colours of a theme's win lights: ribbon top and bottom, trim, lit and unlit bulbs, the
# lettering's fill (top, middle, bottom), its outline, the glow behind it.
WIN_THEMES = {
    False: ("#7a0a16", "#2a0206", (GOLD_HI, GOLD, GOLD_LO), "#fff6c0", "#7a5a20",
            ("#ffffff", GOLD, "#c07a12"), "#1a0204", "#ffd86a"),
    True: ("#3a0408", "#0a0102", (H_BONE, "#b8a47c", "#5a4a30"), "#ff5a2a", "#3a0a08",
           ("#fff2d6", H_BONE, "#8a6a4a"), "#050000", "#ff2a10"),
}


def make_win_banner():
    """The header's banner of a won game, over the game's name, in proportion to the win: frames
    0 to 5 Classic, 6 to 11 Horror; in each theme two flashing frames of WIN, of BIG WIN and of
    JACKPOT. The word stands on the ribbon's upper half; the game counts the amount up on its
    lower half, in the middle of the image."""
    w, h = WIN_BANNER_W, WIN_BANNER_H
    svg = Svg(w, h, 12)
    for theme, horror in enumerate((False, True)):
        top, bottom, trim, bulb, unlit, letters, outline, glow = WIN_THEMES[horror]
        for size in range(3):
            rw = WIN_BANNER_WIDTHS[size]
            x0 = (w - rw) / 2
            y0, rh = (8, 70) if size == 0 else (3, 78)
            for flash in range(2):
                lit = flash == 0
                svg.frame(theme * 6 + size * 2 + flash)
                svg.rect(x0 + 2, y0 + 3, rw - 4, rh - 2, rx=16, fill="#000", fill_opacity=0.6)
                svg.rect(x0 + 2, y0, rw - 4, rh - 3, rx=16, fill=svg.lin(0, y0, 0, y0 + rh, [(0, top), (1, bottom)]))
                rays = svg.rad(w / 2, y0 + rh * 0.3, rw / 2, [(0, glow, 0.4 if lit else 0.18), (1, glow, 0)])
                svg.rect(x0 + 2, y0, rw - 4, rh - 3, rx=16, fill=rays)
                if horror:  # blood run from the ribbon's upper rim, and fog along its foot
                    for i, ln in enumerate((6, 11, 4, 9, 7, 12, 5)):
                        dx = x0 + 24 + i * (rw - 48) / 6
                        drip(svg, dx, y0 + 3, ln, 1.8)
                    svg.ellipse(w / 2, y0 + rh - 8, rw * 0.45, 9,
                                fill=svg.rad(w / 2, y0 + rh - 8, rw * 0.45, [(0, "#d8d0d0", 0.12), (1, "#d8d0d0", 0)]))
                frame_border(svg, x0 + 3, y0 + 1, rw - 6, rh - 5, 15, colours=trim, width=2.5)
                # The amount's plate on the lower half.
                svg.rect(w / 2 - rw * 0.32, y0 + rh - 37, rw * 0.64, 30, rx=9, fill="#000", fill_opacity=0.55)
                n = int(rw / 16)
                for i in range(n):
                    x = x0 + 16 + i * (rw - 32) / (n - 1)
                    on = (i + flash) % 2 == 0
                    svg.circle(x, y0 + 5, 1.8, fill=bulb if on else unlit)
                word = BANNER_WORDS[size]
                lh = (18, 22, 26)[size]
                # The word centred between the bulbs (their foot at y0 + 6.8) and the plate, its
                # margins even, its outline clear of both.
                wy = (y0 + 6.8 + y0 + rh - 37 - lh) / 2
                fill = svg.lin(0, wy, 0, wy + lh, [(0, letters[0] if lit else letters[1]), (0.5, letters[1]),
                                                   (1, letters[2])])
                lettering(svg, word, w / 2, wy, lh, fill=fill, outline=outline, weight=0.19, outline_extra=0.1,
                          spacing=2.2, highlight="#ffffff" if lit and not horror else None)
                tw = text_width(word, lh, 2.2) / 2
                for side in (-1, 1):
                    if horror:
                        skull(svg, w / 2 + side * (tw + 22), wy + lh / 2, 7 + size, H_BONE)
                    else:
                        sparkle(svg, w / 2 + side * (tw + 24), wy + lh / 2, (8 if lit else 5) + size, "#fff6c8")
                svg.end()
        check(f"{'Horror' if horror else 'Classic'} win banner", letters[1], outline)
        check_text(f"{'Horror' if horror else 'Classic'} win banner: the amount on its plate", "kGold" if not horror else "kCream", "#000000")
    return svg


def skull(svg, cx, cy, r, colour):
    """A small skull: the Horror theme's mark where Classic has a sparkle."""
    svg.circle(cx, cy - r * 0.15, r, fill=colour)
    svg.rect(cx - r * 0.55, cy + r * 0.5, r * 1.1, r * 0.6, rx=r * 0.15, fill=colour)
    for sx in (-1, 1):
        svg.circle(cx + sx * r * 0.4, cy - r * 0.1, r * 0.28, fill="#1a0000")
    svg.poly([(cx, cy + r * 0.2), (cx - r * 0.15, cy + r * 0.45), (cx + r * 0.15, cy + r * 0.45)], fill="#1a0000")


# The jackpot's screen: the veil and its glow in bands (below), and over them three pieces the game
# moves itself: the rays, which it turns, the amount's plate, and the word JACKPOT, which it pulses.
JACKPOT_CENTRE = (480, 300)  # where the light bursts from
JACKPOT_RAYS = 300           # the rays' sprite's half size; the game draws it twice as large
JACKPOT_WORD = (700, 130)    # the word's sprite, centred on (480, 132)
JACKPOT_PLATE = (620, 190)   # the plate's sprite, centred on (480, 321)


def make_jackpot_screen():
    """A jackpot takes the whole screen for a moment: the game dimmed under a veil, a glow in the
    middle and the theme's marks beside the word's place. Frame 0 Classic (gold light), frame 1
    Horror (blood light through fog). The game takes each as eight upright bands 120 px wide
    (frames 0 to 7 Classic, 8 to 15 Horror), so it can bring the screen in and out a band at a
    time; the rays, the plate and the word are sprites of their own over it."""
    w, h = 960, 640
    svg = Svg(w // 8, h, 16)
    for k, horror in enumerate((False, True)):
        glow = WIN_THEMES[horror][7]
        svg.frame(k * 8)
        svg.rect(0, 0, w, h, fill="#000" if not horror else "#0a0001", fill_opacity=0.74)
        cx, cy = JACKPOT_CENTRE
        svg.circle(cx, cy, 300, fill=svg.rad(cx, cy, 300, [(0, glow, 0.45), (1, glow, 0)]))
        if horror:
            for i in range(9):  # fog rolling in from the floor
                fx = 60 + i * 105
                svg.ellipse(fx, 600 - (i % 3) * 14, 150, 34,
                            fill=svg.rad(fx, 600, 150, [(0, "#d8d0d0", 0.16), (1, "#d8d0d0", 0)]))
            for x in range(40, 960, 58):  # blood run from the top edge
                ln = 10 + (x * 7) % 26
                drip(svg, x, 0, ln, 3, opacity=0.9)
        tw = text_width("JACKPOT", 96, 2.2) / 2
        for side in (-1, 1):
            if horror:
                skull(svg, cx + side * (tw + 50), 132, 22, H_BONE)
            else:
                sparkle(svg, cx + side * (tw + 50), 132, 30, "#fff6c8")
        svg.end()
    return svg


def make_jackpot_rays():
    """The light bursting from the middle of the jackpot's screen: 24 rays fading outwards, frame 0
    Classic, 1 Horror. The game draws it at twice its size, so its rays reach every corner of the
    screen, and turns it a little every frame."""
    r = JACKPOT_RAYS
    svg = Svg(2 * r, 2 * r, 2)
    for k, horror in enumerate((False, True)):
        glow = WIN_THEMES[horror][7]
        svg.frame(k)
        rays = []
        for i in range(24):
            a0, a1 = math.radians(i * 15 - 3.5), math.radians(i * 15 + 3.5)
            rays.append(f"M{r} {r} L{r + r * math.cos(a0):.1f} {r + r * math.sin(a0):.1f} "
                        f"L{r + r * math.cos(a1):.1f} {r + r * math.sin(a1):.1f} Z")
        svg.path(" ".join(rays), fill=svg.rad(r, r, r, [(0, glow, 0.55), (0.5, glow, 0.16), (1, glow, 0)]))
        svg.end()
    return svg


def make_jackpot_plate():
    """The plate the jackpot's amount is counted up on, frame 0 Classic, 1 Horror."""
    w, h = JACKPOT_PLATE
    svg = Svg(w, h, 2)
    for k, horror in enumerate((False, True)):
        trim = WIN_THEMES[horror][2]
        svg.frame(k)
        svg.rect(10, 10, w - 20, h - 20, rx=30, fill="#000", fill_opacity=0.6)
        frame_border(svg, 10, 10, w - 20, h - 20, 30, colours=trim, width=3)
        svg.end()
    return svg


def make_jackpot_word():
    """JACKPOT across the top of its screen, frame 0 Classic (gold), 1 Horror (bone); the game
    pulses it from its middle."""
    w, h = JACKPOT_WORD
    svg = Svg(w, h, 2)
    for k, horror in enumerate((False, True)):
        letters, outline, glow = WIN_THEMES[horror][5:8]
        svg.frame(k)
        top = 17
        fill = svg.lin(0, top - 4, 0, top + 92, [(0, letters[0]), (0.5, letters[1]), (1, letters[2])])
        lettering(svg, "JACKPOT", w / 2, top, 96, fill=fill, outline=outline, weight=0.2, outline_extra=0.1,
                  spacing=2.2, shadow=(0, 6, glow, 0.5), highlight="#ffffff" if not horror else None)
        svg.end()
    return svg


# The ball just drawn, shown large in the plaque under the paytable while the draw runs: frames
# 0 and 1 the ordinary game's ball (a miss, a hit), 2 and 3 the smaller one of a free game. A hit
# is told by shape as well as colour: it burns red inside a gold burst, a miss is a plain slate
# ball. The game writes the number on the ball's white band.
DRAWN_BALL = 96
DRAWN_RADII = (34, 24)


# By theme: the hit's glow, its burst's fill and rim, the ball's colour; the miss's ring and ball.
DRAWN_THEMES = (("#ffd86a", GOLD, GOLD_HI, "#c81e2e", "#9aa2b0", "#4a5262"),
                ("#ff2a10", "#6a0a10", H_BONE, "#a00812", "#6a5a50", "#3a3432"))


def make_drawn_ball():
    """Frames 0 to 3 Classic, 4 to 7 Horror (a blood-red ball in a bone-rimmed burst, a miss of
    dead ash-grey)."""
    s = DRAWN_BALL
    svg = Svg(s, s, 8)
    c = s / 2
    for k in range(8):
        glow, burst_fill, burst_rim, hit_colour, ring, miss_colour = DRAWN_THEMES[k // 4]
        r = DRAWN_RADII[k % 4 // 2]
        hit = k % 2 == 1
        svg.frame(k)
        if hit:
            svg.circle(c, c, r * 1.4, fill=svg.rad(c, c, r * 1.4, [(0, glow, 0.55), (1, glow, 0)]))
            burst = 1.3 if k % 4 < 2 else 1.2  # the free game's ball keeps its burst inside the plaque
            svg.poly(star_points(c, c, r * burst, r * 1.02, 12, -90), fill=burst_fill, stroke=burst_rim,
                     stroke_width=1)
            colour = hit_colour
        else:
            svg.circle(c, c, r + 2.5, fill="none", stroke=ring, stroke_width=1.2, stroke_opacity=0.6)
            colour = miss_colour
        shade = svg.rad(c - r * 0.35, c - r * 0.4, r * 1.35,
                        [(0, mix(colour, "#ffffff", 0.5)), (0.45, colour), (1, mix(colour, "#000000", 0.7))])
        svg.circle(c, c + r * 0.08, r * 1.02, fill="#000", fill_opacity=0.35)
        svg.circle(c, c, r, fill=shade)
        svg.circle(c, c, r * 0.58, fill="#fbf6ea")
        svg.circle(c, c, r * 0.58, fill="none", stroke="#000", stroke_opacity=0.18, stroke_width=r * 0.04)
        svg.ellipse(c - r * 0.4, c - r * 0.55, r * 0.26, r * 0.14, fill="#fff", fill_opacity=0.5,
                    transform=f"rotate(-30 {c - r * 0.4:.1f} {c - r * 0.55:.1f})")
        svg.end()
    check("drawn ball: its number on the band", "#1a1008", "#fbf6ea")
    return svg
