"""Drawing helpers shared by the picture generators: cairo surfaces, shapes, text, and writers
for every picture kind the resource module holds (PNG with alpha, BMP, JPEG, GIF, cursors)."""
import math
import os

import cairo
from PIL import Image, PngImagePlugin

# ---------------------------------------------------------------- surfaces and colours

def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    return s, cairo.Context(s)


def to_image(s):
    """A cairo ARGB32 surface as a straight-alpha PIL RGBA image."""
    s.flush()
    return Image.frombuffer('RGBA', (s.get_width(), s.get_height()), bytes(s.get_data()),
                            'raw', 'BGRa', s.get_stride(), 1).copy()


def hexrgb(v):
    """0xRRGGBB or 'RRGGBB' to a cairo colour triple."""
    if isinstance(v, str):
        v = int(v, 16)
    return ((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, t):
    return mix(c, (1, 1, 1), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)

# ---------------------------------------------------------------- shapes

def rounded_rect(cr, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, col in stops:
        if len(col) == 4:
            g.add_color_stop_rgba(off, *col)
        else:
            g.add_color_stop_rgb(off, *col)
    return g


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for off, col in stops:
        if len(col) == 4:
            g.add_color_stop_rgba(off, *col)
        else:
            g.add_color_stop_rgb(off, *col)
    return g


def suit_path(cr, suit, cx, cy, size):
    """A suit symbol ('h', 'd', 'c', 's') centred at (cx, cy), size = its height."""
    s = size / 2.0
    cr.save()
    cr.translate(cx, cy)
    cr.scale(s, s)
    cr.new_path()
    if suit == 'h':
        cr.move_to(0, 0.95)
        cr.curve_to(-0.35, 0.55, -1.0, 0.1, -0.95, -0.42)
        cr.curve_to(-0.9, -0.95, -0.2, -1.05, 0, -0.55)
        cr.curve_to(0.2, -1.05, 0.9, -0.95, 0.95, -0.42)
        cr.curve_to(1.0, 0.1, 0.35, 0.55, 0, 0.95)
        cr.close_path()
    elif suit == 'd':
        cr.move_to(0, -1)
        cr.curve_to(0.25, -0.6, 0.5, -0.3, 0.75, 0)
        cr.curve_to(0.5, 0.3, 0.25, 0.6, 0, 1)
        cr.curve_to(-0.25, 0.6, -0.5, 0.3, -0.75, 0)
        cr.curve_to(-0.5, -0.3, -0.25, -0.6, 0, -1)
        cr.close_path()
    elif suit == 's':
        cr.move_to(0, -1)
        cr.curve_to(0.3, -0.55, 1.0, -0.25, 0.95, 0.25)
        cr.curve_to(0.9, 0.7, 0.35, 0.75, 0.08, 0.42)
        cr.curve_to(0.12, 0.7, 0.25, 0.88, 0.42, 1.0)
        cr.line_to(-0.42, 1.0)
        cr.curve_to(-0.25, 0.88, -0.12, 0.7, -0.08, 0.42)
        cr.curve_to(-0.35, 0.75, -0.9, 0.7, -0.95, 0.25)
        cr.curve_to(-1.0, -0.25, -0.3, -0.55, 0, -1)
        cr.close_path()
    else:  # club
        for (x, y) in ((0, -0.52), (-0.5, 0.18), (0.5, 0.18)):
            cr.new_sub_path()
            cr.arc(x, y, 0.43, 0, 2 * math.pi)
        cr.new_sub_path()
        cr.move_to(-0.12, 0.0)
        cr.line_to(0.12, 0.0)
        cr.curve_to(0.12, 0.55, 0.25, 0.85, 0.45, 1.0)
        cr.line_to(-0.45, 1.0)
        cr.curve_to(-0.25, 0.85, -0.12, 0.55, -0.12, 0.0)
        cr.close_path()
    cr.restore()


SUIT_RED = (0.80, 0.05, 0.08)
SUIT_BLACK = (0.08, 0.08, 0.10)


def suit_colour(suit):
    return SUIT_RED if suit in 'hd' else SUIT_BLACK


def draw_suit(cr, suit, cx, cy, size, colour=None, gloss=True):
    col = colour or suit_colour(suit)
    suit_path(cr, suit, cx, cy, size)
    if gloss:
        cr.set_source(linear(cx, cy - size / 2, cx, cy + size / 2,
                             [(0, lighter(col, 0.35)), (0.55, col), (1, darker(col, 0.35))]))
    else:
        cr.set_source_rgb(*col)
    cr.fill()

# ---------------------------------------------------------------- text

def font(cr, family, size, bold=False, italic=False):
    cr.select_font_face(family,
                        cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)


def fit_font(cr, family, text, max_w, max_size, bold=False, italic=False):
    size = max_size
    while size > 6:
        font(cr, family, size, bold, italic)
        if cr.text_extents(text).x_advance <= max_w:
            break
        size -= 1
    return size


def text_centre(cr, text, cx, cy):
    """Places the current point so that text is centred on (cx, cy) by its ink box."""
    e = cr.text_extents(text)
    cr.move_to(cx - e.x_bearing - e.width / 2.0, cy - e.y_bearing - e.height / 2.0)


def fancy_text(cr, text, cx, cy, fill, outline=None, outline_w=2.0, shadow=None, shadow_dx=2):
    if shadow is not None:
        cr.save()
        text_centre(cr, text, cx + shadow_dx, cy + shadow_dx)
        cr.text_path(text)
        cr.set_source_rgba(*shadow)
        cr.fill()
        cr.restore()
    text_centre(cr, text, cx, cy)
    cr.text_path(text)
    if outline is not None:
        cr.set_line_width(outline_w)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.set_source_rgb(*outline)
        cr.stroke_preserve()
    cr.set_source(fill) if isinstance(fill, cairo.Pattern) else cr.set_source_rgb(*fill)
    cr.fill()

# ---------------------------------------------------------------- common ornaments

def glossy_plate(cr, x, y, w, h, r, base, border=None, border_w=1.0):
    """A rounded glass plate: gradient body, highlight on the upper half, thin border."""
    rounded_rect(cr, x, y, w, h, r)
    cr.set_source(linear(0, y, 0, y + h, [(0, lighter(base, 0.25)), (0.5, base), (1, darker(base, 0.35))]))
    cr.fill_preserve()
    cr.set_source_rgb(*(border or darker(base, 0.55)))
    cr.set_line_width(border_w)
    cr.stroke()
    inset = max(1.0, h * 0.08)
    rounded_rect(cr, x + inset, y + inset * 0.7, w - 2 * inset, h * 0.45, max(0.5, r - inset))
    cr.set_source(linear(0, y, 0, y + h * 0.5, [(0, (1, 1, 1, 0.55)), (1, (1, 1, 1, 0.08))]))
    cr.fill()


def gold_frame(cr, x, y, w, h, r, width):
    """A gilded frame stroked along a rounded rectangle."""
    rounded_rect(cr, x + width / 2, y + width / 2, w - width, h - width, r)
    cr.set_line_width(width)
    cr.set_source(linear(x, y, x + w * 0.3, y + h, [(0, hexrgb(0xFFF1B0)), (0.35, hexrgb(0xD4A537)),
                                                     (0.65, hexrgb(0x8A6414)), (1, hexrgb(0xE8C766))]))
    cr.stroke()


def add_noise(img, amount=10, seed=1):
    """Adds a fine monochrome grain of +-amount levels to a PIL image (felt and cloth textures)."""
    import numpy as np
    rng = np.random.default_rng(seed)
    a = np.asarray(img.convert('RGBA')).astype(np.int16)
    n = rng.integers(-amount, amount + 1, size=a.shape[:2], dtype=np.int16)
    a[..., :3] += n[..., None]
    out = Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), 'RGBA')
    return out if img.mode == 'RGBA' else out.convert('RGB')

