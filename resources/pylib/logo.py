"""The program's logo (the title screen's medallion and the desktop icons): a gold ring around
three cards on red, drawn with cairo at any size."""
import math

import gfx
from gfx import hexrgb

GOLD = [(0, hexrgb(0xFFF1B0)), (0.35, hexrgb(0xD4A537)), (0.7, hexrgb(0x8A6414)), (1, hexrgb(0xE8C766))]


def mini_card(cr, suit, angle, cx, cy, w, h):
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(angle)
    gfx.rounded_rect(cr, -w / 2, -h / 2, w, h, w * 0.12)
    cr.set_source_rgba(0, 0, 0, 0.35)
    cr.save()
    cr.translate(1, 1.2)
    cr.fill_preserve()
    cr.restore()
    cr.set_source_rgb(1, 1, 1)
    cr.fill_preserve()
    cr.set_source_rgb(0.2, 0.2, 0.2)
    cr.set_line_width(0.8)
    cr.stroke()
    gfx.draw_suit(cr, suit, 0, -h * 0.05, w * 0.6)
    cr.restore()


def logo(size):
    s, cr = gfx.surface(size, size)
    cr.scale(size / 64.0, size / 64.0)
    cr.arc(32, 32, 31, 0, 2 * math.pi)
    cr.set_source(gfx.linear(0, 0, 64, 64, GOLD))
    cr.fill()
    cr.arc(32, 32, 27.5, 0, 2 * math.pi)
    cr.set_source(gfx.radial(32, 26, 2, 30, [(0, hexrgb(0xE8343A)), (1, hexrgb(0x6E0508))]))
    cr.fill()
    for suit, a, dx in (('s', -0.42, -9), ('d', 0.42, 9), ('h', 0.0, 0)):
        mini_card(cr, suit, a, 32 + dx, 33 - (0 if dx else 3), 19, 27)
    cr.arc(32, 32, 27.5, math.pi * 1.1, math.pi * 1.9)
    cr.set_source_rgba(1, 1, 1, 0.25)
    cr.set_line_width(2)
    cr.stroke()
    return s
