"""Pictures of the title screen and the main menu: the logo, the title picture, the red captions
of every language, the club marks, the candlesticks and their flames, the digital clock and the
service icons.

usage: menu.py STAGE"""
import math
import os
import sys

import cairo
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'pylib'))
import gfx  # noqa: E402
from gfx import hexrgb, lighter, darker  # noqa: E402
from logo import GOLD, logo  # noqa: E402

STAGE = sys.argv[1]
RED = hexrgb(0xD0161C)


def surface_from_image(img):
    data = bytearray(img.convert('RGBA').tobytes('raw', 'BGRa'))
    return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, img.width, img.height)


# ---------------------------------------------------------------- logo

gfx.save_png(logo(64), STAGE, 'Logo')

# ---------------------------------------------------------------- title picture: melds on show

def card_picture(name):
    return Image.open(gfx.stage_path(STAGE, 'RCDATA', name + 'B'))


s, cr = gfx.surface(600, 180)
# two melds as they lie on the table: a run of hearts and a set of aces
places = [('Ch09', 0), ('Ch10', 60), ('Ch2J', 120), ('Ch3Q', 180), ('Kr5A', 327), ('Bu5A', 387), ('Pi5A', 447)]
for name, x in places:
    img = card_picture(name)
    src = surface_from_image(img)
    cr.save()
    cr.translate(x + 18, 9)
    cr.scale(0.8, 0.8)
    gfx.rounded_rect(cr, 4, 5, 146, 198, 10)
    cr.set_source_rgba(0, 0, 0, 0.35)
    cr.fill()
    cr.set_source_surface(src, 0, 0)
    cr.get_source().set_filter(cairo.FILTER_BEST)
    cr.paint()
    cr.restore()
gfx.save_png(s, STAGE, 'GTitle')

# ---------------------------------------------------------------- red captions in every language

TITLES = {'Eng': 'Meldora', 'Rus': 'Мелдора', 'Deu': 'Meldora', 'Fra': 'Meldora', 'Spa': 'Meldora',
          'Chi': '梅尔多拉', 'Ita': 'Meldora', 'Cze': 'Meldora'}
ELITE = {'Eng': 'Elite Club', 'Rus': 'Элитный клуб', 'Deu': 'Elite-Club', 'Fra': "Club d'élite",
         'Spa': 'Club de élite', 'Chi': '精英俱乐部', 'Ita': 'Club élite', 'Cze': 'Elitní klub'}
NET = {'Eng': 'Network Club', 'Rus': 'Сетевой клуб', 'Deu': 'Netzwerk-Club', 'Fra': 'Club en réseau',
       'Spa': 'Club en red', 'Chi': '网络俱乐部', 'Ita': 'Club in rete', 'Cze': 'Síťový klub'}


def red_text(w, h, text, family, max_size, italic, ornaments):
    s, cr = gfx.surface(w, h)
    room = w - (2 * h if ornaments else 16)
    gfx.fit_font(cr, family, text, room, max_size, bold=True, italic=italic)
    fill = gfx.linear(0, h * 0.15, 0, h * 0.85, [(0, hexrgb(0xFF6A5E)), (0.45, hexrgb(0xE0141B)), (1, hexrgb(0x7E0308))])
    gfx.fancy_text(cr, text, w / 2, h / 2, fill, outline=hexrgb(0x4A0004), outline_w=max(1.5, h / 28),
                   shadow=(0, 0, 0, 0.35), shadow_dx=max(1, h / 30))
    if ornaments:
        e = cr.text_extents(text)
        for side in (-1, 1):
            x = w / 2 + side * (e.width / 2 + h * 0.45)
            for k, su in enumerate('hs' if side < 0 else 'dc'):
                gfx.draw_suit(cr, su, x + side * k * h * 0.42, h / 2, h * 0.42, colour=RED)
    return s


for code in TITLES:
    cjk = code == 'Chi'
    family = 'Noto Serif CJK SC' if cjk else 'Z003'
    gfx.save_png(red_text(400, 70, TITLES[code], family, 58 if not cjk else 48, italic=False, ornaments=True),
                 STAGE, 'Cap' + code)
    family = 'Noto Serif CJK SC' if cjk else 'P052'
    gfx.save_png(red_text(350, 40, ELITE[code], family, 30, italic=False, ornaments=True), STAGE, 'Elite' + code)
    gfx.save_png(red_text(350, 40, NET[code], family, 30, italic=False, ornaments=True), STAGE, 'Net__' + code)

