"""Renders the classic card family from one SVG deck: the 52 faces at 69 x 94 (bitmaps, the
inside of a 71 x 96 card whose one-pixel edge the card drawer frames) and 146 x 198 (PNG with
alpha), the four suit glyphs, the seven weekday backs, and the menu pictures built from cards.

usage: render_cards.py STAGE DECK.svgz"""
import math
import os
import sys

import cairo
import gi
gi.require_version('Rsvg', '2.0')
from gi.repository import Rsvg  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'pylib'))
import gfx  # noqa: E402
from PIL import Image  # noqa: E402

STAGE, DECK = sys.argv[1], sys.argv[2]
deck = Rsvg.Handle.new_from_file(DECK)

SUITS = [('Ch', 'heart', 'h'), ('Bu', 'diamond', 'd'), ('Kr', 'club', 'c'), ('Pi', 'spade', 's')]
RANKS = [('02', '2'), ('03', '3'), ('04', '4'), ('05', '5'), ('06', '6'), ('07', '7'), ('08', '8'),
         ('09', '9'), ('10', '10'), ('2J', 'jack'), ('3Q', 'queen'), ('4K', 'king'), ('5A', '1')]
GLYPHS = {'h': 'Cher', 'd': 'Bubi', 'c': 'Kres', 's': 'Piki'}


ok_, DOC_W, DOC_H = deck.get_intrinsic_size_in_pixels()
DOC = Rsvg.Rectangle()
DOC.x, DOC.y, DOC.width, DOC.height = 0, 0, DOC_W, DOC_H


def render(element, w, h):
    """Renders one card of the deck into w x h. The card's cell is taken from its logical box,
    not its ink, since some cards carry hidden drawings outside their face."""
    ok, _ink, log = deck.get_geometry_for_layer('#' + element, DOC)
    if not ok:
        raise SystemExit(f'{DECK}: no card {element}')
    cw, ch = round(log.width + 1), round(log.height + 1)
    s, cr = gfx.surface(w, h)
    cr.scale(w / cw, h / ch)
    cr.translate(-(log.x - 0.5), -(log.y - 0.5))
    cr.rectangle(log.x - 0.5, log.y - 0.5, cw, ch)
    cr.clip()
    deck.render_layer(cr, '#' + element, DOC)
    return gfx.to_image(s)


def small_from_card(img71):
    """The 69 x 94 inside of a 71 x 96 card on white; its corner pixels continue the frame."""
    flat = gfx.flatten(img71, (255, 255, 255)).crop((1, 1, 70, 95))
    for (x, y) in ((0, 0), (68, 0), (0, 93), (68, 93)):
        flat.putpixel((x, y), (24, 24, 24))
    return flat


faces = {}
for stem, svgsuit, _ in SUITS:
    for code, svgrank in RANKS:
        el = f'{svgrank}_{svgsuit}'
        big = render(el, 146, 198)
        gfx.save_png(big, STAGE, stem + code + 'B')
        small = small_from_card(render(el, 71, 96))
        p = gfx.stage_path(STAGE, 'BITMAP', stem + code)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        small.save(p, 'BMP')
        faces[stem + code] = big

# ---------------------------------------------------------------- suit glyphs

for stem, svgsuit, letter in SUITS:
    name = GLYPHS[letter]
    s, cr = gfx.surface(20, 20)
    gfx.draw_suit(cr, letter, 10, 10, 17, gloss=False)
    gfx.save_bmp(s, STAGE, name, bg=(0xC0, 0xC0, 0xC0))
    s, cr = gfx.surface(40, 40)
    gfx.draw_suit(cr, letter, 20, 20, 34)
    gfx.save_png(s, STAGE, name + 'B')

# ---------------------------------------------------------------- backs, one per weekday

from card_backs import BACKS, draw_back  # noqa: E402

for name, colour, pattern in BACKS:
    s, cr = gfx.surface(146, 198)
    cr.scale(146 / 71.0, 198 / 96.0)
    draw_back(cr, colour, pattern)
    gfx.save_png(s, STAGE, name + 'B')
    s, cr = gfx.surface(71, 96)
    draw_back(cr, colour, pattern)
    small = small_from_card(gfx.to_image(s))
    p = gfx.stage_path(STAGE, 'BITMAP', name)
    small.save(p, 'BMP')

# ---------------------------------------------------------------- title screen suits (ImageList1)

