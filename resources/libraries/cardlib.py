"""Shared by the library generators: the family table, the SVG decks Debian ships, rendering one
card of a deck into a cell, and the looks that tell families drawn from one deck apart."""
import os
import sys

import cairo
import gi
gi.require_version('Rsvg', '2.0')
from gi.repository import Rsvg  # noqa: E402
import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'pylib'))  # gfx, card_backs
import gfx  # noqa: E402,F401

DECK_ROOTS = {'kde': '/usr/share/carddecks', 'ais': '/usr/share/aisleriot/cards'}

SUITS = [('Ch', 'heart', 'h'), ('Bu', 'diamond', 'd'), ('Kr', 'club', 'c'), ('Pi', 'spade', 's')]
RANKS = [('02', '2'), ('03', '3'), ('04', '4'), ('05', '5'), ('06', '6'), ('07', '7'), ('08', '8'),
         ('09', '9'), ('10', '10'), ('2J', 'jack'), ('3Q', 'queen'), ('4K', 'king'), ('5A', '1')]
GLYPHS = {'h': 'Cher', 'd': 'Bubi', 'c': 'Kres', 's': 'Piki'}
LIBRARIES = {'A': 'QovCards06A', 'B': 'QovCards06B', 'C': 'QovCards06C'}

# Spot cards and aces borrowed from another family (courts always use the family's own code),
# and the suit glyphs (the spot code, but family 11 shows the glyphs of "Mod").
SPOTS = {6: 'Mod', 7: 'Mod', 10: 'Mod', 13: 'Mod', 19: 'Sea', 20: 'Sea', 25: 'Rhi', 27: 'Big'}
ACES = {7: 'Mod', 10: 'Mod', 13: 'Mod', 19: 'Sea', 20: 'Sea'}
GLYPH_CODE = {11: 'Mod'}


def wide(family):
    return family <= 27 or family in (40, 45)


