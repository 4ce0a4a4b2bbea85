"""QovCGraph1: the interface pictures of the purple designs and of the window headers: the purple
table background "BGLilu", the touch effect "GTouch" (30 frames of 100 x 100 side by side), the
concise headers, the titles laid over the ribbons, and each window's purple background (JPEG)
with its title layer (PNG, the same name + "L"). Titles that change with the language carry the
language code of the pictures (Japanese and Korean use English).

usage: make_graphics.py ROOT"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cardlib  # noqa: E402,F401
from cardlib import gfx  # noqa: E402

ROOT = sys.argv[1]
STAGE = os.path.join(ROOT, 'QovCGraph1', 'stage')
CODES = ['Eng', 'Rus', 'Deu', 'Fra', 'Spa', 'Chi', 'Ita', 'Cze']
WORDS = {  # window: title per picture language
    'Opt': ['Options', 'Настройки', 'Optionen', 'Options', 'Opciones', '选项', 'Opzioni', 'Volby'],
    'Speed': ['Speed', 'Скорость', 'Tempo', 'Vitesse', 'Velocidad', '速度', 'Velocità', 'Rychlost'],
    'History': ['History', 'История', 'Verlauf', 'Historique', 'Historial', '历史', 'Storia',
                'Historie'],
    'EndG': ['Game over', 'Конец игры', 'Spielende', 'Fin de partie', 'Fin del juego', '游戏结束',
             'Fine partita', 'Konec hry'],
}
PURPLE = (0.36, 0.12, 0.52)
FONT = 'DejaVu Sans'


def title(w, h, text, size, plate):
    s, cr = gfx.surface(w, h)
    if plate:
        gfx.rounded_rect(cr, 1, 1, w - 2, h - 2, min(12, h / 4))
        cr.set_source(gfx.linear(0, 0, 0, h, [(0, gfx.lighter(PURPLE, 0.35)), (1, gfx.darker(PURPLE, 0.3))]))
        cr.fill_preserve()
        cr.set_source_rgb(*gfx.hexrgb(0xE8C66A))
        cr.set_line_width(2)
        cr.stroke()
    face = 'Noto Sans CJK SC' if any(ord(ch) > 0x2E80 for ch in text) else FONT
    gfx.fit_font(cr, face, text, w - 16, size, bold=True)
    gfx.fancy_text(cr, text, w / 2, h / 2, (1, 1, 1), outline=(0.2, 0.05, 0.3), shadow=(0, 0, 0, 0.5))
    return s


def purple_back(w, h, seed):
    s, cr = gfx.surface(w, h)
    cr.set_source(gfx.radial(w * 0.3, h * 0.25, 0, max(w, h), [(0, gfx.lighter(PURPLE, 0.3)), (1, gfx.darker(PURPLE, 0.45))]))
    cr.paint()
    cr.set_source_rgba(1, 1, 1, 0.06)
    for k in range(0, w + h, 14):
        cr.move_to(k, 0)
        cr.line_to(k - h, h)
    cr.set_line_width(5)
    cr.stroke()
    return gfx.add_noise(gfx.to_image(s), 6, seed)


def save(kind, name, img):
    if kind == 'JPEG':
        gfx.save_jpeg(img, STAGE, name, 90)
    else:
        gfx.save_png(img, STAGE, name)


save('JPEG', 'BGLilu', purple_back(1520, 1000, 1))

# the touch effect: a golden ring that widens and fades
strip = []
s, cr = gfx.surface(3000, 100)
for i in range(30):
    t = (i + 1) / 30
    cx = i * 100 + 50
    for k, (r, a) in enumerate(((6 + 40 * t, 1 - t), (3 + 26 * t, (1 - t) * 0.7))):
        cr.new_sub_path()
        cr.arc(cx, 50, r, 0, 2 * math.pi)
        cr.set_source_rgba(1.0, 0.85 - 0.3 * k, 0.3, max(0.0, a))
        cr.set_line_width(5 - 2 * k)
        cr.stroke()
    for j in range(8):
        a = j * math.pi / 4 + t
        cr.new_sub_path()
        cr.arc(cx + (12 + 34 * t) * math.cos(a), 50 + (12 + 34 * t) * math.sin(a), 2.5 * (1 - t) + 0.5, 0, 2 * math.pi)
        cr.set_source_rgba(1, 1, 1, max(0.0, 1 - t))
        cr.fill()
save('RCDATA', 'GTouch', s)

# concise headers (the library's picture of the grey variant 1)
for name, width, words in (('Options', 300, 'Opt'), ('Speed', 220, 'Speed'),
                           ('History', 590, 'History'), ('EndGame', 380, 'EndG')):
    for i, code in enumerate(CODES):
        save('RCDATA', name + code, title(width, 60, WORDS[words][i], 36, True))
save('RCDATA', 'Pw', title(300, 60, 'WELCOME', 36, True))
save('RCDATA', 'CountInfo', title(300, 60, 'INFO', 36, True))

# titles over the ribbons, purple backgrounds and their title layers
for name, size, words in (('GFormOpt', (280, 90), 'Opt'), ('GFormSpeed', (280, 90), 'Speed'),
                          ('GFormHistory', (590, 100), 'History'), ('GFormEndG', (380, 120), 'EndG')):
    for i, code in enumerate(CODES):
        save('RCDATA', name + code, title(size[0], size[1], WORDS[words][i], 40, False))
for name, text in (('GFormPwL', 'WELCOME'), ('GFormCountL', 'INFO')):
    save('RCDATA', name, title(280, 90, text, 40, False))
for n, (name, text) in enumerate((('GFormOpt', 'Options'), ('GFormSpeed', 'Speed'),
                                  ('GFormPw', 'WELCOME'), ('GFormCount', 'INFO'),
                                  ('GFormHistory', 'History'), ('GFormEndG', 'Game over'))):
    save('JPEG', name, purple_back(620, 480, n + 2))
    if name not in ('GFormPw', 'GFormCount'):  # those two share the ribbon's title layer
        save('RCDATA', name + 'L', title(400, 80, text, 44, False))