# ---------------------------------------------------------------- candlesticks and flames

CANDLES = ((26, 45, 48), (51, 31, 62), (76, 45, 48))  # wick x, top of the wax, wax height


def candlestick(mirror):
    s, cr = gfx.surface(100, 200)
    if mirror:
        cr.translate(100, 0)
        cr.scale(-1, 1)
    gold = gfx.linear(0, 0, 100, 0, [(0, hexrgb(0x7A560F)), (0.3, hexrgb(0xF6DE8A)), (0.5, hexrgb(0xC6952E)),
                                     (0.7, hexrgb(0xF2D57A)), (1, hexrgb(0x6E4C0C))])
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    # arms
    cr.set_line_width(4.5)
    cr.move_to(26, 98)
    cr.curve_to(26, 130, 76, 130, 76, 98)
    cr.set_source(gold)
    cr.stroke()
    # stem and foot
    cr.move_to(46.5, 96)
    cr.line_to(55.5, 96)
    cr.line_to(54, 180)
    cr.line_to(47, 180)
    cr.close_path()
    cr.set_source(gold)
    cr.fill()
    for y, rx in ((124, 8), (150, 6), (168, 7)):
        cr.save()
        cr.translate(51, y)
        cr.scale(rx, 3.2)
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
        cr.set_source(gold)
        cr.fill()
    cr.save()
    cr.translate(51, 186)
    cr.scale(26, 9)
    cr.arc(0, 0, 1, math.pi, 2 * math.pi)
    cr.restore()
    cr.line_to(77, 194)
    cr.line_to(25, 194)
    cr.close_path()
    cr.set_source(gold)
    cr.fill()
    cr.rectangle(23, 194, 56, 4)
    cr.set_source(gold)
    cr.fill()
    # cups and candles
    for x, top, hgt in CANDLES:
        wax = gfx.linear(x - 5, 0, x + 5, 0, [(0, hexrgb(0xD9CBA8)), (0.35, hexrgb(0xFFFBEF)), (1, hexrgb(0xBFAE86))])
        gfx.rounded_rect(cr, x - 5, top, 10, hgt + 4, 2)
        cr.set_source(wax)
        cr.fill()
        cr.save()  # a drop of wax running down
        cr.move_to(x + 2, top + 1)
        cr.curve_to(x + 4, top + 8, x + 3, top + 12, x + 2.5, top + 14)
        cr.set_line_width(2)
        cr.set_source_rgba(1, 1, 1, 0.8)
        cr.stroke()
        cr.restore()
        cr.move_to(x, top)  # wick
        cr.line_to(x, top - 3)
        cr.set_line_width(1.2)
        cr.set_source_rgb(0.15, 0.1, 0.05)
        cr.stroke()
        cr.save()
        cr.translate(x, top + hgt + 4)
        cr.scale(10, 3.5)
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
        cr.set_source(gold)
        cr.fill()
        cr.move_to(x - 6, top + hgt + 4)
        cr.curve_to(x - 5, top + hgt + 14, x + 5, top + hgt + 14, x + 6, top + hgt + 4)
        cr.set_source(gold)
        cr.fill()
    return s


gfx.save_png(candlestick(False), STAGE, 'GSvLeft')
gfx.save_png(candlestick(True), STAGE, 'GSvRight')


def flame(phase):
    """One 20 x 30 flame frame; the flame sways and breathes with the phase 0..5."""
    s, cr = gfx.surface(20, 30)
    a = 2 * math.pi * phase / 6
    sway = 1.6 * math.sin(a)
    tall = 1.0 + 0.12 * math.sin(2 * a + 0.7)
    base_y, cx = 29, 10
    top = base_y - 24 * tall

    def body(scale, col):
        cr.new_path()
        w = 5.6 * scale
        cr.move_to(cx + sway, top + (1 - scale) * 10)
        cr.curve_to(cx + w * 0.9 + sway * 0.5, base_y - 14, cx + w, base_y - 5, cx, base_y - 1)
        cr.curve_to(cx - w, base_y - 5, cx - w * 0.9 + sway * 0.5, base_y - 14, cx + sway, top + (1 - scale) * 10)
        cr.close_path()
        cr.set_source(col)
        cr.fill()
    body(1.0, gfx.linear(0, top, 0, base_y, [(0, hexrgb(0xFF5A00)), (0.5, hexrgb(0xFF9A1A)), (1, hexrgb(0xFFC040))]))
    body(0.68, gfx.linear(0, top, 0, base_y, [(0, hexrgb(0xFFB030)), (1, hexrgb(0xFFF4B0))]))
    body(0.36, gfx.linear(0, top, 0, base_y, [(0, hexrgb(0xFFFFE0)), (1, hexrgb(0xFFFFFF))]))
    img = gfx.to_image(s)
    # Hard edges: the frames are drawn with green as the transparent colour, so a soft edge
    # would leave a green fringe.
    alpha = img.getchannel('A').point(lambda v: 255 if v >= 110 else 0)
    img.putalpha(alpha)
    return img