strip = Image.new('RGBA', (240, 70), (0xC0, 0xC0, 0xC0, 255))
for i, letter in enumerate('hdcs'):
    s, cr = gfx.surface(60, 70)
    cr.set_source_rgba(0, 0, 0, 0.25)
    gfx.suit_path(cr, letter, 32, 37, 56)
    cr.fill()
    gfx.draw_suit(cr, letter, 30, 35, 56)
    gfx.suit_path(cr, letter, 30, 35, 56)
    cr.set_source_rgba(1, 1, 1, 0.9)
    cr.set_line_width(1.5)
    cr.stroke()
    strip.alpha_composite(gfx.to_image(s), (60 * i, 0))
p = gfx.stage_path(STAGE, 'BITMAP', 'ImageList1')
strip.convert('RGB').save(p, 'BMP')

# ---------------------------------------------------------------- animated menu pictures

def panel_background(cr, w=160, h=200):
    cr.set_source(gfx.radial(w / 2, h / 2, 5, 130, [(0, (0.10, 0.38, 0.18)), (1, (0.02, 0.16, 0.07))]))
    cr.paint()
    cr.save()  # later drawing stays inside the frame
    gfx.rounded_rect(cr, 6, 6, w - 12, h - 12, 6)
    cr.clip()


def panel_frame(cr, w=160, h=200):
    cr.restore()
    gfx.gold_frame(cr, 0, 0, w, h, 10, 5)
    gfx.rounded_rect(cr, 6.5, 6.5, w - 13, h - 13, 6)
    cr.set_source_rgba(0, 0, 0, 0.5)
    cr.set_line_width(1)
    cr.stroke()


def card_at(cr, img, cx, cy, angle, scale):
    """Draws a large card picture centred at (cx, cy), turned by angle, scaled."""
    data = img.convert('RGBA').tobytes('raw', 'BGRa')
    src = cairo.ImageSurface.create_for_data(bytearray(data), cairo.FORMAT_ARGB32, img.width, img.height)
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(angle)
    cr.scale(scale, scale)
    # soft shadow
    gfx.rounded_rect(cr, -img.width / 2 + 4, -img.height / 2 + 5, img.width, img.height, 10)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()
    cr.set_source_surface(src, -img.width / 2, -img.height / 2)
    cr.get_source().set_filter(cairo.FILTER_BEST)
    cr.paint()
    cr.restore()


# GifMenu1: the four aces fan out and close again.
aces = [faces[k] for k in ('Pi5A', 'Ch5A', 'Kr5A', 'Bu5A')]
frames = []
N = 24
for f in range(N):
    t = 0.5 - 0.5 * math.cos(2 * math.pi * f / N)
    s, cr = gfx.surface(160, 200)
    panel_background(cr)
    for i, img in enumerate(aces):
        a = (i - 1.5) * 0.20 * t
        cr.save()
        cr.translate(78, 176)
        cr.rotate(a)
        card_at(cr, img, 0, -72, 0, 0.54)
        cr.restore()
    panel_frame(cr)
    frames.append(gfx.to_image(s))
gfx.save_gif(frames, STAGE, 'GifMenu1', 90)
gfx.save_png(frames[N // 2], STAGE, 'PngMenu1')

# GifMenu2: a card turns over again and again, showing the four kings in turn.
back = Image.open(gfx.stage_path(STAGE, 'RCDATA', 'Ob07SuB'))
kings = [faces[k] for k in ('Ch4K', 'Pi4K', 'Bu4K', 'Kr4K')]
frames = []
per = 12
for k, king in enumerate(kings):
    for f in range(per):
        ph = f / per  # 0..1: back -> face -> stays
        s, cr = gfx.surface(160, 200)
        panel_background(cr)
        if ph < 0.5:
            sx = abs(math.cos(ph * 2 * math.pi))
            img = back if ph < 0.25 else king
        else:
            sx, img = 1.0, king
        cr.save()
        cr.translate(80, 100)
        cr.scale(max(sx, 0.02), 1)
        card_at(cr, img, 0, 0, 0, 0.78)
        cr.restore()
        panel_frame(cr)
        frames.append(gfx.to_image(s))
gfx.save_gif(frames, STAGE, 'GifMenu2', 110)
gfx.save_png(frames[per - 1], STAGE, 'PngMenu2')