# ---------------------------------------------------------------- writers

def _ensure(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)


def stage_path(stage, kind, name):
    return os.path.join(stage, kind, name)


def save_png(img, stage, name, kind='RCDATA', text=None):
    if isinstance(img, cairo.ImageSurface):
        img = to_image(img)
    path = stage_path(stage, kind, name)
    _ensure(path)
    info = PngImagePlugin.PngInfo()
    for k, v in (text or {}).items():
        info.add_text(k, v)
    img.convert('RGBA').save(path, 'PNG', pnginfo=info, optimize=False, compress_level=9)


def flatten(img, bg):
    if isinstance(img, cairo.ImageSurface):
        img = to_image(img)
    base = Image.new('RGBA', img.size, tuple(int(c * 255) if isinstance(c, float) else c for c in bg) + (255,))
    base.alpha_composite(img.convert('RGBA'))
    return base.convert('RGB')


def save_bmp(img, stage, name, bg=(255, 255, 255)):
    path = stage_path(stage, 'BITMAP', name)
    _ensure(path)
    flatten(img, bg).save(path, 'BMP')


def save_jpeg(img, stage, name, quality=90):
    path = stage_path(stage, 'JPEG', name)
    _ensure(path)
    flatten(img, (0, 0, 0)).save(path, 'JPEG', quality=quality, optimize=True)


def save_gif(frames, stage, name, delay_ms, bg=(0, 0, 0), transparent=False):
    """An animated GIF that loops for ever; every frame shares one palette. Opaque GIFs are
    flattened on bg; transparent ones keep palette entry 255 for pixels below half alpha."""
    import numpy as np
    path = stage_path(stage, 'GIF', name)
    _ensure(path)
    rgba = [(to_image(f) if isinstance(f, cairo.ImageSurface) else f).convert('RGBA') for f in frames]
    rgb = [flatten(f, bg) for f in rgba]
    # One adaptive palette taken from a montage of all frames keeps colours steady between frames.
    w, h = rgb[0].size
    sheet = Image.new('RGB', (w, h * len(rgb)))
    for i, f in enumerate(rgb):
        sheet.paste(f, (0, i * h))
    pal = sheet.quantize(colors=255 if transparent else 256, method=Image.Quantize.MEDIANCUT)
    out = []
    for f, fa in zip(rgb, rgba):
        q = f.quantize(palette=pal, dither=Image.Dither.NONE)
        if transparent:
            idx = np.array(q)
            idx[np.array(fa.getchannel('A')) < 128] = 255
            q2 = Image.fromarray(idx.astype(np.uint8), 'P')
            palette = pal.getpalette()[:765] + list(bg)
            q2.putpalette(palette)
            q = q2
        out.append(q)
    extra = {'transparency': 255, 'disposal': 2} if transparent else {'disposal': 1}
    out[0].save(path, 'GIF', save_all=True, append_images=out[1:], duration=delay_ms, loop=0,
                optimize=False, **extra)