def families():
    """family -> dict(code, library, deck, look)."""
    out = {}
    with open(os.path.join(HERE, 'families.tsv'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            cols = line.rstrip('\n').split('\t') + ['']
            n = int(cols[0])
            out[n] = {'code': cols[1], 'library': cols[2], 'deck': cols[3], 'look': cols[4].strip()}
    return out


def deck_file(spec):
    root, name = spec.split(':', 1)
    base = DECK_ROOTS[root]
    if root == 'ais':
        return os.path.join(base, name + '.svgz')
    folder = os.path.join(base, name)
    for f in sorted(os.listdir(folder)):
        if f.endswith('.svgz') or f.endswith('.svg'):
            return os.path.join(folder, f)
    raise SystemExit(f'no SVG deck in {folder}')


class Deck:
    def __init__(self, spec):
        self.path = deck_file(spec)
        self.handle = Rsvg.Handle.new_from_file(self.path)
        _ok, w, h = self.handle.get_intrinsic_size_in_pixels()
        self.doc = Rsvg.Rectangle()
        self.doc.x, self.doc.y, self.doc.width, self.doc.height = 0, 0, w, h
        self.kde = spec.startswith('kde:')

    def element(self, rank, suit):
        return f'{rank}_{suit}' if self.kde else f'{suit}_{rank}'

    def render(self, element, w, h):
        """One card into w x h (RGBA). The cell is the card's logical box, not its ink, since
        some decks carry hidden drawings outside a card's face."""
        ok, _ink, log = self.handle.get_geometry_for_layer('#' + element, self.doc)
        if not ok:
            raise SystemExit(f'{self.path}: no card {element}')
        s, cr = gfx.surface(w, h)
        if log.width > 0 and log.height > 0:
            cr.scale(w / log.width, h / log.height)
            cr.translate(-log.x, -log.y)
            cr.rectangle(log.x, log.y, log.width, log.height)
            cr.clip()
            self.handle.render_layer(cr, '#' + element, self.doc)
        else:
            # cards kept out of the document's own drawing: the element by itself, placed so
            # that its logical box fills the cell (librsvg fits its ink box to the viewport)
            ok, ink, log = self.handle.get_geometry_for_element('#' + element)
            if not ok or log.width <= 0 or log.height <= 0:
                raise SystemExit(f'{self.path}: card {element} has no size')
            sx, sy = w / log.width, h / log.height
            vp = Rsvg.Rectangle()
            vp.x, vp.y = (ink.x - log.x) * sx, (ink.y - log.y) * sy
            vp.width, vp.height = ink.width * sx, ink.height * sy
            cr.rectangle(0, 0, w, h)
            cr.clip()
            self.handle.render_element(cr, '#' + element, vp)
        return gfx.to_image(s)


def _hue_matrix(deg):
    a = np.radians(deg)
    c, s = np.cos(a), np.sin(a)
    k = 1.0 / 3.0
    sq = np.sqrt(k)
    return np.array([[c + (1 - c) * k, k * (1 - c) - sq * s, k * (1 - c) + sq * s],
                     [k * (1 - c) + sq * s, c + k * (1 - c), k * (1 - c) - sq * s],
                     [k * (1 - c) - sq * s, k * (1 - c) + sq * s, c + k * (1 - c)]])


def _rgb(hexv):
    v = int(hexv, 16)
    return np.array([(v >> 16) & 255, (v >> 8) & 255, v & 255], dtype=np.float64)


def apply_look(img, look):
    """The family's look on an RGBA card picture of any size."""
    if not look:
        return img
    a = np.asarray(img.convert('RGBA')).astype(np.float64)
    rgb, alpha = a[..., :3], a[..., 3:]
    w, h = img.size
    frame = None
    for part in look.split('+'):
        key, _, val = part.partition('=')
        if key == 'hue':
            rgb = rgb @ _hue_matrix(float(val)).T
        elif key == 'sepia':
            m = np.array([[0.393, 0.769, 0.189], [0.349, 0.686, 0.168], [0.272, 0.534, 0.131]])
            rgb = rgb @ m.T
        elif key == 'tint':
            col, _, t = val.partition(':')
            rgb = rgb * (1 - float(t)) + _rgb(col) * float(t)
        elif key == 'paper':
            # near-white paper takes the colour, the drawing keeps its own
            white = np.clip((rgb.min(axis=2, keepdims=True) - 200) / 55.0, 0, 1)
            rgb = rgb * (1 - white) + (_rgb(val) * (rgb / 255.0)) * white
        elif key == 'frame':
            frame = _rgb(val)
        else:
            raise SystemExit(f'unknown look {part}')
    rgb = np.clip(rgb, 0, 255)
    if frame is not None:
        # a border a little inside the card's edge, as thick as 2.5 % of the card's width
        t = max(1, round(w * 0.025))
        m = max(1, round(w * 0.03))
        mask = np.zeros((h, w), dtype=bool)
        mask[m:h - m, m:m + t] = True
        mask[m:h - m, w - m - t:w - m] = True
        mask[m:m + t, m:w - m] = True
        mask[h - m - t:h - m, m:w - m] = True
        rgb[mask & (alpha[..., 0] > 0)] = frame
    out = np.concatenate([rgb, alpha], axis=2).round().astype(np.uint8)
    return Image.fromarray(out, 'RGBA')


def normal_from_large(big):
    """The 69 x 94 picture of the normal size: the inside of a 71 x 96 card on white (the card
    drawer frames it), fully opaque; its corner pixels continue the frame."""
    flat = gfx.flatten(big, (255, 255, 255)).resize((71, 96), Image.LANCZOS)
    flat = flat.crop((1, 1, 70, 95))
    for (x, y) in ((0, 0), (68, 0), (0, 93), (68, 93)):
        flat.putpixel((x, y), (24, 24, 24))
    return flat.convert('RGBA')


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, 'PNG', compress_level=6)
