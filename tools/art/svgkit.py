"""Small SVG writer for the game's art: shapes, gradients and a stroke font, nanosvg-safe.

The game rasterises its images with nanosvg, which draws no <text>, no CSS and no clipping, and
mis-scales gradients in objectBoundingBox units. So every gradient here is written in
userSpaceOnUse coordinates and every letter is a stroked path.
"""

import math


def fmt(v):
    """A number as short SVG text: no trailing zeros, no '-0'."""
    if isinstance(v, str):
        return v
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        out.append(f'{name}="{fmt(value)}"')
    return " ".join(out)


class Svg:
    """One image: a strip of `frames` frames of w x h, laid side by side."""

    def __init__(self, w, h, frames=1):
        self.w, self.h, self.frames = w, h, frames
        self.defs = []
        self.body = []
        self._ids = 0

    # Gradients ------------------------------------------------------------------------------
    def _stops(self, stops):
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else None
            out.append(f"<stop {attrs(offset=offset, stop_color=colour, stop_opacity=opacity)}/>")
        return "".join(out)

    def _id(self):
        self._ids += 1
        return f"g{self._ids}"

    def lin(self, x1, y1, x2, y2, stops):
        gid = self._id()
        self.defs.append(
            f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
            f"{attrs(x1=x1, y1=y1, x2=x2, y2=y2)}>{self._stops(stops)}</linearGradient>"
        )
        return f"url(#{gid})"

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._id()
        self.defs.append(
            f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" '
            f"{attrs(cx=cx, cy=cy, r=r, fx=fx, fy=fy)}>{self._stops(stops)}</radialGradient>"
        )
        return f"url(#{gid})"

    # Shapes ---------------------------------------------------------------------------------
    def add(self, text):
        self.body.append(text)

    def el(self, tag, **kw):
        self.body.append(f"<{tag} {attrs(**kw)}/>")

    def rect(self, x, y, w, h, rx=None, **kw):
        self.el("rect", x=x, y=y, width=w, height=h, rx=rx, ry=rx, **kw)

    def circle(self, cx, cy, r, **kw):
        self.el("circle", cx=cx, cy=cy, r=r, **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)

    def path(self, d, **kw):
        self.el("path", d=d, **kw)

    def poly(self, points, closed=True, **kw):
        pts = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
        self.el("polygon" if closed else "polyline", points=pts, **kw)

    def line(self, x1, y1, x2, y2, **kw):
        self.el("line", x1=x1, y1=y1, x2=x2, y2=y2, **kw)

    def group(self, transform=None, opacity=None):
        self.body.append(f"<g {attrs(transform=transform, opacity=opacity)}>")

    def end(self):
        self.body.append("</g>")

    def frame(self, k):
        """Starts frame k: draw it in 0..w x 0..h; close it with end()."""
        self.group(transform=f"translate({k * self.w},0)")

    def text(self):
        width = self.w * self.frames
        head = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{self.h}" '
            f'viewBox="0 0 {width} {self.h}">'
        )
        defs = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"


# Shapes as path data -------------------------------------------------------------------------


def rounded_poly_d(points, radius, closed):
    """Path data through the points with each inner corner rounded by a quadratic curve."""
    n = len(points)
    if n < 2:
        return ""
    if n == 2 or radius <= 0:
        d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
        return d + (" Z" if closed else "")

    def toward(a, b, dist):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        if length == 0:
            return a
        t = min(dist / length, 0.5)
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)

    if closed:
        pts = points[:-1] if points[0] == points[-1] else points
        m = len(pts)
        start = toward(pts[0], pts[1], radius)
        d = [f"M{fmt(start[0])} {fmt(start[1])}"]
        for i in range(1, m + 1):
            prev, cur, nxt = pts[i - 1], pts[i % m], pts[(i + 1) % m]
            a = toward(cur, prev, radius)
            b = toward(cur, nxt, radius)
            d.append(f"L{fmt(a[0])} {fmt(a[1])} Q{fmt(cur[0])} {fmt(cur[1])} {fmt(b[0])} {fmt(b[1])}")
        return " ".join(d) + " Z"
    d = [f"M{fmt(points[0][0])} {fmt(points[0][1])}"]
    for i in range(1, n - 1):
        prev, cur, nxt = points[i - 1], points[i], points[i + 1]
        a = toward(cur, prev, radius)
        b = toward(cur, nxt, radius)
        d.append(f"L{fmt(a[0])} {fmt(a[1])} Q{fmt(cur[0])} {fmt(cur[1])} {fmt(b[0])} {fmt(b[1])}")
    d.append(f"L{fmt(points[-1][0])} {fmt(points[-1][1])}")
    return " ".join(d)


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# The stroke font -------------------------------------------------------------------------------
# Capitals stand 6 units tall, y downward; each glyph is (advance width, strokes), a stroke being a
# polyline. Corners are rounded when drawn, so the chamfered outlines read as soft letters.