strip = Image.new('RGB', (120, 30), (0, 128, 0))
for i in range(6):
    f = flame(i)
    strip.paste(f.convert('RGB'), (20 * i, 0), f)
p = gfx.stage_path(STAGE, 'BITMAP', 'ImageList2')
os.makedirs(os.path.dirname(p), exist_ok=True)
strip.save(p, 'BMP')

# ---------------------------------------------------------------- digital clock

SEGMENTS = {  # a, b, c, d, e, f, g
    '0': 'abcdef', '1': 'bc', '2': 'abged', '3': 'abgcd', '4': 'fgbc', '5': 'afgcd',
    '6': 'afgedc', '7': 'abc', '8': 'abcdefg', '9': 'abcdfg'}


def segment_path(cr, seg, x, y, w=18, h=34, t=3.6):
    """One segment of a slanted seven-segment digit in the box (x, y, w, h)."""
    slant = 0.08
    m = t / 2
    hh = h / 2
    pts = {
        'a': ((m, 0), (w - m, 0)), 'g': ((m, hh), (w - m, hh)), 'd': ((m, h), (w - m, h)),
        'f': ((0, m), (0, hh - m)), 'b': ((w, m), (w, hh - m)),
        'e': ((0, hh + m), (0, h - m)), 'c': ((w, hh + m), (w, h - m))}[seg]
    (x0, y0), (x1, y1) = pts
    k = t / 2 - 0.3

    def P(px, py):
        return (x + px + (h - py) * slant - 1.4, y + py)
    if y0 == y1:  # horizontal
        poly = [(x0 + 0.6, y0), (x0 + k + 0.6, y0 - k), (x1 - k - 0.6, y0 - k), (x1 - 0.6, y0), (x1 - k - 0.6, y0 + k), (x0 + k + 0.6, y0 + k)]
    else:
        poly = [(x0, y0 + 0.6), (x0 + k, y0 + k + 0.6), (x0 + k, y1 - k - 0.6), (x0, y1 - 0.6), (x0 - k, y1 - k - 0.6), (x0 - k, y0 + k + 0.6)]
    cr.move_to(*P(*poly[0]))
    for q in poly[1:]:
        cr.line_to(*P(*q))
    cr.close_path()


LIT = hexrgb(0xFF2A1A)


def lit_digit(d):
    s, cr = gfx.surface(18, 34)
    for seg in SEGMENTS[d]:
        segment_path(cr, seg, 1.6, 1.8, 14.8, 30.4)
    cr.set_source(gfx.linear(0, 0, 0, 34, [(0, hexrgb(0xFF8060)), (0.5, LIT), (1, hexrgb(0xE01008))]))
    cr.fill()
    return s


for d in '0123456789':
    gfx.save_png(lit_digit(d), STAGE, 'GBClock' + d)
s, cr = gfx.surface(6, 16)
for y in (3.5, 12.5):
    cr.arc(3, y, 2.3, 0, 2 * math.pi)
    cr.set_source_rgb(*LIT)
    cr.fill()
gfx.save_png(s, STAGE, 'GBClockP')

s, cr = gfx.surface(115, 64)
gfx.rounded_rect(cr, 0, 0, 115, 64, 10)
cr.set_source(gfx.linear(0, 0, 115, 64, GOLD))
cr.fill()
gfx.rounded_rect(cr, 5, 5, 105, 54, 6)
cr.set_source(gfx.linear(0, 5, 0, 59, [(0, hexrgb(0x1E0B0B)), (1, hexrgb(0x070202))]))
cr.fill()
for x in (14, 34, 61, 81):  # unlit segments behind every digit place
    for seg in 'abcdefg':
        segment_path(cr, seg, x + 1.6, 15 + 1.8, 14.8, 30.4)
    cr.set_source_rgba(1, 0.15, 0.1, 0.10)
    cr.fill()
