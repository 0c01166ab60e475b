#!/usr/bin/env python3
"""Writes the program's icon set as SVG files into src/resources/icons/.

The SVG files are what the build compiles in; this script is how the set is
kept consistent: one palette, one 1-pixel outline, shapes laid on the pixel
grid of the nominal size (16 or 24) so that they render crisp at 100 % and
stay clean at 150 % and 200 %.

Run it from anywhere: python3 tools/genicons.py
"""

import math
import os
import re
import sys

# { palette }
OUT = "#3b4a5a"  # outlines and dark glyphs
FACE = "#ffffff"  # edit surfaces, paper
PANEL = "#e4e9ef"  # control faces
SHADE = "#c3ccd6"  # header cells, recessed areas, shadows
ACC = "#2f7bd1"  # selection, title bars, the one accent
ACC_L = "#b9d6f5"  # light accent
TXT = "#8593a3"  # text lines
GRN = "#389c57"
RED = "#d4463f"
YEL = "#efb42c"
YEL_L = "#f8da8a"


class Icon:
    """One image drawn on the pixel grid of its nominal size.

    With scale 1.5 the same drawing is laid on the grid of the 150 % size (the
    "_150" variant): edges of rectangles go to whole pixels, outlines stay one
    pixel wide and half-pixel path coordinates stay on pixel centres, so the
    variant is as sharp as the original. 200 % needs no variant: every
    coordinate simply doubles.
    """

    def __init__(self, size, scale=1):
        self.size = size
        self.s = scale
        self.parts = []

    def add(self, s):
        self.parts.append(s)
        return self

    def edge(self, v):
        """A pixel edge of the nominal grid on the scaled grid."""
        return math.floor(v * self.s + 0.5)

    def snap(self, v):
        """A path coordinate: pixel centres stay pixel centres, edges stay edges."""
        if self.s == 1:
            return v
        if v - math.floor(v) == 0.5:
            return self.edge(math.floor(v)) + 0.5
        if v == math.floor(v):
            return self.edge(v)
        return round(v * self.s, 2)

    def span(self, a, n, thin):
        """Pixels [a, a + n) on the scaled grid; a one-pixel line stays one pixel."""
        a0 = self.edge(a)
        if thin and n == 1:
            return a0, 1
        return a0, max(1, self.edge(a + n) - a0)

    # A framed rectangle covering the pixels x..x+w-1, y..y+h-1.
    def box(self, x, y, w, h, fill=FACE, stroke=OUT, r=0):
        x, w = self.span(x, w, False)
        y, h = self.span(y, h, False)
        rr = f' rx="{r * self.s:g}"' if r else ""
        f = fill if fill else "none"
        return self.add(
            f'<rect x="{x + .5}" y="{y + .5}" width="{w - 1}" height="{h - 1}"{rr} '
            f'fill="{f}" stroke="{stroke}"/>'
        )

    # A filled rectangle without outline: lines of text, bars, cells. A line
    # one pixel thick stays one pixel thick; a single pixel (pixel art) grows
    # with its neighbours so that shapes built from pixels stay closed.
    def fill(self, x, y, w, h, color=TXT, r=0):
        dot = w == 1 and h == 1
        x, w = self.span(x, w, not dot)
        y, h = self.span(y, h, not dot)
        rr = f' rx="{r * self.s:g}"' if r else ""
        return self.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}"{rr} fill="{color}"/>')

    # One row of a shape drawn pixel by pixel (triangles, rings): unlike a
    # line it must meet the rows above and below it.
    def row(self, x, y, w, h=1, color=OUT):
        x, w = self.span(x, w, False)
        y, h = self.span(y, h, False)
        return self.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{color}"/>')

    def hline(self, x, y, w, color=OUT):
        return self.fill(x, y, w, 1, color)

    def vline(self, x, y, h, color=OUT):
        return self.fill(x, y, 1, h, color)

    def poly(self, pts, color=OUT, stroke=None):
        p = " ".join(f"{self.snap(a):g},{self.snap(b):g}" for a, b in pts)
        s = f' stroke="{stroke}" stroke-linejoin="round"' if stroke else ""
        return self.add(f'<polygon points="{p}" fill="{color}"{s}/>')

    def path(self, d, fill="none", stroke=OUT, rule=None, cap="butt", width=None):
        fr = f' fill-rule="{rule}"' if rule else ""
        st = f' stroke="{stroke}" stroke-linecap="{cap}" stroke-linejoin="round"' if stroke else ""
        if width:
            st += f' stroke-width="{width * self.s:g}"'  # glyph strokes only; outlines stay 1
        if self.s != 1:
            if "A" in d:  # arcs carry radii and flags: scale the whole path
                if width:
                    st = st.replace(f'stroke-width="{width * self.s:g}"', f'stroke-width="{width}"')
                elif stroke:
                    st += f' stroke-width="{1 / self.s:.4f}"'  # one device pixel
                return self.add(
                    f'<g transform="scale({self.s})"><path d="{d}" fill="{fill}"{fr}{st}/></g>'
                )
            d = re.sub(r"-?\d+(?:\.\d+)?", lambda m: f"{self.snap(float(m.group())):g}", d)
        return self.add(f'<path d="{d}" fill="{fill}"{fr}{st}/>')

    def circle(self, cx, cy, r, fill=FACE, stroke=OUT):
        s = f' stroke="{stroke}"' if stroke else ""
        f = fill if fill else "none"
        k = self.s
        return self.add(f'<circle cx="{cx * k:g}" cy="{cy * k:g}" r="{r * k:g}" fill="{f}"{s}/>')

    def svg(self):
        n = round(self.size * self.s)
        body = "\n  ".join(self.parts)
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{n}" height="{n}" '
            f'viewBox="0 0 {n} {n}">\n  {body}\n</svg>\n'
        )


# { shared motifs }


def text_lines(ic, x, y, widths, step=3, color=TXT):
    for i, w in enumerate(widths):
        ic.fill(x, y + i * step, w, 1, color)


def glyph_a(ic, x, y, h=14, color=OUT):
    """A capital A, h pixels high, its left foot at (x, y + h)."""
    w = round(h * 0.85)
    t = max(2, round(h / 6))
    b = y + h
    mid = x + w / 2
    bar = y + h * 0.64
    ic.path(
        f"M{x},{b} L{mid - 1},{y} L{mid + 1},{y} L{x + w},{b} L{x + w - t},{b} "
        f"L{x + w - t - (h - (bar - y)) * 0.3:.2f},{bar + t:.2f} "
        f"L{x + t + (h - (bar - y)) * 0.3:.2f},{bar + t:.2f} L{x + t},{b} Z "
        f"M{x + t + (h - (bar - y)) * 0.38 + .5:.2f},{bar:.2f} L{mid},{y + t + 1.5} "
        f"L{x + w - t - (h - (bar - y)) * 0.38 - .5:.2f},{bar:.2f} Z",
        fill=color,
        stroke=None,
        rule="evenodd",
    )


