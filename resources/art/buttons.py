"""The pictures of the owner-drawn button: left cap, right cap and a 2-pixel middle slice for the
three heights of the old (red "R") and the new (brighter glassy "Q") look. The old look's rows are
exactly the button's gradient tables, so that caps and the drawn middle lines meet seamlessly.

usage: buttons.py STAGE"""
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'pylib'))
import gfx  # noqa: E402

STAGE = sys.argv[1]

OLD_ROWS = {
    29: '800000 110000 875B5B E8ADAD DFA3A3 D79999 CF9191 C88888 C27F7F BC7575 B86C6C B46363 B25959 '
        'B05050 982424 880000 900000 990000 A10000 AA0000 B20000 BB0000 C30000 CC0000 D40000 DD0000 '
        'E50000 EE0000 800000',
    44: '800000 0B0000 845D5D EFB4B4 E9AFAF E3A9A9 DDA2A2 D79C9C D29696 CE9090 C98B8B C48585 C17F7F '
        'BD7979 BA7373 B76D6D B56767 B26161 B25B5B B05555 B04F4F AF4A4A 992222 880000 8D0000 930000 '
        '990000 9E0000 A40000 AA0000 AF0000 B50000 BB0000 C00000 C60000 CC0000 D10000 D70000 DD0000 '
        'E30000 E80000 EE0000 F40000 800000',
    59: '800000 090000 835E5E F3B7B7 EDB2B2 E8AEAE E4A9A9 E0A5A5 DB9F9F D69C9C D29797 CE9393 CA8E8E '
        'C78A8A C48686 C18181 BE7D7D BD7878 B97474 B76F6F B56B6B B46666 B16161 B05D5D AF5959 AE5454 '
        'AD5050 AC4B4B AC4747 962121 840000 880000 8C0000 900000 940000 990000 9D0000 A10000 A50000 '
        'AA0000 AE0000 B20000 B60000 BB0000 BF0000 C30000 C80000 CC0000 D00000 D40000 D90000 DD0000 '
        'E10000 E50000 EA0000 EE0000 F20000 F60000 800000',
}
CAPS = {29: 8, 44: 13, 59: 17}
EDGE = np.array([0x80, 0x00, 0x00], dtype=np.float64)


def old_rows(h):
    rows = [int(v, 16) for v in OLD_ROWS[h].split()]
    assert len(rows) == h
    return np.array([[(v >> 16) & 255, (v >> 8) & 255, v & 255] for v in rows], dtype=np.float64)


def new_rows(h):
    """The new look: a dark rim, a bright glass highlight fading into RGB(254, 34, 34) by the
    middle, a glowing lower half and a dark rim."""
    out = []
    base = np.array([254, 34, 34], dtype=np.float64)
    for y in range(h):
        t = y / (h - 1)
        if y == 0 or y == h - 1:
            c = np.array([150, 0, 0])
        elif t < 0.48:
            k = t / 0.48
            c = np.array([255, 200, 200]) * (1 - k) ** 1.4 + base * (1 - (1 - k) ** 1.4)
        else:
            k = (t - 0.48) / 0.52
            c = np.array([205, 10, 10]) * (1 - k) + np.array([255, 80, 60]) * k ** 2 + base * 0
            c = np.minimum(c, 255)
        out.append(c)
    return np.array(out, dtype=np.float64)


def cap(rows, c, right):
    """A rounded end of width c whose rows take the middle's colours, with a dark edge."""
    h = len(rows)
    ss = 4
    ys, xs = np.mgrid[0:h * ss, 0:c * ss]
    px = (xs + 0.5) / ss
    py = (ys + 0.5) / ss
    if right:
        px = c - px
    # a rounded superellipse centred at (c, h/2) with radii c and h/2, fuller than an ellipse so
    # that the cap meets the straight top and bottom lines of the middle; its rim is one pixel of
    # the dark edge colour, the same as the middle's first and last rows
    n = 2.3

    def shape(rx, ry):
        return (np.abs((px - c) / rx) ** n + np.abs((py - h / 2.0) / ry) ** n) <= 1.0
    inside = shape(c, h / 2.0).astype(np.float64)
    edge = (shape(c, h / 2.0) & ~shape(c - 1.15, h / 2.0 - 1.0)).astype(np.float64)
    cov = inside.reshape(h, ss, c, ss).mean(axis=(1, 3))
    edg = edge.reshape(h, ss, c, ss).mean(axis=(1, 3))
    rgb = np.repeat(rows[:, None, :], c, axis=1)
    k = np.where(cov > 0, np.clip(edg / np.maximum(cov, 1e-6), 0, 1), 0)[..., None]
    rgb = rgb * (1 - k) + EDGE * k
    a = np.clip(cov * 255 + 0.5, 0, 255)
    img = np.dstack([np.clip(rgb + 0.5, 0, 255), a]).astype(np.uint8)
    return Image.fromarray(img, 'RGBA')


def middle(rows):
    img = np.dstack([np.repeat(rows[:, None, :], 2, axis=1), np.full((len(rows), 2), 255.0)])
    return Image.fromarray(np.clip(img + 0.5, 0, 255).astype(np.uint8), 'RGBA')


for letter, make in (('R', old_rows), ('Q', new_rows)):
    for h, c in CAPS.items():
        rows = make(h)
        gfx.save_png(cap(rows, c, False), STAGE, f'{letter}{h}_L')
        gfx.save_png(cap(rows, c, True), STAGE, f'{letter}{h}_R')
        gfx.save_png(middle(rows), STAGE, f'{letter}{h}_2')
