"""The backs of library B: back families 1..12 (seven pictures, ten for families 8..11) at the
normal size (69 x 94, no suffix), large for wide faces (146 x 198, "B") and for narrow faces
(126 x 198, "U"), and the program's classic backs in the narrow large form ("Ob01MoU" ..).
Pictures come from the backs of the SVG decks, turned through the colour wheel from weekday to
weekday, and from patterns drawn here.

usage: make_backs.py ROOT"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cardlib  # noqa: E402
from cardlib import gfx  # noqa: E402
import card_backs  # noqa: E402

ROOT = sys.argv[1]
STAGE = os.path.join(ROOT, 'QovCards06B', 'stage', 'RCDATA')
STEMS = ['Ob01Mo', 'Ob02Tu', 'Ob03We', 'Ob04Th', 'Ob05Fr', 'Ob06Su', 'Ob07Su', 'Ob08XX', 'Ob09XX',
         'Ob10XX']
WEEK_HUES = [0, 52, 103, 154, 206, 257, 308]
COLOURS = [0x9C1B24, 0x1F4E9A, 0x1E7A36, 0x6A2C91, 0xC2670E, 0x0F7C80, 0x7B1030]

# family: code, and per picture ('deck', deck, look) or ('pattern', name, colour)
def week(deck, extra=''):
    return [('deck', deck, '+'.join(p for p in (f'hue={h}' if h else '', extra) if p))
            for h in WEEK_HUES]


def patterns(name):
    return [('pattern', name, c) for c in COLOURS]


FAMILIES = {
    1: ('Cl1', week('ais:guyenne-classic')),
    2: ('Cl2', week('ais:ancient_french')),
    3: ('Car', week('kde:svg-nicu-ornamental')),
    4: ('Cro', patterns('cross')),
    5: ('Che', patterns('chess')),
    6: ('Dia', patterns('diamond')),
    7: ('Kni', week('kde:svg-jolly-royal')),
    8: ('Ani', [('deck', d, '') for d in (
        'kde:svg-penguins', 'kde:svg-konqi-modern', 'ais:anglo_modern', 'kde:svg-oxygen',
        'kde:svg-oxygen-air', 'kde:svg-oxygen-white', 'ais:tango', 'ais:tango_nuevo',
        'ais:gnomangelo', 'ais:simplistic')]),
    9: ('Flo', [('deck', d, '') for d in (
        'ais:ornamental', 'ais:bellot', 'ais:rheinland', 'ais:berlin', 'ais:lattmann',
        'ais:orell', 'ais:tarocco', 'ais:tigullio', 'kde:svg-tigullio-international',
        'ais:swiss-xvii')]),
    10: ('Pla', [('deck', d, '') for d in (
        'ais:paris', 'kde:svg-gm-paris', 'ais:guyenne-classic', 'kde:svg-dondorf', 'ais:anglo',
        'ais:anglo_poker', 'ais:neoclassical', 'ais:plastic', 'kde:svg-xskat-french',
        'kde:svg-xskat-german')]),
    11: ('Oth', [('deck', d, '') for d in (
        'kde:svg-ancient-egyptians', 'kde:svg-nicu-white', 'kde:svg-tigullio-international',
        'ais:slavic_costumes', 'ais:atlasnye_skat', 'ais:anglo_bitmap', 'ais:gnomangelo_bitmap',
        'ais:neoclassical_4_color', 'ais:anglo_modern_4_color', 'kde:svg-standard')]),
    12: ('Rus', week('ais:atlasnye')),
}


def draw_pattern(cr, name, colour):
    """A back in card units (71 x 96) with a white margin and a patterned panel."""
    col = gfx.hexrgb(colour)
    x0, y0, w, h = card_backs.begin_back(cr)
    cr.set_source_rgb(*col)
    cr.paint()
    light = gfx.lighter(col, 0.55)
    cr.set_source_rgb(*light)
    if name == 'chess':
        step = 61 / 8
        for i in range(8):
            for j in range(12):
                if (i + j) % 2:
                    cr.rectangle(x0 + i * step, y0 + j * step, step, step)
        cr.fill()
    elif name == 'diamond':
        sw, sh = 61 / 6, 86 / 8
        for i in range(7):
            for j in range(9):
                cx, cy = x0 + i * sw, y0 + j * sh
                cr.move_to(cx, cy - sh / 2 + 0.8)
                cr.line_to(cx + sw / 2 - 0.8, cy)
                cr.line_to(cx, cy + sh / 2 - 0.8)
                cr.line_to(cx - sw / 2 + 0.8, cy)
                cr.close_path()
        cr.fill()
    else:  # cross
        step = 10.0
        for j in range(10):
            for i in range(8):
                cx = x0 + 2 + i * step + (step / 2 if j % 2 else 0)
                cy = y0 + 2 + j * step
                cr.rectangle(cx - 1.2, cy - 3.6, 2.4, 7.2)
                cr.rectangle(cx - 3.6, cy - 1.2, 7.2, 2.4)
        cr.fill()
    cr.restore()
    card_backs.gilt_line(cr, 0.9)
    cr.new_sub_path()
    cr.arc(35.5, 48, 9, 0, 2 * math.pi)
    cr.set_source_rgb(*gfx.lighter(col, 0.85))
    cr.fill_preserve()
    cr.set_source_rgb(*gfx.hexrgb(0xC9A13A))
    cr.set_line_width(1.2)
    cr.stroke()


decks = {}


def picture(source, w, h):
    kind, what, how = source
    if kind == 'deck':
        if what not in decks:
            decks[what] = cardlib.Deck(what)
        deck = decks[what]
        return cardlib.apply_look(deck.render('back', w, h), how)
    s, cr = gfx.surface(w, h)
    cr.scale(w / 71.0, h / 96.0)
    if kind == 'pattern':
        draw_pattern(cr, what, how)
    else:
        card_backs.draw_back(cr, what, how)
    return gfx.to_image(s)


for n, (code, pictures) in FAMILIES.items():
    for p, source in enumerate(pictures):
        stem = STEMS[p] + code
        big = picture(source, 146, 198)
        cardlib.save_png(big, os.path.join(STAGE, stem + 'B'))
        cardlib.save_png(cardlib.normal_from_large(big), os.path.join(STAGE, stem))
        cardlib.save_png(picture(source, 126, 198), os.path.join(STAGE, stem + 'U'))
# the classic backs for narrow faces at the large sizes
for name, colour, pattern in card_backs.BACKS:
    cardlib.save_png(picture(('classic', colour, pattern), 126, 198),
                     os.path.join(STAGE, name + 'U'))