def check_mark(ic, x, y, s=1.0, color=ACC):
    """A filled tick inside an 8 x 7 cell at (x, y), scaled by s."""
    pts = [(0, 3.5), (1.5, 2), (3, 3.5), (6.5, 0), (8, 1.5), (3, 6.5)]
    ic.poly([(x + a * s, y + b * s) for a, b in pts], color)


# Triangles built from pixel rows, so they stay sharp at 100 %. w is odd; (x, y)
# is the top-left pixel of the triangle's bounding box.
def tri_down(ic, x, y, w=5, color=OUT):
    for j in range((w + 1) // 2):
        ic.row(x + j, y + j, w - 2 * j, 1, color)


def tri_up(ic, x, y, w=5, color=OUT):
    for j in range((w + 1) // 2):
        ic.row(x + (w - 1) // 2 - j, y + j, 2 * j + 1, 1, color)


def tri_left(ic, x, y, w=5, color=OUT):
    for j in range((w + 1) // 2):
        ic.row(x + j, y + (w - 1) // 2 - j, 1, 2 * j + 1, color)


def tri_right(ic, x, y, w=5, color=OUT):
    for j in range((w + 1) // 2):
        ic.row(x + j, y + j, 1, w - 2 * j, color)


def cursor(ic, x, y, h):
    """The mouse pointer, h pixels from tip to the end of its left edge."""
    k = h / 16
    pts = [(0, 0), (0, 16), (4, 12), (6, 18), (9, 17), (7, 12), (11, 12)]
    # the left edge sits in pixel column x, the tip in pixel row y, the
    # bottom edge of the head on a pixel row
    ic.poly([(x + .5 + round(a * k), y + .5 + round(b * k)) for a, b in pts], FACE, OUT)


def edit_box(ic, x=2, y=7, w=20, h=10):
    ic.box(x, y, w, h)


def combo(ic, x=2, y=7, w=20, h=10):
    ic.box(x, y, w, h)
    ic.box(x + w - 9, y, 9, h, PANEL)
    tri_down(ic, x + w - 7, y + (h - 3) // 2, 5)


def button(ic, x=2, y=7, w=20, h=10, face=PANEL):
    ic.box(x, y, w, h, face, r=2)
    ic.hline(x + 2, y + h - 2, w - 4, SHADE)


# Radio circles drawn pixel by pixel: a 1-pixel ring has no clean vector form
# at 7 or 9 pixels across. Each row: (first, last) column of the ring.
RINGS = {
    7: [(2, 4), (1, 5), (0, 6), (0, 6), (0, 6), (1, 5), (2, 4)],
    9: [(3, 5), (1, 7), (1, 7), (0, 8), (0, 8), (0, 8), (1, 7), (1, 7), (3, 5)],
}


def radio(ic, x, y, d=9, on=True):
    """A radio circle d pixels across with its top-left pixel at (x, y)."""
    rows = RINGS[d]
    for j, (a, b) in enumerate(rows):
        ic.row(x + a, y + j, b - a + 1, 1, FACE)
    for j, (a, b) in enumerate(rows):
        prev = rows[j - 1] if j else None
        nxt = rows[j + 1] if j + 1 < len(rows) else None
        if not prev or not nxt:
            ic.row(x + a, y + j, b - a + 1, 1, OUT)
            continue
        # the ring also covers the columns its neighbours step in or out by
        left = list(range(a, max(prev[0], nxt[0]))) or [a]
        right = list(range(min(prev[1], nxt[1]) + 1, b + 1)) or [b]
        for c in set(left + right):
            ic.row(x + c, y + j, 1, 1, OUT)
    if on:
        if d == 9:  # a round dot, five pixels across
            ic.row(x + 3, y + 2, 3, 1, ACC)
            ic.row(x + 2, y + 3, 5, 3, ACC)
            ic.row(x + 3, y + 6, 3, 1, ACC)
        else:
            ic.fill(x + 2, y + 2, 3, 3, ACC)


def small_check(ic, x, y, on=True):
    if on:
        ic.box(x, y, 7, 7, ACC, OUT)
        for i, j in ((1, 3), (2, 4), (3, 3), (4, 2), (5, 1)):
            ic.fill(x + i, y + j, 1, 1, FACE)
    else:
        ic.box(x, y, 7, 7)


def picture(ic, x, y, w, h):
    """A framed landscape: sky, sun and two hills."""
    ic.box(x, y, w, h, ACC_L)
    ic.circle(x + w - 4.5, y + 4.5, 1.5, YEL, None)
    b = y + h - 1
    ic.poly([(x + 1, b), (x + 1, b - 2), (x + w * 0.38, y + h * 0.42), (x + w * 0.62, b)], GRN)
    ic.poly([(x + w * 0.45, b), (x + w * 0.7, y + h * 0.58), (x + w - 1, b - 2), (x + w - 1, b)],
            "#2a7a44")


def folder(ic, x, y, w, h, open_=False):
    ic.path(
        f"M{x + .5},{y + 2.5} L{x + .5},{y + h - .5} L{x + w - .5},{y + h - .5} "
        f"L{x + w - .5},{y + 2.5} L{x + w * 0.45:.1f},{y + 2.5} L{x + w * 0.35:.1f},{y + .5} "
        f"L{x + 1.5},{y + .5} Z",
        fill=YEL,
        stroke="#9a6f12",
    )
    if open_:
        ic.path(
            f"M{x + .5},{y + h - .5} L{x + 3.5},{y + 5.5} L{x + w + .5},{y + 5.5} "
            f"L{x + w - 2.5},{y + h - .5} Z",
            fill=YEL_L,
            stroke="#9a6f12",
        )


def floppy(ic, x, y, s):
    """A disk s pixels square."""
    ic.path(
        f"M{x + .5},{y + .5} L{x + s - 3.5},{y + .5} L{x + s - .5},{y + 3.5} "
        f"L{x + s - .5},{y + s - .5} L{x + .5},{y + s - .5} Z",
        fill=ACC,
        stroke="#1d4f87",
    )
    lw = s - 6
    ic.fill(x + 3, y + 1, lw - 1, round(s * 0.32), FACE)
    ic.fill(x + s - 6, y + 2, 1, round(s * 0.32) - 2, ACC)
    ic.fill(x + 3, y + s - round(s * 0.38), s - 6, round(s * 0.38) - 1, "#1d4f87")


def window(ic, x=1, y=2, w=22, h=20, title=ACC):
    ic.box(x, y, w, h)
    ic.fill(x + 1, y + 1, w - 2, 3, title)


def magnifier(ic, cx, cy, r):
    ic.path(f"M{cx + r * 0.7:.2f},{cy + r * 0.7:.2f} L{cx + r * 1.9:.2f},{cy + r * 1.9:.2f}",
            stroke=OUT, cap="round", width=2)
    ic.circle(cx, cy, r, ACC_L, OUT)


def printer(ic, x, y, w):
    ic.box(x + 3, y, w - 6, 5, FACE)
    ic.box(x, y + 4, w, 7, PANEL)
    ic.fill(x + w - 4, y + 6, 2, 1, GRN)
    ic.box(x + 3, y + 9, w - 6, 5, FACE)
    text_lines(ic, x + 5, y + 11, [w - 10], 2)


def gear(ic, cx, cy, r, teeth=8):
    pts = []
    for i in range(teeth * 2):
        a = math.pi * 2 * i / (teeth * 2)
        for da, rr in ((-0.16, r if i % 2 == 0 else r * 0.72), (0.16, r if i % 2 == 0 else r * 0.72)):
            pts.append((cx + rr * math.cos(a + da), cy + rr * math.sin(a + da)))
    d = "M" + " L".join(f"{a:.2f},{b:.2f}" for a, b in pts) + " Z"
    ir = r * 0.32
    arc = f"A{ir:.2f},{ir:.2f} 0 1 0"
    d += f" M{cx + ir:.2f},{cy} {arc} {cx - ir:.2f},{cy} {arc} {cx + ir:.2f},{cy} Z"
    ic.path(d, fill=SHADE, stroke=OUT, rule="evenodd")


def bolt(ic, x, y, s=1.0):
    pts = [(4, 0), (8, 0), (5.5, 4.5), (8.5, 4.5), (2, 12), (3.5, 6.5), (0.5, 6.5)]
    ic.poly([(x + a * s, y + b * s) for a, b in pts], YEL, "#9a6f12")


# { 24-pixel palette icons }
ICONS24 = {}


def icon24(name):
    def reg(fn):
        ICONS24[name] = fn
        return fn

    return reg


@icon24("Default")
def _(ic):
    # a generic component: a cube
    ic.poly([(12, 3), (20.5, 7.5), (12, 12), (3.5, 7.5)], FACE, OUT)
    ic.poly([(3.5, 7.5), (12, 12), (12, 21.5), (3.5, 17)], SHADE, OUT)
    ic.poly([(20.5, 7.5), (12, 12), (12, 21.5), (20.5, 17)], PANEL, OUT)


@icon24("TMouse")
def _(ic):
    cursor(ic, 7, 3, 16)


@icon24("TMainMenu")
def _(ic):
    window(ic, 1, 2, 22, 20)
    ic.fill(2, 5, 20, 4, PANEL)
    ic.fill(3, 5, 6, 4, ACC_L)
    ic.fill(4, 7, 4, 1, OUT)
    ic.fill(11, 7, 4, 1, TXT)
    ic.fill(17, 7, 3, 1, TXT)
    ic.hline(2, 9, 20, SHADE)
    ic.box(3, 9, 11, 11, FACE)
    text_lines(ic, 5, 11, [6, 5, 7], 3)
    ic.fill(4, 13, 9, 3, ACC)
    ic.fill(5, 14, 5, 1, FACE)


@icon24("TPopupMenu")
def _(ic):
    ic.fill(8, 7, 15, 16, SHADE)
    ic.box(7, 6, 15, 16, FACE)
    text_lines(ic, 10, 9, [8, 7, 0, 8, 6], 3)
    ic.fill(8, 11, 13, 3, ACC)
    ic.fill(10, 12, 7, 1, FACE)
    ic.hline(8, 15, 13, SHADE)
    cursor(ic, 2, 1, 9)


@icon24("TButton")
def _(ic):
    button(ic, 2, 7, 20, 11)
    ic.fill(7, 12, 10, 1, OUT)


@icon24("TLabel")
def _(ic):
    glyph_a(ic, 3, 5, 14)
    ic.hline(3, 21, 18, ACC)


@icon24("TEdit")
def _(ic):
    edit_box(ic, 2, 7, 20, 10)
    ic.fill(5, 12, 8, 1, TXT)
    ic.vline(14, 9, 6, OUT)
    ic.hline(13, 9, 3, OUT)
    ic.hline(13, 14, 3, OUT)


@icon24("TMemo")
def _(ic):
    ic.box(2, 3, 20, 18)
    text_lines(ic, 5, 6, [11, 9, 12, 7, 10], 3)
    ic.box(17, 3, 5, 18, PANEL)
    ic.fill(18, 5, 3, 5, SHADE)


@icon24("TToggleBox")
def _(ic):
    ic.box(2, 7, 20, 11, ACC_L, r=2)
    ic.hline(3, 8, 18, ACC)
    ic.fill(7, 13, 10, 1, OUT)


@icon24("TCheckBox")
def _(ic):
    ic.box(2, 7, 10, 10)
    check_mark(ic, 3, 9)
    ic.fill(14, 12, 8, 1, TXT)


@icon24("TRadioButton")
def _(ic):
    radio(ic, 3, 8, 9)
    ic.fill(14, 12, 8, 1, TXT)


@icon24("TListBox")
def _(ic):
    ic.box(2, 3, 20, 18)
    text_lines(ic, 5, 6, [9, 7, 10, 8, 6], 3)
    ic.fill(3, 10, 12, 3, ACC)
    ic.fill(5, 11, 7, 1, FACE)
    ic.box(15, 3, 7, 18, PANEL)
    tri_up(ic, 17, 5, 3)
    tri_down(ic, 17, 17, 3)


@icon24("TComboBox")
def _(ic):
    combo(ic)
    ic.fill(5, 12, 7, 1, TXT)


@icon24("TScrollBar")
def _(ic):
    ic.box(1, 8, 22, 9, PANEL)
    ic.box(1, 8, 7, 9, FACE)
    ic.box(16, 8, 7, 9, FACE)
    tri_left(ic, 3, 10, 5)
    tri_right(ic, 18, 10, 5)
    ic.box(10, 9, 5, 7, ACC_L, stroke=ACC)


@icon24("TGroupBox")
def _(ic):
    ic.path("M6.5,5.5 L2.5,5.5 L2.5,20.5 L21.5,20.5 L21.5,5.5 L14.5,5.5", stroke=OUT)
    ic.fill(7, 5, 6, 1, TXT)
    ic.fill(6, 10, 12, 6, PANEL)


@icon24("TRadioGroup")
def _(ic):
    ic.path("M6.5,3.5 L2.5,3.5 L2.5,21.5 L21.5,21.5 L21.5,3.5 L14.5,3.5", stroke=OUT)
    ic.fill(7, 3, 6, 1, TXT)
    radio(ic, 5, 6, 7, True)
    radio(ic, 5, 14, 7, False)
    ic.fill(14, 9, 5, 1, TXT)
    ic.fill(14, 17, 5, 1, TXT)


@icon24("TCheckGroup")
def _(ic):
    ic.path("M6.5,3.5 L2.5,3.5 L2.5,21.5 L21.5,21.5 L21.5,3.5 L14.5,3.5", stroke=OUT)
    ic.fill(7, 3, 6, 1, TXT)
    small_check(ic, 5, 6, True)
    small_check(ic, 5, 14, False)
    ic.fill(14, 9, 5, 1, TXT)
    ic.fill(14, 17, 5, 1, TXT)


@icon24("TPanel")
def _(ic):
    ic.box(2, 4, 20, 16, PANEL)
    ic.hline(3, 5, 18, FACE)
    ic.vline(3, 5, 14, FACE)
    ic.hline(3, 18, 18, SHADE)
    ic.vline(20, 5, 14, SHADE)


@icon24("TActionList")
def _(ic):
    ic.box(2, 3, 17, 18)
    for i, w in enumerate([8, 6, 7, 5]):
        y = 6 + i * 4
        ic.fill(5, y - 1, 3, 3, ACC if i != 1 else GRN)
        ic.fill(10, y, w, 1, TXT)
    bolt(ic, 15, 10, 0.9)


@icon24("TBitBtn")
def _(ic):
    button(ic, 2, 6, 20, 12)
    check_mark(ic, 5, 9, 0.9, GRN)
    ic.fill(14, 12, 5, 1, OUT)


@icon24("TSpeedButton")
def _(ic):
    ic.box(4, 4, 16, 16, PANEL, r=2)
    ic.hline(6, 18, 12, SHADE)
    bolt(ic, 8, 6, 1.0)


@icon24("TStaticText")
def _(ic):
    ic.box(2, 4, 20, 16, PANEL)
    ic.hline(3, 5, 18, SHADE)
    ic.vline(3, 5, 14, SHADE)
    glyph_a(ic, 5, 8, 9)
    ic.fill(15, 13, 5, 1, TXT)
    ic.fill(15, 16, 4, 1, TXT)


@icon24("TImage")
def _(ic):
    picture(ic, 2, 4, 20, 16)


@icon24("TShape")
def _(ic):
    ic.box(2, 9, 12, 12, YEL_L, "#9a6f12")
    ic.circle(15, 9, 6.5, ACC_L, ACC)


@icon24("TBevel")
def _(ic):
    # an etched frame and an etched line on a control face
    ic.fill(1, 3, 22, 18, PANEL)
    ic.box(4, 6, 18, 14, None, FACE)
    ic.box(3, 5, 18, 14, None, TXT)
    ic.hline(3, 12, 17, TXT)
    ic.hline(4, 13, 17, FACE)


@icon24("TPaintBox")
def _(ic):
    ic.box(2, 3, 20, 18, FACE)
    ic.path("M5,17 C7,8 11,8 12,13 S17,17 19,7", stroke=RED, cap="round", width=2)
    ic.circle(7.5, 7.5, 2.5, ACC_L, ACC)


@icon24("TLabeledEdit")
def _(ic):
    glyph_a(ic, 2, 2, 7)
    ic.fill(9, 8, 6, 1, TXT)
    edit_box(ic, 2, 11, 20, 10)
    ic.fill(5, 16, 8, 1, TXT)


@icon24("TSplitter")
def _(ic):
    ic.box(1, 4, 9, 16, PANEL)
    ic.box(14, 4, 9, 16, PANEL)
    ic.fill(11, 4, 2, 16, ACC)
    tri_left(ic, 4, 10, 5, ACC)
    tri_right(ic, 17, 10, 5, ACC)


@icon24("TTrayIcon")
def _(ic):
    ic.box(6, 2, 16, 10, FACE, r=2)
    ic.poly([(15, 11.5), (19, 11.5), (18, 15)], FACE, OUT)
    ic.fill(15, 11, 4, 1, FACE)
    ic.fill(9, 5, 10, 1, TXT)
    ic.fill(9, 8, 7, 1, TXT)
    ic.box(1, 16, 22, 7, OUT, OUT)
    ic.fill(11, 18, 3, 3, TXT)
    ic.fill(15, 18, 3, 3, YEL)
    ic.fill(19, 18, 3, 3, TXT)


@icon24("TControlBar")
def _(ic):
    ic.box(1, 3, 22, 18, SHADE)
    for y, x0, w in ((5, 2, 14), (13, 6, 16)):
        ic.box(x0, y, w, 7, PANEL)
        ic.vline(x0 + 2, y + 2, 3, TXT)
        ic.vline(x0 + 4, y + 2, 3, TXT)
        ic.fill(x0 + 7, y + 2, 3, 3, ACC)
        ic.fill(x0 + 11, y + 2, 3, 3, GRN if y == 5 else ACC)


@icon24("TFlowPanel")
def _(ic):
    ic.box(1, 3, 22, 18, PANEL)
    for x in (3, 9, 15):
        ic.box(x, 5, 5, 5, FACE)
    ic.box(3, 13, 5, 5, FACE)
    ic.box(9, 13, 5, 5, ACC_L, ACC)
    ic.path("M20.5,11 L20.5,15.5 L17,15.5", stroke=ACC)
    tri_left(ic, 15, 13, 5, ACC)


@icon24("TMaskEdit")
def _(ic):
    edit_box(ic, 2, 7, 20, 10)
    for x in (4, 7, 13, 16):
        ic.fill(x, 14, 2, 1, OUT)
    ic.fill(10, 12, 2, 1, TXT)
    ic.fill(19, 14, 1, 1, OUT)
    ic.fill(4, 10, 2, 3, ACC)
    ic.fill(7, 10, 2, 3, ACC)


@icon24("TCheckListBox")
def _(ic):
    ic.box(2, 3, 20, 18)
    for i, (on, w) in enumerate(((True, 8), (False, 6), (True, 9))):
        y = 5 + i * 5
        small_check(ic, 4, y, on)
        ic.fill(13, y + 3, w, 1, TXT)


@icon24("TScrollBox")
def _(ic):
    ic.box(1, 2, 22, 20)
    ic.fill(4, 5, 8, 6, ACC_L)
    ic.fill(6, 13, 10, 1, TXT)
    ic.box(17, 2, 6, 15, PANEL)
    ic.fill(18, 4, 4, 5, SHADE)
    ic.box(1, 16, 17, 6, PANEL)
    ic.fill(3, 17, 6, 4, SHADE)


def grid(ic, x, y, cols, rows, cw, rh, head=True):
    ic.box(x, y, cols * (cw - 1) + 1, rows * (rh - 1) + 1)
    if head:
        ic.fill(x + 1, y + 1, cols * (cw - 1) - 1, rh - 2, SHADE)
        ic.fill(x + 1, y + 1, cw - 2, rows * (rh - 1) - 1, SHADE)
    for c in range(1, cols):
        ic.vline(x + c * (cw - 1), y + 1, rows * (rh - 1) - 1, OUT if head else TXT)
    for r in range(1, rows):
        ic.hline(x + 1, y + r * (rh - 1), cols * (cw - 1) - 1, OUT if head else TXT)


@icon24("TStringGrid")
def _(ic):
    grid(ic, 1, 3, 3, 4, 8, 6)
    for c in (1, 2):
        for r in (1, 2, 3):
            ic.fill(1 + c * 7 + 2, 3 + r * 5 + 2, 3 + (c + r) % 2, 1, OUT)


@icon24("TDrawGrid")
def _(ic):
    grid(ic, 1, 3, 3, 4, 8, 6)
    colors = [ACC, GRN, YEL, RED, ACC_L, GRN]
    i = 0
    for c in (1, 2):
        for r in (1, 2, 3):
            ic.fill(1 + c * 7 + 2, 3 + r * 5 + 1, 3, 3, colors[i])
            i += 1


@icon24("TColorBox")
def _(ic):
    combo(ic)
    ic.box(4, 9, 5, 6, RED)
    ic.fill(10, 12, 4, 1, TXT)


@icon24("TColorListBox")
def _(ic):
    ic.box(2, 3, 20, 18)
    for i, c in enumerate((RED, GRN, ACC, YEL)):
        y = 5 + i * 4
        ic.box(4, y, 5, 4, c)
        ic.fill(11, y + 2, 7 - i % 2 * 2, 1, TXT)


@icon24("TValueListEditor")
def _(ic):
    ic.box(1, 3, 22, 18)
    ic.fill(2, 4, 20, 4, SHADE)
    ic.hline(2, 8, 20)
    ic.vline(10, 4, 16)
    for i in range(3):
        y = 11 + i * 4
        ic.fill(3, y, 5, 1, OUT)
        ic.fill(12, y, 7 - i, 1, TXT)
        if i:
            ic.hline(2, y - 2, 20, SHADE)


@icon24("TTrackBar")
def _(ic):
    ic.box(2, 9, 20, 4, SHADE)
    for x in (3, 7, 11, 15, 19):
        ic.vline(x, 17, 3, OUT)
    ic.poly([(8.5, 5.5), (13.5, 5.5), (13.5, 13.5), (11, 16), (8.5, 13.5)], ACC_L, ACC)


@icon24("TProgressBar")
def _(ic):
    ic.box(1, 8, 22, 9)
    for x in (3, 7, 11):
        ic.fill(x, 10, 3, 5, GRN)


@icon24("TTreeView")
def _(ic):
    ic.box(1, 2, 22, 20)
    ic.box(3, 4, 5, 5, FACE)
    ic.fill(4, 6, 3, 1, OUT)
    ic.fill(9, 6, 8, 1, OUT)
    ic.vline(5, 9, 10, TXT)
    for y in (11, 15, 19):
        ic.hline(6, y, 3, TXT)
        ic.fill(10, y - 1, 3, 3, ACC if y != 15 else YEL)
        ic.fill(14, y, 6 - (y % 3), 1, TXT)


@icon24("TListView")
def _(ic):
    ic.box(1, 2, 22, 20)
    for x, y in ((4, 4), (13, 4), (4, 13), (13, 13)):
        ic.fill(x + 1, y, 5, 5, ACC if (x + y) % 2 == 0 else YEL)
        ic.fill(x, y + 6, 7, 1, TXT)


@icon24("TStatusBar")
def _(ic):
    window(ic, 1, 2, 22, 20)
    ic.fill(2, 16, 20, 5, PANEL)
    ic.hline(2, 16, 20, SHADE)
    ic.fill(4, 18, 6, 1, TXT)
    ic.vline(12, 17, 4, SHADE)
    ic.fill(14, 18, 3, 1, TXT)
    for i in range(3):
        ic.fill(20 - i, 20 - (2 - i), 1, 1, TXT)


@icon24("TToolBar")
def _(ic):
    ic.box(1, 6, 22, 12, PANEL)
    ic.vline(3, 8, 8, TXT)
    ic.fill(5, 8, 5, 8, FACE)
    ic.fill(6, 10, 3, 4, ACC)
    ic.fill(11, 10, 3, 4, GRN)
    ic.vline(15, 8, 8, SHADE)
    ic.fill(17, 10, 4, 4, YEL)


@icon24("TCoolBar")
def _(ic):
    ic.box(1, 3, 22, 18, SHADE)
    ic.box(2, 4, 12, 8, PANEL)
    ic.box(14, 4, 8, 8, PANEL)
    ic.box(2, 12, 20, 8, PANEL)
    for x0, y0 in ((2, 4), (14, 4), (2, 12)):
        ic.vline(x0 + 2, y0 + 2, 4, TXT)
    ic.fill(7, 6, 3, 3, ACC)
    ic.fill(19, 6, 2, 3, YEL)
    ic.fill(7, 15, 9, 1, TXT)


@icon24("TUpDown")
def _(ic):
    ic.box(7, 2, 11, 11, PANEL)
    ic.box(7, 12, 11, 11, PANEL)
    tri_up(ic, 9, 5, 7)
    tri_down(ic, 9, 15, 7)


@icon24("TPageControl")
def _(ic):
    ic.box(1, 7, 22, 15)
    ic.box(8, 3, 7, 5, PANEL)
    ic.box(1, 2, 8, 6, FACE)
    ic.fill(2, 7, 6, 1, FACE)
    ic.fill(3, 4, 4, 1, ACC)
    ic.fill(10, 5, 3, 1, TXT)
    text_lines(ic, 4, 11, [10, 13, 8], 3)


@icon24("THeaderControl")
def _(ic):
    ic.box(1, 6, 22, 8, PANEL)
    ic.vline(9, 7, 6, OUT)
    ic.vline(17, 7, 6, OUT)
    ic.fill(3, 10, 4, 1, OUT)
    ic.fill(11, 10, 4, 1, OUT)
    tri_down(ic, 19, 9, 3)
    ic.hline(1, 15, 22, SHADE)
    ic.fill(3, 17, 4, 1, TXT)
    ic.fill(11, 17, 5, 1, TXT)


@icon24("TImageList")
def _(ic):
    ic.box(7, 2, 15, 12, SHADE)
    ic.box(4.5 + .5, 5, 15, 12, PANEL)
    picture(ic, 2, 8, 15, 13)


@icon24("TDateTimePicker")
def _(ic):
    ic.box(2, 3, 20, 18)
    ic.fill(3, 4, 18, 4, RED)
    ic.fill(7, 2, 1, 4, OUT)
    ic.fill(16, 2, 1, 4, OUT)
    for r in range(3):
        for c in range(4):
            ic.fill(5 + c * 4, 10 + r * 3, 2, 2, ACC if (r, c) == (1, 2) else TXT)


DIALOG_SYMBOLS = {}


def dialog(name):
    def reg(fn):
        def draw(ic):
            # a quiet title bar, so that the symbol tells the dialogs apart
            window(ic, 1, 2, 22, 20, SHADE)
            fn(ic)

        ICONS24[name] = draw
        return fn

    return reg


@dialog("TOpenDialog")
def _(ic):
    folder(ic, 5, 8, 14, 11, True)


@dialog("TSaveDialog")
def _(ic):
    floppy(ic, 6, 7, 12)


@dialog("TSelectDirectoryDialog")
def _(ic):
    folder(ic, 3, 7, 9, 7)
    ic.vline(7, 14, 5, TXT)
    ic.hline(8, 18, 3, TXT)
    folder(ic, 11, 14, 9, 7)


@dialog("TColorDialog")
def _(ic):
    for i, c in enumerate((RED, YEL, GRN, ACC, "#8e5bc4", OUT)):
        x = 4 + (i % 3) * 6
        y = 8 + (i // 3) * 6
        ic.box(x, y, 5, 5, c)


@dialog("TFontDialog")
def _(ic):
    glyph_a(ic, 4, 8, 12)
    ic.fill(16, 12, 4, 1, TXT)
    ic.fill(16, 15, 3, 1, TXT)
    ic.fill(16, 18, 4, 1, TXT)


@dialog("TFindDialog")
def _(ic):
    ic.fill(4, 9, 5, 1, TXT)
    ic.fill(4, 12, 3, 1, TXT)
    magnifier(ic, 12.5, 12.5, 3.5)


@dialog("TReplaceDialog")
def _(ic):
    magnifier(ic, 7.5, 10.5, 3)
    ic.fill(14, 10, 6, 1, TXT)
    ic.path("M13.5,14.5 L13.5,17.5 L17,17.5", stroke=ACC)
    tri_right(ic, 17, 15, 5, ACC)


@dialog("TTaskDialog")
def _(ic):
    ic.circle(7.5, 11.5, 3.5, ACC, None)
    ic.fill(7, 10, 1, 4, FACE)
    ic.fill(7, 8.5, 1, 1, FACE)
    ic.fill(13, 9, 7, 1, TXT)
    ic.fill(13, 12, 5, 1, TXT)
    ic.box(9, 16, 6, 4, PANEL)
    ic.box(15, 16, 6, 4, PANEL)


@dialog("TOpenPictureDialog")
def _(ic):
    folder(ic, 3, 8, 11, 10, True)
    picture(ic, 12, 12, 9, 8)


@dialog("TSavePictureDialog")
def _(ic):
    floppy(ic, 3, 8, 10)
    picture(ic, 12, 12, 9, 8)


@dialog("TPrinterSetupDialog")
def _(ic):
    printer(ic, 3, 7, 12)
    gear(ic, 17.5, 16.5, 4)


@dialog("TPrintDialog")
def _(ic):
    printer(ic, 4, 7, 16)


@dialog("TPageSetupDialog")
def _(ic):
    ic.box(6, 7, 12, 14)
    ic.path("M8.5,8 L8.5,20 M15.5,8 L15.5,20 M7,9.5 L17,9.5 M7,18.5 L17,18.5", stroke=ACC_L)
    text_lines(ic, 10, 12, [4, 5, 3], 2)


@icon24("TTimer")
def _(ic):
    ic.fill(10, 1, 4, 2, OUT)
    ic.fill(11, 3, 2, 2, OUT)
    ic.path("M17.5,5.5 L19.5,7.5", stroke=OUT, cap="round")
    ic.circle(12, 13.5, 8.5)
    for i in range(12):
        a = math.pi * 2 * i / 12
        r1, r2 = 7, (5.5 if i % 3 == 0 else 6.2)
        ic.path(f"M{12 + r1 * math.sin(a):.2f},{13.5 - r1 * math.cos(a):.2f} "
                f"L{12 + r2 * math.sin(a):.2f},{13.5 - r2 * math.cos(a):.2f}", stroke=TXT)
    ic.path("M12,13.5 L12,8", stroke=OUT)
    ic.path("M12,13.5 L15.5,15.5", stroke=RED)
    ic.circle(12, 13.5, 1, OUT, None)


@icon24("TColorButton")
def _(ic):
    button(ic, 2, 6, 20, 12)
    ic.box(5, 9, 14, 6, RED)


@icon24("TSpinEdit")
def _(ic):
    ic.box(2, 6, 20, 12)
    ic.box(15, 6, 7, 7, PANEL)
    ic.box(15, 12, 7, 6, PANEL)
    tri_up(ic, 17, 8, 3)
    tri_down(ic, 17, 14, 3)
    # "12"
    ic.fill(5, 9, 1, 6, OUT)
    ic.path("M7.5,9.5 L10.5,9.5 L10.5,11.5 L7.5,13.5 L7.5,14.5 L11,14.5", stroke=OUT)


@icon24("TFloatSpinEdit")
def _(ic):
    ic.box(2, 6, 20, 12)
    ic.box(15, 6, 7, 7, PANEL)
    ic.box(15, 12, 7, 6, PANEL)
    tri_up(ic, 17, 8, 3)
    tri_down(ic, 17, 14, 3)
    ic.fill(4, 9, 1, 6, OUT)
    ic.fill(6, 14, 1, 1, OUT)
    ic.path("M11.5,9.5 L8.5,9.5 L8.5,11.5 L11.5,11.5 L11.5,14.5 L8,14.5", stroke=OUT)


@icon24("TComboBoxEx")
def _(ic):
    combo(ic)
    ic.fill(4, 9, 5, 6, YEL)
    ic.fill(5, 10, 3, 2, FACE)
    ic.fill(10, 12, 4, 1, TXT)


@icon24("TDirectoryEdit")
def _(ic):
    ic.box(1, 7, 22, 10)
    ic.fill(4, 12, 8, 1, TXT)
    ic.box(14, 7, 9, 10, PANEL)
    folder(ic, 15, 9, 7, 6)


@icon24("TXButton")
def _(ic):
    ic.box(2, 7, 20, 11, ACC, "#1d4f87", r=5)
    ic.fill(5, 9, 14, 3, "#5c9be0", 1.5)
    ic.fill(8, 13, 8, 1, FACE)


@icon24("TGauge")
def _(ic):
    ic.circle(12, 12, 9.5, FACE)
    ic.path("M12,12 L12,2.5 A9.5,9.5 0 1 1 3.47,16.19 Z", fill=GRN, stroke=OUT)
    ic.circle(12, 12, 4.5, FACE)


@icon24("TImageButton")
def _(ic):
    button(ic, 1, 4, 22, 17)
    picture(ic, 4, 6, 16, 12)


@icon24("TLinkLabel")
def _(ic):
    ic.fill(2, 9, 11, 1, ACC)
    ic.fill(2, 11, 11, 1, ACC)
    ic.fill(2, 16, 9, 1, ACC)
    ic.fill(2, 18, 9, 1, ACC)
    # a hand-less pointer over the link
    cursor(ic, 13, 11, 11)


@icon24("TMiniWebview")
def _(ic):
    window(ic, 1, 2, 22, 20)
    ic.circle(12, 13.5, 6.5, ACC_L, ACC)
    ic.path("M5.5,13.5 L18.5,13.5 M12,7 L12,20 M7,9.5 C10,11 14,11 17,9.5 M7,17.5 C10,16 14,16 17,17.5",
            stroke=ACC)
    ic.path("M12,7 C9,10 9,17 12,20 C15,17 15,10 12,7", stroke=ACC)


@icon24("TRichEdit")
def _(ic):
    ic.box(2, 3, 20, 18)
    glyph_a(ic, 4, 5, 7, RED)
    ic.fill(12, 7, 7, 2, OUT)
    ic.fill(5, 14, 8, 1, ACC)
    ic.fill(14, 14, 5, 1, TXT)
    ic.fill(5, 17, 5, 1, TXT)
    ic.fill(11, 17, 7, 1, GRN)


@icon24("TCheckComboBox")
def _(ic):
    combo(ic)
    small_check(ic, 4, 9, True)
    ic.fill(12, 12, 2, 1, TXT)


# { 16-pixel images }
ICONS16 = {}


def icon16(name):
    def reg(fn):
        ICONS16[name] = fn
        return fn

    return reg


def page(ic, x, y, w, h, fold=3):
    ic.path(f"M{x + .5},{y + .5} L{x + w - fold - .5},{y + .5} L{x + w - .5},{y + fold + .5} "
            f"L{x + w - .5},{y + h - .5} L{x + .5},{y + h - .5} Z", fill=FACE, stroke=OUT)
    ic.path(f"M{x + w - fold - .5},{y + .5} L{x + w - fold - .5},{y + fold + .5} "
            f"L{x + w - .5},{y + fold + .5}", stroke=OUT)


def draw_copy(ic):
    page(ic, 1, 1, 9, 11)
    text_lines(ic, 3, 5, [4, 5], 2)
    page(ic, 6, 4, 9, 11)
    text_lines(ic, 8, 8, [4, 5, 3], 2)


def draw_cut(ic):
    ic.path("M5,1.5 L10.5,10 M11,1.5 L5.5,10", stroke=OUT, cap="round")
    ic.circle(4.5, 12, 2.5, ACC_L, RED)
    ic.circle(11.5, 12, 2.5, ACC_L, RED)


def draw_paste(ic):
    ic.box(1, 2, 11, 13, "#c9a46a", "#7a5a28", r=1)
    ic.box(4, 1, 5, 3, SHADE)
    page(ic, 6, 5, 9, 10)
    text_lines(ic, 8, 9, [4, 5, 3], 2)


def red_x(ic, x, y, s):
    t = 1.4
    ic.path(f"M{x},{y + t} L{x + t},{y} L{x + s / 2},{y + s / 2 - t} L{x + s - t},{y} L{x + s},{y + t} "
            f"L{x + s / 2 + t},{y + s / 2} L{x + s},{y + s - t} L{x + s - t},{y + s} "
            f"L{x + s / 2},{y + s / 2 + t} "
            f"L{x + t},{y + s} L{x},{y + s - t} L{x + s / 2 - t},{y + s / 2} Z", fill=RED, stroke=None)


@icon16("laz_copy")
def _(ic):
    draw_copy(ic)


@icon16("laz_cut")
def _(ic):
    draw_cut(ic)


@icon16("laz_paste")
def _(ic):
    draw_paste(ic)


@icon16("laz_cancel")
def _(ic):
    ic.circle(8, 8, 6.5, RED, "#9b2a25")
    ic.path("M5.5,5.5 L10.5,10.5 M10.5,5.5 L5.5,10.5", stroke=FACE, cap="round")


@icon16("laz_add")
def _(ic):
    ic.fill(7, 2, 3, 12, GRN)
    ic.fill(2, 7, 12, 3, GRN)


@icon16("laz_delete")
def _(ic):
    red_x(ic, 2.5, 2.5, 11)


@icon16("add_sep_below")
def _(ic):
    ic.box(1, 1, 10, 5, FACE)
    ic.fill(3, 3, 5, 1, TXT)
    for x in range(1, 11, 2):
        ic.fill(x, 8, 1, 1, OUT)
    ic.fill(12, 11, 3, 1, GRN)
    ic.fill(13, 10, 1, 3, GRN)
    ic.hline(1, 12, 9, ACC)


def arrow(ic, rot):
    pts = [(8, 1.5), (14.5, 8.5), (10.5, 8.5), (10.5, 14.5), (5.5, 14.5), (5.5, 8.5), (1.5, 8.5)]

    def r(p):
        x, y = p[0] - 8, p[1] - 8
        for _ in range(rot):
            x, y = -y, x
        return (x + 8, y + 8)

    ic.poly([r(p) for p in pts], ACC, "#1d4f87")


@icon16("arrow_up")
def _(ic):
    arrow(ic, 0)


@icon16("arrow_right")
def _(ic):
    arrow(ic, 1)


@icon16("arrow_down")
def _(ic):
    arrow(ic, 2)


@icon16("arrow_left")
def _(ic):
    arrow(ic, 3)


def small_window(ic, x=1, y=2, w=14, h=12):
    ic.box(x, y, w, h)
    ic.fill(x + 1, y + 1, w - 2, 2, ACC)


@icon16("oi_form")
def _(ic):
    small_window(ic)
    ic.fill(4, 7, 5, 1, TXT)
    ic.box(4, 9, 8, 3, PANEL)


@icon16("oi_comp")
def _(ic):
    ic.box(4, 4, 8, 8, SHADE)
    for i in (5, 7, 9):
        ic.fill(i, 2, 1, 2, OUT)
        ic.fill(i, 12, 1, 2, OUT)
        ic.fill(2, i, 2, 1, OUT)
        ic.fill(12, i, 2, 1, OUT)
    ic.fill(6, 6, 4, 4, ACC)


@icon16("oi_control")
def _(ic):
    ic.box(2, 5, 12, 7, PANEL, r=1)
    ic.fill(5, 8, 6, 1, OUT)
    for x, y in ((1, 4), (13, 4), (1, 11), (13, 11)):
        ic.fill(x, y, 2, 2, ACC)


@icon16("oi_box")
def _(ic):
    ic.path("M4.5,2.5 L1.5,2.5 L1.5,14.5 L14.5,14.5 L14.5,2.5 L10.5,2.5", stroke=OUT)
    ic.fill(5, 2, 4, 1, TXT)
    ic.box(4, 6, 8, 6, PANEL)


@icon16("oi_collection")
def _(ic):
    for i in range(3):
        ic.box(3, 2 + i * 4, 11, 4, PANEL if i else ACC_L)
    ic.path("M1.5,2.5 L0.5,2.5 L0.5,13.5 L1.5,13.5", stroke=TXT)


@icon16("oi_item")
def _(ic):
    ic.box(2, 5, 12, 6, ACC_L)
    ic.fill(4, 7, 2, 2, ACC)
    ic.fill(7, 8, 5, 1, OUT)


# main window tool bar
@icon16("act_new_form")
def _(ic):
    small_window(ic, 1, 3, 12, 11)
    star = [(12.5, 0.5), (13.5, 3), (16, 3.5), (13.5, 4.5), (12.5, 7), (11.5, 4.5), (9, 3.5), (11.5, 3)]
    ic.poly(star, YEL, "#9a6f12")


@icon16("act_open")
def _(ic):
    folder(ic, 1, 2, 13, 12, True)


@icon16("act_save")
def _(ic):
    floppy(ic, 1, 1, 14)


@icon16("act_save_all")
def _(ic):
    floppy(ic, 4, 0, 12)
    floppy(ic, 0, 4, 12)


@icon16("act_save_project")
def _(ic):
    floppy(ic, 0, 0, 12)
    page(ic, 8, 6, 8, 10, 2)
    ic.fill(10, 10, 4, 1, GRN)
    ic.fill(10, 12, 3, 1, GRN)


@icon16("act_delete")
def _(ic):
    red_x(ic, 2.5, 2.5, 11)


def align_icon(ic, side):
    # edge line plus two bars flush against it, drawn for "left" and rotated
    bars = [(3, 3, 9, 4), (3, 9, 6, 4)]
    for bx, by, bw, bh in bars:
        x, y, w, h = bx, by, bw, bh
        if side == "right":
            x = 16 - bx - bw
        elif side == "top":
            x, y, w, h = by, bx, bh, bw
        elif side == "bottom":
            x, y, w, h = by, 16 - bx - bw, bh, bw
        ic.box(x, y, w, h, ACC_L, ACC)
    if side == "left":
        ic.vline(1, 1, 14)
    elif side == "right":
        ic.vline(14, 1, 14)
    elif side == "top":
        ic.hline(1, 1, 14)
    else:
        ic.hline(1, 14, 14)


for _side in ("left", "top", "right", "bottom"):
    ICONS16["act_align_" + _side] = (lambda s: lambda ic: align_icon(ic, s))(_side)


@icon16("act_grow_height")
def _(ic):
    ic.box(5, 2, 7, 12, ACC_L, ACC)
    ic.hline(1, 0, 14)
    ic.hline(1, 15, 14)
    tri_up(ic, 7, 4, 3, OUT)
    tri_down(ic, 7, 10, 3, OUT)
    ic.fill(8, 6, 1, 4, OUT)


@icon16("act_grow_width")
def _(ic):
    ic.box(2, 5, 12, 7, ACC_L, ACC)
    ic.vline(0, 1, 14)
    ic.vline(15, 1, 14)
    tri_left(ic, 4, 7, 3, OUT)
    tri_right(ic, 10, 7, 3, OUT)
    ic.fill(6, 8, 4, 1, OUT)


@icon16("act_same_size")
def _(ic):
    ic.box(1, 2, 6, 12, ACC_L, ACC)
    ic.box(9, 2, 6, 12, ACC_L, ACC)
    ic.fill(3, 7, 2, 1, ACC)
    ic.fill(3, 9, 2, 1, ACC)
    ic.fill(11, 7, 2, 1, ACC)
    ic.fill(11, 9, 2, 1, ACC)


@icon16("act_center_h")
def _(ic):
    ic.vline(0, 1, 14)
    ic.vline(15, 1, 14)
    ic.box(4, 4, 8, 8, ACC_L, ACC)
    ic.fill(7, 1, 2, 2, OUT)
    ic.fill(7, 13, 2, 2, OUT)


@icon16("act_center_v")
def _(ic):
    ic.hline(1, 0, 14)
    ic.hline(1, 15, 14)
    ic.box(4, 4, 8, 8, ACC_L, ACC)
    ic.fill(1, 7, 2, 2, OUT)
    ic.fill(13, 7, 2, 2, OUT)


@icon16("act_space_h")
def _(ic):
    ic.box(0, 4, 4, 7, ACC_L, ACC)
    ic.box(6, 3, 4, 9, ACC_L, ACC)
    ic.box(12, 5, 4, 5, ACC_L, ACC)
    ic.fill(4, 14, 2, 1, OUT)
    ic.fill(10, 14, 2, 1, OUT)


@icon16("act_space_v")
def _(ic):
    ic.box(4, 0, 7, 4, ACC_L, ACC)
    ic.box(3, 6, 9, 4, ACC_L, ACC)
    ic.box(5, 12, 5, 4, ACC_L, ACC)
    ic.fill(14, 4, 1, 2, OUT)
    ic.fill(14, 10, 1, 2, OUT)


@icon16("act_same_width")
def _(ic):
    ic.vline(0, 0, 16)
    ic.vline(15, 0, 16)
    ic.box(2, 2, 12, 5, ACC_L, ACC)
    ic.box(2, 9, 12, 5, ACC_L, ACC)


@icon16("act_same_height")
def _(ic):
    ic.hline(0, 0, 16)
    ic.hline(0, 15, 16)
    ic.box(2, 2, 5, 12, ACC_L, ACC)
    ic.box(9, 2, 5, 12, ACC_L, ACC)


@icon16("act_preview")
def _(ic):
    small_window(ic, 0, 1, 13, 11)
    ic.poly([(8.5, 6.5), (15.5, 11), (8.5, 15.5)], GRN, "#22683a")


@icon16("act_copy")
def _(ic):
    draw_copy(ic)


@icon16("act_cut")
def _(ic):
    draw_cut(ic)


@icon16("act_paste")
def _(ic):
    draw_paste(ic)


@icon16("act_close")
def _(ic):
    small_window(ic, 1, 2, 14, 12)
    ic.path("M5.5,7.5 L10.5,12.5 M10.5,7.5 L5.5,12.5", stroke=RED)


@icon16("act_settings")
def _(ic):
    gear(ic, 8, 8, 7)


def circle_glyph(ic, color):
    ic.circle(8, 8, 7, color, "#1d4f87")


@icon16("act_help")
def _(ic):
    circle_glyph(ic, ACC)
    ic.path("M5.5,6 C5.5,3.5 10.5,3.5 10.5,6 C10.5,7.8 8,7.8 8,10", stroke=FACE, cap="round",
            width=1.5)
    ic.fill(7, 11, 2, 2, FACE)


@icon16("act_about")
def _(ic):
    circle_glyph(ic, ACC)
    ic.fill(7, 3, 2, 2, FACE)
    ic.fill(7, 6, 2, 7, FACE)


@icon16("act_explorer")
def _(ic):
    folder(ic, 0, 3, 13, 11)
    magnifier(ic, 10.5, 10.5, 2.5)


@icon16("act_exit")
def _(ic):
    ic.box(1, 1, 8, 14, "#c9a46a", "#7a5a28")
    ic.fill(7, 8, 1, 1, OUT)
    ic.fill(9, 7, 4, 2, RED)
    ic.poly([(12, 4.5), (15.5, 8), (12, 11.5)], RED)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "resources", "icons")
    os.makedirs(out, exist_ok=True)
    names = []
    for size, table in ((24, ICONS24), (16, ICONS16)):
        for name, fn in table.items():
            for scale, suffix in ((1, ""), (1.5, "_150")):
                ic = Icon(size, scale)
                fn(ic)
                with open(os.path.join(out, name + suffix + ".svg"), "w", encoding="utf-8") as f:
                    f.write(ic.svg())
                names.append(name + suffix)
    # Hand-drawn images beside the generated ones are packaged too.
    names = [f[:-4] for f in os.listdir(out) if f.endswith(".svg")]
    qrc = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '  <qresource prefix="/icons">']
    qrc += [f'    <file>{n}.svg</file>' for n in sorted(names)]
    qrc += ['  </qresource>', '</RCC>', '']
    with open(os.path.join(out, "icons.qrc"), "w", encoding="utf-8") as f:
        f.write("\n".join(qrc))
    print(f"{len(names)} files written", file=sys.stderr)


if __name__ == "__main__":
    main()
