"""Renders the face families FIRST..LAST of the card libraries: every picture their family codes
own (courts always; spot cards and aces unless the family borrows them), at the normal size
(69 x 94, into ART/<library>/faces/<Name>) and large (146 x 198 wide, 126 x 198 narrow, name +
"B"), and the suit glyphs (20 x 20 and 40 x 40, straight into STAGE/<library>/RCDATA). The faces
are written as the player is to see them; the packer prepares them for the loader's inversion.

usage: make_faces.py ROOT FIRST LAST     (ROOT holds <library>/faces and <library>/stage)"""
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cardlib  # noqa: E402
from cardlib import gfx  # noqa: E402

ROOT, FIRST, LAST = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
FAM = cardlib.families()


def own_ranks(n):
    for code, svgrank in cardlib.RANKS:
        if code in ('2J', '3Q', '4K'):
            yield code, svgrank
        elif code == '5A':
            if n not in cardlib.ACES:
                yield code, svgrank
        elif n not in cardlib.SPOTS:
            yield code, svgrank


def glyphs(n, fam, lib):
    """The glyphs of a family whose code other families' glyph names point at."""
    stage = os.path.join(ROOT, lib, 'stage', 'RCDATA')
    for _stem, _svgsuit, letter in cardlib.SUITS:
        name = cardlib.GLYPHS[letter] + fam['code']
        for size, suffix in ((20, ''), (40, 'B')):
            s, cr = gfx.surface(size, size)
            if n == 26 and letter == 'd':
                # on its own white ground inside a ring of 0xC3C3C3, which the loader floods
                cr.set_antialias(cairo.ANTIALIAS_NONE)
                cr.set_source_rgb(1, 1, 1)
                cr.paint()
                gfx.suit_path(cr, 'd', size / 2, size / 2, size * 0.7)
                cr.set_source_rgb(*gfx.suit_colour('d'))
                cr.fill_preserve()
                cr.set_source_rgb(0xC3 / 255, 0xC3 / 255, 0xC3 / 255)
                cr.set_line_width(2.0 * size / 20)
                cr.stroke()
                img = gfx.to_image(s)
            else:
                gfx.draw_suit(cr, letter, size / 2, size / 2, size * 0.85, gloss=size > 20)
                img = cardlib.apply_look(gfx.to_image(s), _no_frame(fam['look']))
            cardlib.save_png(img, os.path.join(stage, name + suffix))


def _no_frame(look):
    return '+'.join(p for p in look.split('+') if p and not p.startswith(('frame=', 'paper=')))


def main():
    for n in range(FIRST, LAST + 1):
        fam = FAM[n]
        lib = cardlib.LIBRARIES[fam['library']]
        deck = cardlib.Deck(fam['deck'])
        w, h = (146, 198) if cardlib.wide(n) else (126, 198)
        faces = os.path.join(ROOT, lib, 'faces')
        for stem, svgsuit, _ in cardlib.SUITS:
            for code, svgrank in own_ranks(n):
                big = cardlib.apply_look(deck.render(deck.element(svgrank, svgsuit), w, h),
                                         fam['look'])
                name = stem + code + fam['code']
                cardlib.save_png(big, os.path.join(faces, name + 'B'))
                cardlib.save_png(cardlib.normal_from_large(big), os.path.join(faces, name))
        # glyphs under the family's own code unless it shows another family's
        if n not in cardlib.SPOTS and n not in cardlib.GLYPH_CODE:
            glyphs(n, fam, lib)


main()