gfx.rounded_rect(cr, 5, 5, 105, 20, 6)
cr.set_source(gfx.linear(0, 5, 0, 25, [(0, (1, 1, 1, 0.16)), (1, (1, 1, 1, 0.0))]))
cr.fill()
gfx.save_png(s, STAGE, 'GClockBG')

# ---------------------------------------------------------------- service icons of the menu

def icon_disc(cr, colour):
    cr.arc(24, 24, 23, 0, 2 * math.pi)
    cr.set_source(gfx.linear(0, 0, 48, 48, GOLD))
    cr.fill()
    cr.arc(24, 24, 20, 0, 2 * math.pi)
    cr.set_source(gfx.radial(24, 18, 2, 24, [(0, lighter(colour, 0.35)), (1, darker(colour, 0.45))]))
    cr.fill()


def icon_gloss(cr):
    cr.save()
    cr.arc(24, 24, 20, 0, 2 * math.pi)
    cr.clip()
    cr.save()
    cr.translate(24, 13)
    cr.scale(17, 10)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source(gfx.linear(0, 3, 0, 23, [(0, (1, 1, 1, 0.5)), (1, (1, 1, 1, 0.0))]))
    cr.fill()
    cr.restore()


def person(cr, cx, cy, k, colour=(1, 1, 1)):
    cr.arc(cx, cy - 5 * k, 5.5 * k, 0, 2 * math.pi)
    cr.set_source_rgb(*colour)
    cr.fill()
    cr.save()
    cr.translate(cx, cy + 10 * k)
    cr.scale(10 * k, 8 * k)
    cr.arc(0, 0, 1, math.pi, 2 * math.pi)
    cr.restore()
    cr.close_path()
    cr.fill()


def icon(name, colour, draw):
    s, cr = gfx.surface(48, 48)
    icon_disc(cr, colour)
    draw(cr)
    icon_gloss(cr)
    gfx.save_png(s, STAGE, name)


def draw_account(cr):
    person(cr, 24, 24, 1.1)


def draw_help(cr):
    gfx.font(cr, 'P052', 30, bold=True)
    gfx.fancy_text(cr, '?', 24, 25, (1, 1, 1), shadow=(0, 0, 0, 0.35), shadow_dx=1)


def draw_tour(cr):
    w = (1, 0.93, 0.6)
    cr.move_to(15, 13)
    cr.line_to(33, 13)
    cr.curve_to(33, 25, 28, 29, 24, 29)
    cr.curve_to(20, 29, 15, 25, 15, 13)
    cr.close_path()
    cr.set_source_rgb(*w)
    cr.fill()
    cr.set_line_width(2)
    for side in (-1, 1):
        cr.arc(24 + side * 10, 17, 4, 0, 2 * math.pi)
        cr.stroke()
    cr.rectangle(22.5, 28, 3, 5)
    cr.rectangle(18, 33, 12, 3)
    cr.fill()


def draw_top(cr):
    gfx.font(cr, 'P052', 19, bold=True)
    gfx.fancy_text(cr, '10', 24, 26, (1, 1, 1), shadow=(0, 0, 0, 0.35), shadow_dx=1)
    cr.set_source_rgb(1, 0.93, 0.6)
    for side in (-1, 1):
        for k in range(4):
            a = math.pi / 2 + side * (0.5 + k * 0.42)
            x, y = 24 + 15 * math.cos(a) * -1, 25 + 15 * math.sin(a)
            cr.save()
            cr.translate(x, y)
            cr.rotate(a)
            cr.scale(3.2, 1.5)
            cr.arc(0, 0, 1, 0, 2 * math.pi)
            cr.restore()
            cr.fill()


def draw_stat(cr):
    cr.set_source_rgb(1, 1, 1)
    for i, hgt in enumerate((9, 15, 11, 20)):
        cr.rectangle(13 + i * 6, 34 - hgt, 4.5, hgt)
    cr.fill()
    cr.move_to(12, 35.5)
    cr.line_to(37, 35.5)
    cr.set_line_width(1.5)
    cr.stroke()


icon('Account48', hexrgb(0x1F56C9), draw_account)
icon('Help48', hexrgb(0x1E8C37), draw_help)
icon('Tour48', hexrgb(0xB8620B), draw_tour)
icon('TopTen48', hexrgb(0xC81E1E), draw_top)
icon('Stat48', hexrgb(0x7A2FB8), draw_stat)
