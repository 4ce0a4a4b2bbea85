"""The red mouse cursors: the still arrow (CURSOR) and the animated hand, wait and edit cursors
(ANICURSOR: a strip of square frames with the hot spot and the frame delay in text chunks).

usage: cursors.py STAGE"""
import math
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'pylib'))
import gfx  # noqa: E402
from gfx import hexrgb, lighter, darker  # noqa: E402

STAGE = sys.argv[1]
RED = hexrgb(0xE0141B)
OUTLINE = (0.12, 0.0, 0.0)
SIZE = 32


def red_fill(y0, y1):
    return gfx.linear(0, y0, 0, y1, [(0, lighter(RED, 0.35)), (0.5, RED), (1, darker(RED, 0.35))])


def arrow(cr, glow=0.0):
    cr.move_to(1.5, 1.5)
    cr.line_to(1.5, 23)
    cr.line_to(7, 18)
    cr.line_to(11, 27)
    cr.line_to(15, 25.3)
    cr.line_to(11, 16.5)
    cr.line_to(18.5, 16.5)
    cr.close_path()
    cr.set_source(red_fill(1, 27))
    cr.fill_preserve()
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(1.2)
    cr.set_line_join(1)
    cr.stroke()
    cr.move_to(3.3, 5.5)
    cr.line_to(3.3, 17)
    cr.set_source_rgba(1, 1, 1, 0.55)
    cr.set_line_width(1.1)
    cr.stroke()


def cursor_frame(draw, *args):
    s, cr = gfx.surface(SIZE, SIZE)
    cr.save()  # shadow
    cr.translate(1.5, 1.5)
    draw(cr, *args)
    cr.restore()
    img = gfx.to_image(s)
    shadow = Image.new('RGBA', img.size, (0, 0, 0, 0))
    shadow.putalpha(img.getchannel('A').point(lambda v: v * 30 // 100))
    s2, cr2 = gfx.surface(SIZE, SIZE)
    draw(cr2, *args)
    shadow.alpha_composite(gfx.to_image(s2))
    return shadow


def save_cursor(frames, name, hotspot, delay=None):
    strip = Image.new('RGBA', (SIZE * len(frames), SIZE), (0, 0, 0, 0))
    for i, f in enumerate(frames):
        strip.alpha_composite(f, (SIZE * i, 0))
    text = {'hotspot': f'{hotspot[0]},{hotspot[1]}'}
    if delay is None:
        gfx.save_png(strip, STAGE, name, kind='CURSOR', text=text)
    else:
        text['delay'] = str(delay)
        gfx.save_png(strip, STAGE, name, kind='ANICURSOR', text=text)


save_cursor([cursor_frame(arrow)], 'CURARROW', (1, 1))


def hand(cr, dy):
    """A red pointing hand, the finger tip at (12, 1 + dy)."""
    cr.save()
    cr.translate(0, dy)
    cr.set_line_width(1.2)
    cr.set_line_join(1)
    shapes = [lambda: gfx.rounded_rect(cr, 9.5, 1, 5, 15, 2.5),
              lambda: gfx.rounded_rect(cr, 14, 8, 4.5, 10, 2.2),
              lambda: gfx.rounded_rect(cr, 18, 9.5, 4.5, 9, 2.2),
              lambda: gfx.rounded_rect(cr, 22, 11, 4, 8, 2),
              lambda: (cr.save(), cr.translate(8, 15.5), cr.rotate(-0.7), cr.scale(4.6, 2.4),
                       cr.arc(0, 0, 1, 0, 2 * math.pi), cr.restore()),
              lambda: gfx.rounded_rect(cr, 9, 13, 17.5, 13, 4.5)]
    for shape in shapes[:4] + shapes[5:] + shapes[4:5]:
        shape()
        cr.set_source(red_fill(1, 26))
        cr.fill_preserve()
        cr.set_source_rgb(*OUTLINE)
        cr.stroke()
    cr.move_to(11.3, 3.5)
    cr.line_to(11.3, 11)
    cr.set_source_rgba(1, 1, 1, 0.6)
    cr.stroke()
    cr.restore()


hand_frames = [cursor_frame(hand, 1.5 * (1 - math.cos(2 * math.pi * i / 8)) / 2) for i in range(8)]
save_cursor(hand_frames, 'CURHAND', (12, 2), 90)


def spinner(cr, phase):
    cx, cy = 16, 16
    for k in range(12):
        a = 2 * math.pi * k / 12 - math.pi / 2
        fade = ((k - phase) % 12) / 12.0
        cr.move_to(cx + 7 * math.cos(a), cy + 7 * math.sin(a))
        cr.line_to(cx + 13 * math.cos(a), cy + 13 * math.sin(a))
        cr.set_line_width(3.4)
        cr.set_line_cap(1)
        cr.set_source_rgba(*gfx.mix(RED, (1, 0.85, 0.85), fade * 0.9), 1.0 - 0.75 * fade)
        cr.stroke()
    cr.arc(cx, cy, 3.2, 0, 2 * math.pi)
    cr.set_source_rgb(*RED)
    cr.fill_preserve()
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(1)
    cr.stroke()


save_cursor([cursor_frame(spinner, 12 - i) for i in range(12)], 'CURWAIT', (16, 16), 80)


def ibeam(cr, glow):
    cr.set_line_cap(1)
    for width, col in ((4.2, OUTLINE), (2.0, gfx.mix(RED, (1, 0.7, 0.6), glow))):
        cr.set_line_width(width)
        cr.set_source_rgb(*col)
        cr.move_to(16, 6)
        cr.line_to(16, 26)
        cr.move_to(11.5, 4.5)
        cr.curve_to(14, 4.5, 16, 5, 16, 7)
        cr.curve_to(16, 5, 18, 4.5, 20.5, 4.5)
        cr.move_to(11.5, 27.5)
        cr.curve_to(14, 27.5, 16, 27, 16, 25)
        cr.curve_to(16, 27, 18, 27.5, 20.5, 27.5)
        cr.move_to(13, 16)
        cr.line_to(19, 16)
        cr.stroke()


save_cursor([cursor_frame(ibeam, 0.5 - 0.5 * math.cos(2 * math.pi * i / 8)) for i in range(8)], 'CUREDIT', (16, 16), 110)
