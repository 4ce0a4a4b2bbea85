"""The classic backs of the program, one per weekday: drawn at any size by the program's own
resources and, in the narrow large form, by the card library that holds the narrow backs."""
import math

import gfx

BACKS = [  # name, colour, pattern
    ('Ob01Mo', 0xB3141E, 'lattice'),
    ('Ob02Tu', 0x1C3F94, 'lattice'),
    ('Ob03We', 0x176B2C, 'checks'),
    ('Ob04Th', 0x5B2A86, 'rings'),
    ('Ob05Fr', 0xB8620B, 'checks'),
    ('Ob06Su', 0x0E6E73, 'rings'),
    ('Ob07Su', 0x7A1022, 'stars'),
]


PANEL = (5, 5, 61, 86)  # x0, y0, w, h of the patterned panel inside the white margin


def begin_back(cr):
    """Starts a back in card units (71 x 96): the white card with its dark edge, then the panel
    inside the margin as the clip (saved: the caller ends the panel with cr.restore()). Gives
    the panel's x0, y0, w, h."""
    gfx.rounded_rect(cr, 0.5, 0.5, 70, 95, 4.5)
    cr.set_source_rgb(1, 1, 1)
    cr.fill_preserve()
    cr.set_source_rgb(0.1, 0.1, 0.1)
    cr.set_line_width(1)
    cr.stroke()
    x0, y0, w, h = PANEL
    gfx.rounded_rect(cr, x0, y0, w, h, 3)
    cr.save()
    cr.clip()
    return x0, y0, w, h


def gilt_line(cr, width):
    """The thin gilded line just inside the panel's edge."""
    x0, y0, w, h = PANEL
    gfx.rounded_rect(cr, x0 + 2.2, y0 + 2.2, w - 4.4, h - 4.4, 2)
    cr.set_source_rgba(*gfx.hexrgb(0xF3D27A), 0.9)
    cr.set_line_width(width)
    cr.stroke()


def draw_back(cr, colour, pattern):
    """A back in card units (71 x 96): white margin, patterned panel, gilded medallion."""
    col = gfx.hexrgb(colour)
    x0, y0, w, h = begin_back(cr)
    cr.set_source(gfx.linear(0, y0, 0, y0 + h, [(0, gfx.lighter(col, 0.12)), (1, gfx.darker(col, 0.25))]))
    cr.paint()
    light = gfx.lighter(col, 0.45)
    cr.set_source_rgba(*light, 0.85)
    cr.set_line_width(0.7)
    if pattern == 'lattice':
        step = 6.0
        for k in range(-20, 30):
            cr.move_to(x0 + k * step, y0)
            cr.line_to(x0 + k * step + h * 0.7, y0 + h)
            cr.move_to(x0 + k * step, y0)
            cr.line_to(x0 + k * step - h * 0.7, y0 + h)
        cr.stroke()
    elif pattern == 'checks':
        step = 5.0
        for i in range(14):
            for j in range(19):
                if (i + j) % 2 == 0:
                    cr.rectangle(x0 + i * step - 1, y0 + j * step - 1, step, step)
        cr.set_source_rgba(*gfx.darker(col, 0.3), 0.55)
        cr.fill()
        cr.set_source_rgba(*light, 0.6)
        for i in range(14):
            for j in range(19):
                cr.new_sub_path()
                cr.arc(x0 + i * step - 1, y0 + j * step - 1, 0.9, 0, 2 * math.pi)
        cr.fill()
    elif pattern == 'rings':
        cx, cy = x0 + w / 2, y0 + h / 2
        for r in range(3, 60, 4):
            cr.new_sub_path()
            cr.arc(cx, cy, r, 0, 2 * math.pi)
        cr.stroke()
        for k in range(24):
            a = k * math.pi / 12
            cr.move_to(cx, cy)
            cr.line_to(cx + 60 * math.cos(a), cy + 60 * math.sin(a))
        cr.set_source_rgba(*light, 0.35)
        cr.stroke()
    else:  # stars
        step = 8.0
        for j in range(12):
            for i in range(9):
                cx = x0 + i * step + (step / 2 if j % 2 else 0)
                cy = y0 + j * step
                for k in range(4):
                    a = k * math.pi / 4
                    cr.move_to(cx - 2.6 * math.cos(a), cy - 2.6 * math.sin(a))
                    cr.line_to(cx + 2.6 * math.cos(a), cy + 2.6 * math.sin(a))
        cr.stroke()
    cr.restore()
    gfx.rounded_rect(cr, x0, y0, w, h, 3)
    cr.set_source_rgb(*gfx.darker(col, 0.4))
    cr.set_line_width(0.8)
    cr.stroke()
    gilt_line(cr, 0.6)
    # medallion with the four suits
    cx, cy = 35.5, 48
    cr.new_sub_path()
    cr.arc(cx, cy, 14, 0, 2 * math.pi)
    cr.set_source(gfx.radial(cx, cy, 0, 14, [(0, (1, 1, 1)), (0.8, (0.96, 0.93, 0.85)), (1, (0.85, 0.78, 0.6))]))
    cr.fill_preserve()
    cr.set_source_rgb(*gfx.hexrgb(0xC9A13A))
    cr.set_line_width(1.4)
    cr.stroke()
    for (sx, sy, su) in ((0, -6.2, 's'), (6.2, 0, 'h'), (0, 6.2, 'c'), (-6.2, 0, 'd')):
        gfx.draw_suit(cr, su, cx + sx, cy + sy, 7.5, gloss=False)
