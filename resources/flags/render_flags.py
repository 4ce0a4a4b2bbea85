"""Renders the country flags: one strip picture per continent list (flag n at x = n x width, the
flags of the country numbers in order, number 0 the neutral flag of an unknown country) and the
ten language flags.

usage: render_flags.py STAGE countries.tsv SVG_FOLDER"""
import os
import sys

import gi
gi.require_version('Rsvg', '2.0')
from gi.repository import Rsvg  # noqa: E402
from PIL import Image  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'pylib'))
import gfx  # noqa: E402

STAGE, TABLE, SVGS = sys.argv[1:4]
LIST_W, LIST_H = 20, 15      # fits a list item of height 18
LANG_W, LANG_H = 24, 18
LANGUAGES = ['Eng', 'Rus', 'Deu', 'Fra', 'Spa', 'Chi', 'Ita', 'Cze', 'Jap', 'Kor']


def flag(code, w, h):
    handle = Rsvg.Handle.new_from_file(os.path.join(SVGS, code + '.svg'))
    s, cr = gfx.surface(w, h)
    vp = Rsvg.Rectangle()
    vp.x, vp.y, vp.width, vp.height = 0, 0, w, h
    handle.render_document(cr, vp)
    # a thin dark rim, so that white flags stand out on a white list
    cr.rectangle(0.5, 0.5, w - 1, h - 1)
    cr.set_source_rgba(0, 0, 0, 0.35)
    cr.set_line_width(1)
    cr.stroke()
    return gfx.to_image(s)


with open(TABLE, encoding='utf-8') as f:
    rows = [line.rstrip('\n').split('\t') for line in f if line.strip() and not line.startswith('#')]
for name, codes in rows:
    codes = codes.split()
    if name == 'FlagO':
        for lang, code in zip(LANGUAGES, codes):
            gfx.save_png(flag(code, LANG_W, LANG_H), STAGE, 'FlagO' + lang)
        continue
    strip = Image.new('RGBA', (LIST_W * len(codes), LIST_H), (0, 0, 0, 0))
    for i, code in enumerate(codes):
        strip.alpha_composite(flag(code, LIST_W, LIST_H), (LIST_W * i, 0))
    gfx.save_png(strip, STAGE, name)