_GLYPHS_TEXT = {
    "A": (4, "0,6 0,1.2 1,0 3,0 4,1.2 4,6|0,3.5 4,3.5"),
    "B": (4, "0,3 3,3 4,4 4,5 3,6 0,6 0,0 2.8,0 3.8,1 3.8,2 2.8,3"),
    "C": (4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"),
    "D": (4, "0,0 0,6 2.6,6 4,4.6 4,1.4 2.6,0 0,0"),
    "E": (3.7, "3.7,0 0,0 0,6 3.7,6|0,3 3,3"),
    "F": (3.6, "3.6,0 0,0 0,6|0,3 3,3"),
    "G": (4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.3 2.2,3.3"),
    "H": (4, "0,0 0,6|4,0 4,6|0,3 4,3"),
    "I": (2, "1,0 1,6|0,0 2,0|0,6 2,6"),
    "J": (3.6, "3.6,0 3.6,5 2.6,6 1,6 0,5 0,4.4"),
    "K": (4, "0,0 0,6|4,0 0,3.4|1.5,2.1 4,6"),
    "L": (3.6, "0,0 0,6 3.6,6"),
    "M": (4.8, "0,6 0,0 2.4,3.4 4.8,0 4.8,6"),
    "N": (4, "0,6 0,0 4,6 4,0"),
    "O": (4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"),
    "P": (4, "0,6 0,0 3,0 4,1 4,2 3,3 0,3"),
    "Q": (4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.5,4.5 4.2,6.3"),
    "R": (4, "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2.3,3 4,6"),
    "S": (4, "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"),
    "T": (4, "0,0 4,0|2,0 2,6"),
    "U": (4, "0,0 0,5 1,6 3,6 4,5 4,0"),
    "V": (4.2, "0,0 2.1,6 4.2,0"),
    "W": (5.2, "0,0 1.3,6 2.6,1.8 3.9,6 5.2,0"),
    "X": (4, "0,0 4,6|4,0 0,6"),
    "Y": (4, "0,0 2,3 4,0|2,3 2,6"),
    "Z": (4, "0,0 4,0 0,6 4,6"),
    "0": (3.8, "1,0 2.8,0 3.8,1 3.8,5 2.8,6 1,6 0,5 0,1 1,0|3.2,1.2 0.6,4.8"),
    "1": (3, "0.4,1.2 1.8,0 1.8,6|0.4,6 3,6"),
    "2": (4, "0,1 1,0 3,0 4,1 4,2.2 0,6 4,6"),
    "3": (4, "0,1 1,0 3,0 4,1 4,2 3,3 1.6,3|3,3 4,4 4,5 3,6 1,6 0,5"),
    "4": (4, "3,6 3,0 0,4.2 4,4.2"),
    "5": (4, "4,0 0.4,0 0.1,2.8 3,2.8 4,3.8 4,5 3,6 1,6 0,5"),
    "6": (4, "3.8,0.5 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3"),
    "7": (4, "0,0 4,0 1.6,6"),
    "8": (4, "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"),
    "9": (4, "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 1,6 0.2,5.5"),
    "\u00a2": (3.4, "3.4,2.2 2.8,1.6 1,1.6 0.4,2.2 0.4,4.8 1,5.4 2.8,5.4 3.4,4.8|1.9,0.5 1.9,6.5"),
    "$": (4, "4,1.3 3,0.6 1,0.6 0,1.5 0,2.2 1,3 3,3 4,3.8 4,4.5 3,5.4 1,5.4 0,4.6|2,-0.4 2,6.4"),
    "-": (3, "0.3,3.1 2.7,3.1"),
    "/": (3, "0,6 3,0"),
    "!": (1, "0.5,0 0.5,4.1|0.5,5.9 0.5,6"),
    ".": (1, "0.5,5.9 0.5,6"),
    ":": (1, "0.5,1.9 0.5,2|0.5,5.9 0.5,6"),
    "+": (4, "2,1.2 2,4.8|0.2,3 3.8,3"),
    " ": (2.6, ""),
}


def _parse_glyphs():
    glyphs = {}
    for ch, (adv, text) in _GLYPHS_TEXT.items():
        strokes = []
        for part in filter(None, text.split("|")):
            pts = [tuple(float(v) for v in p.split(",")) for p in part.split()]
            strokes.append(pts)
        glyphs[ch] = (adv, strokes)
    return glyphs


GLYPHS = _parse_glyphs()
SPACING = 1.35  # units between glyphs


def text_width(s, h, spacing=SPACING):
    unit = h / 6
    total = sum(GLYPHS[c][0] for c in s) + spacing * max(len(s) - 1, 0)
    return total * unit


def text_d(s, x, y, h, align="middle", spacing=SPACING, slant=0.0, round_frac=0.22):
    """Path data of `s` with its caps' top at y, `h` px tall, anchored at x by `align`."""
    unit = h / 6
    width = text_width(s, h, spacing)
    left = {"start": x, "middle": x - width / 2, "end": x - width}[align]
    parts = []
    pen = left
    for c in s:
        adv, strokes = GLYPHS[c]
        for stroke in strokes:
            pts = [(pen + (px + (6 - py) * slant) * unit, y + py * unit) for px, py in stroke]
            closed = len(pts) > 2 and pts[0] == pts[-1]
            parts.append(rounded_poly_d(pts, unit * round_frac * 2.2, closed))
        pen += (adv + spacing) * unit
    return " ".join(parts)


def lettering(svg, s, x, y, h, fill="#fff", outline="#000", weight=0.16, outline_extra=0.12,
              align="middle", shadow=None, spacing=SPACING, slant=0.0, fit=None, opacity=None,
              highlight=None):
    """Draws `s` as stroked letters: an optional shadow, a dark outline, then the letter colour.

    weight and outline_extra are fractions of h; fit shrinks h so the text is at most fit px wide.
    """
    if fit is not None:
        w = text_width(s, h, spacing)
        if w > fit:
            scale = fit / w
            y += h * (1 - scale) / 2
            h *= scale
    d = text_d(s, x, y, h, align, spacing, slant)
    sw = h * weight
    common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round", opacity=opacity)
    if shadow is not None:
        dx, dy, colour, alpha = shadow
        sd = text_d(s, x + dx, y + dy, h, align, spacing, slant)
        svg.path(sd, stroke=colour, stroke_width=sw + 2 * h * outline_extra, stroke_opacity=alpha,
                 **common)
    if outline is not None:
        svg.path(d, stroke=outline, stroke_width=sw + 2 * h * outline_extra, **common)
    svg.path(d, stroke=fill, stroke_width=sw, **common)
    if highlight is not None:
        hd = text_d(s, x - h * 0.015, y - h * 0.03, h, align, spacing, slant)
        svg.path(hd, stroke=highlight, stroke_width=sw * 0.3, stroke_opacity=0.8, **common)
    return h


# Colour arithmetic for the legibility checks -------------------------------------------------


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    if len(h) == 3:
        h = "".join(c * 2 for c in h)
    return tuple(int(h[i : i + 2], 16) for i in (0, 2, 4))


def luminance(colour):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4

    r, g, b = (channel(v) for v in (rgb(colour) if isinstance(colour, str) else colour))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    hi, lo = max(la, lb), min(la, lb)
    return (hi + 0.05) / (lo + 0.05)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return "#" + "".join(f"{round(ca[i] + (cb[i] - ca[i]) * t):02x}" for i in range(3))
