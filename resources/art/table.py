"""Pictures of the card table: the felt backgrounds, the cloth of the table row, speech panels,
frames of the round and chat panels, the deck counter frame, the turn pointers and small bits.

usage: table.py STAGE"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'pylib'))
import gfx  # noqa: E402
from gfx import hexrgb, lighter, darker  # noqa: E402
from PIL import Image  # noqa: E402

STAGE = sys.argv[1]
FELT = (0.04, 0.40, 0.16)


def damask(cr, w, h, step, alpha):
    """A faint diamond trellis with suit marks, woven into the felt."""
    cr.save()
    cr.set_line_width(max(1.0, step / 40))
    cr.set_source_rgba(1, 1, 1, alpha)
    for k in range(-int(h / step) - 2, int(w / step) + 3):
        cr.move_to(k * step, 0)
        cr.line_to(k * step + h, h)
        cr.move_to(k * step, 0)
        cr.line_to(k * step - h, h)
    cr.stroke()
    suits = 'hcds'
    for j in range(int(h / step) + 2):
        for i in range(int(w / step) + 2):
            x = i * step + (step / 2 if j % 2 else 0)
            y = j * step / 2 * 2 / 2 + j * step / 2
            gfx.suit_path(cr, suits[(i + j) % 4], x, y, step * 0.18)
            cr.set_source_rgba(1, 1, 1, alpha * 1.4)
            cr.fill()
    cr.restore()


def felt_picture(w, h, grain, pattern=True, seed=3):
    s, cr = gfx.surface(w, h)
    cr.set_source(gfx.radial(w * 0.5, h * 0.45, 0, math.hypot(w, h) * 0.62,
                             [(0, lighter(FELT, 0.16)), (0.55, FELT), (1, darker(FELT, 0.55))]))
    cr.paint()
    if pattern:
        damask(cr, w, h, w / 19.0, 0.035)
    img = gfx.to_image(s)
    return gfx.add_noise(img, grain, seed) if grain else img


gfx.save_jpeg(felt_picture(760, 500, 7), STAGE, 'FonG', 92)
gfx.save_jpeg(felt_picture(1520, 1000, 7, seed=4), STAGE, 'FonGB', 92)
# The recording background is plain so that the animated picture of a round stays small.
gfx.save_jpeg(felt_picture(760, 500, 0, pattern=False), STAGE, 'GIFBackGr', 92)

# ---------------------------------------------------------------- the cloth of the table row

s, cr = gfx.surface(924, 400)
cloth = (0.03, 0.33, 0.14)
gfx.rounded_rect(cr, 4, 4, 916, 392, 36)
cr.set_source(gfx.radial(462, 200, 0, 520, [(0, lighter(cloth, 0.10)), (1, darker(cloth, 0.35))]))
cr.fill_preserve()
cr.set_line_width(8)
cr.set_source(gfx.linear(0, 0, 0, 400, [(0, hexrgb(0xE8C766)), (0.5, hexrgb(0x9C7419)), (1, hexrgb(0xE1BC55))]))
cr.stroke()
gfx.rounded_rect(cr, 18, 18, 888, 364, 26)
cr.set_dash([10, 7])
cr.set_line_width(2.5)
cr.set_source_rgba(1, 0.93, 0.7, 0.35)
cr.stroke()
cr.set_dash([])
img = gfx.add_noise(gfx.to_image(s), 6, 9)
gfx.save_png(img, STAGE, 'GRTable')

# ---------------------------------------------------------------- speech panels

SPEECH = {'SPBlue': 0x1F56C9, 'SPGreen': 0x1E8C37, 'SPRed': 0xC81E1E, 'SPYellow': 0xC99700, 'SPFiolet': 0x7A2FB8}
for name, colour in SPEECH.items():
    for scale, suffix in ((1, ''), (2, 'B')):
        s, cr = gfx.surface(160 * scale, 20 * scale)
        cr.scale(scale, scale)
        gfx.glossy_plate(cr, 0.5, 0.5, 159, 19, 9.5, hexrgb(colour), border=darker(hexrgb(colour), 0.6))
        gfx.save_png(s, STAGE, name + suffix)

# ---------------------------------------------------------------- framed plates

def framed_plate(w, h, r, rim):
    """A cream plate in a gilded rim: the round panel, the chat panel and the deck counter."""
    s, cr = gfx.surface(w, h)
    gfx.rounded_rect(cr, 0, 0, w, h, r)
    cr.set_source(gfx.linear(0, 0, w * 0.4, h, [(0, hexrgb(0xFFF1B0)), (0.35, hexrgb(0xD4A537)),
                                                (0.7, hexrgb(0x8A6414)), (1, hexrgb(0xE8C766))]))
    cr.fill()
    gfx.rounded_rect(cr, rim, rim, w - 2 * rim, h - 2 * rim, max(1, r - rim))
    cr.set_source(gfx.linear(0, rim, 0, h - rim, [(0, hexrgb(0xFFFDF2)), (1, hexrgb(0xEFE3C0))]))
    cr.fill_preserve()
    cr.set_source_rgba(0.35, 0.25, 0.05, 0.8)
    cr.set_line_width(max(1.0, rim / 3))
    cr.stroke()
    return s


for name, w, h, r, rim, scale in (('RamkaCBSm', 130, 60, 10, 4, 1), ('RamkaCBBg', 130, 60, 10, 4, 2),
                                  ('RamkaERSm', 130, 90, 10, 4, 1), ('RamkaERBg', 130, 90, 10, 4, 2),
                                  ('GKolodaSmall', 58, 25, 8, 3, 1), ('GKolodaSmallB', 58, 25, 8, 3, 2)):
    gfx.save_png(framed_plate(w * scale, h * scale, r * scale, rim * scale), STAGE, name)

s = framed_plate(175, 40, 9, 3)
gfx.save_png(s, STAGE, 'AdvBar3')

# GFree: the blank 10 x 10 canvas that resized pictures are made from.
gfx.save_png(Image.new('RGBA', (10, 10), (0, 0, 0, 0)), STAGE, 'GFree')

# ---------------------------------------------------------------- turn pointers


def pointing_hand(cr, colour=(1, 1, 1), cuff=hexrgb(0xC81E1E), outline=(0.15, 0.1, 0.08)):
    """A gloved hand pointing up, drawn in a 40 x 60 box."""
    cr.set_line_width(1.6)
    cr.set_line_join(1)

    def part(draw, fill):
        draw()
        cr.set_source_rgb(*fill)
        cr.fill_preserve()
        cr.set_source_rgb(*outline)
        cr.stroke()
    part(lambda: gfx.rounded_rect(cr, 15.5, 2, 9, 32, 4.5), colour)
    part(lambda: gfx.rounded_rect(cr, 9, 24, 24, 24, 7), colour)
    for y in (28, 34, 40):
        part(lambda y=y: gfx.rounded_rect(cr, 24, y, 11, 7, 3.5), colour)
    part(lambda: (cr.save(), cr.translate(10, 34), cr.rotate(-0.5), cr.scale(4, 8),
                  cr.arc(0, 0, 1, 0, 2 * math.pi), cr.restore()), colour)
    part(lambda: gfx.rounded_rect(cr, 11, 47, 20, 11, 2.5), cuff)
    cr.set_source_rgba(1, 1, 1, 0.5)
    cr.rectangle(12.5, 48.5, 17, 2.5)
    cr.fill()


def hand_picture(w, h, down):
    s, cr = gfx.surface(w, h)
    cr.scale(w / 40.0, h / 60.0)
    if down:
        cr.translate(40, 60)
        cr.rotate(math.pi)
    # soft shadow first
    cr.save()
    cr.translate(1.5, 1.5)
    pointing_hand(cr, colour=(0, 0, 0), cuff=(0, 0, 0), outline=(0, 0, 0))
    cr.restore()
    img = gfx.to_image(s)
    a = img.getchannel('A').point(lambda v: v * 35 // 100)
    img.putalpha(a)
    s2, cr2 = gfx.surface(w, h)
    cr2.scale(w / 40.0, h / 60.0)
    if down:
        cr2.translate(40, 60)
        cr2.rotate(math.pi)
    pointing_hand(cr2, colour=hexrgb(0xFFF8E6))
    img.alpha_composite(gfx.to_image(s2))
    return img


gfx.save_png(hand_picture(40, 60, False), STAGE, 'Hand_Up')
gfx.save_png(hand_picture(40, 60, True), STAGE, 'Hand_Down')
strip = Image.new('RGBA', (40, 30), (0, 0, 0, 0))
strip.alpha_composite(hand_picture(20, 30, True), (0, 0))   # picture 0: seat 4, pointing down
strip.alpha_composite(hand_picture(20, 30, False), (20, 0))  # picture 1: seats 1..3, pointing up
gfx.save_png(strip, STAGE, 'ImageList3')
