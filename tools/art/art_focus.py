"""The focus ring: four corner brackets that stand around whatever the keys will press."""

from svgkit import Svg

FOCUS_SIZE = 24
# By look, (core, edge): Classic's cold cyan, which no other sprite wears; Horror's ember, the
# colour of its candle flames, on a soot edge. Each stands apart from the cells' gold and cream.
FOCUS_LOOKS = (("#4df2ff", "#041018"), ("#ff7a1a", "#140402"))


def make_focus():
    # Frames 0 to 3: the top-left, top-right, bottom-left and bottom-right corners. A bracket, not
    # a frame or a fill: its shape tells it from a mark, a hit or a lit button, and it leaves the
    # middle of what it stands around clear, where the numbers and labels are written.
    s = FOCUS_SIZE
    a, b = 3.5, s - 3.5  # the strokes' middle lines, 3.5 px in from the frame's edges
    corners = [
        f"M{a} {s - 2} L{a} {a} L{s - 2} {a}",
        f"M2 {a} L{b} {a} L{b} {s - 2}",
        f"M{a} 2 L{a} {b} L{s - 2} {b}",
        f"M2 {b} L{b} {b} L{b} 2",
    ]
    svg = Svg(s, s, 4 * len(FOCUS_LOOKS))
    for look, (core, edge) in enumerate(FOCUS_LOOKS):
        for k, d in enumerate(corners):
            svg.frame(look * 4 + k)
            svg.path(d, fill="none", stroke=edge, stroke_width=7, stroke_linecap="square",
                     stroke_linejoin="miter")
            svg.path(d, fill="none", stroke=core, stroke_width=4, stroke_linecap="square",
                     stroke_linejoin="miter")
            svg.end()
    return svg


FOCUS_SPRITES = {"sFocus": make_focus}
