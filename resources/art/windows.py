"""Pictures of the auxiliary windows: header caps and ribbons, end-of-game animations, medal and
places, lamps, stars, faces, the personal-page icons, platform marks, the tournament lamp and the
animated list buttons of the world top ten.

usage: windows.py STAGE"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'pylib'))
import gfx  # noqa: E402
from gfx import hexrgb, lighter, darker  # noqa: E402

STAGE = sys.argv[1]
GOLD = [(0, hexrgb(0xFFF1B0)), (0.35, hexrgb(0xD4A537)), (0.7, hexrgb(0x8A6414)), (1, hexrgb(0xE8C766))]
SILVER = [(0, hexrgb(0xFFFFFF)), (0.4, hexrgb(0xC8CCD2)), (0.75, hexrgb(0x7D838C)), (1, hexrgb(0xE4E7EB))]
BRONZE = [(0, hexrgb(0xFFD2A8)), (0.4, hexrgb(0xC27A3A)), (0.75, hexrgb(0x7A4418)), (1, hexrgb(0xE0A060))]
BURGUNDY = hexrgb(0x7E0E16)

# ---------------------------------------------------------------- header caps

for w in (150, 280, 300, 430, 550, 610):
    s, cr = gfx.surface(w, 64)
    gfx.rounded_rect(cr, 0, 0, w, 64, 12)
    cr.set_source(gfx.linear(0, 0, w * 0.3, 64, GOLD))
    cr.fill()
    gfx.rounded_rect(cr, 3, 3, w - 6, 58, 9)
    cr.set_source(gfx.linear(0, 3, 0, 61, [(0, lighter(BURGUNDY, 0.25)), (0.5, BURGUNDY), (1, darker(BURGUNDY, 0.5))]))
    cr.fill()
    gfx.rounded_rect(cr, 7, 7, w - 14, 50, 6)
    cr.set_source_rgba(1, 0.85, 0.45, 0.55)
    cr.set_line_width(1)
    cr.stroke()
    gfx.rounded_rect(cr, 4, 4, w - 8, 26, 8)
    cr.set_source(gfx.linear(0, 4, 0, 30, [(0, (1, 1, 1, 0.22)), (1, (1, 1, 1, 0.0))]))
    cr.fill()
    if w >= 280:  # suit corners
        for x, su in ((20, 's'), (w - 20, 'h')):
            gfx.draw_suit(cr, su, x, 32, 16, colour=hexrgb(0xE8C766))
    gfx.save_png(s, STAGE, f'GCap{w}')

# ---------------------------------------------------------------- red ribbons


def ribbon(w, h):
    s, cr = gfx.surface(w, h)
    band_h = h * 0.46
    top = h * 0.30
    tail = min(w * 0.16, h * 0.8)
    red = hexrgb(0xC8141C)
    # the two tails behind, lower than the band
    for side in (-1, 1):
        x_out = 0 if side < 0 else w
        x_in = x_out - side * (tail + w * 0.05)
        y0 = top + band_h * 0.35
        cr.move_to(x_out, y0)
        cr.line_to(x_in, y0)
        cr.line_to(x_in, y0 + band_h)
        cr.line_to(x_out, y0 + band_h)
        cr.line_to(x_out + side * -tail * 0.35, y0 + band_h / 2)
        cr.close_path()
        cr.set_source(gfx.linear(0, y0, 0, y0 + band_h, [(0, darker(red, 0.2)), (1, darker(red, 0.55))]))
        cr.fill()
        # the fold
        xf = x_out - side * (tail + w * 0.05)
        cr.move_to(xf, y0)
        cr.line_to(xf + side * w * 0.05, top + band_h)
        cr.line_to(xf, y0 + band_h)
        cr.close_path()
        cr.set_source_rgb(*darker(red, 0.7))
        cr.fill()
    # the band, slightly arched
    x0, x1 = tail, w - tail
    arch = h * 0.10
    cr.move_to(x0, top + arch)
    cr.curve_to(x0 + (x1 - x0) / 3, top - arch * 0.3, x0 + 2 * (x1 - x0) / 3, top - arch * 0.3, x1, top + arch)
    cr.line_to(x1, top + arch + band_h)
    cr.curve_to(x0 + 2 * (x1 - x0) / 3, top + band_h - arch * 0.3, x0 + (x1 - x0) / 3, top + band_h - arch * 0.3,
                x0, top + arch + band_h)
    cr.close_path()
    cr.set_source(gfx.linear(0, top, 0, top + band_h + arch, [(0, lighter(red, 0.3)), (0.45, red), (1, darker(red, 0.4))]))
    cr.fill_preserve()
    cr.set_source_rgb(*darker(red, 0.6))
    cr.set_line_width(1.2)
    cr.stroke()
    # gold stitching along both edges
    cr.set_dash([4, 3])
    cr.set_line_width(1)
    cr.set_source_rgba(1, 0.86, 0.45, 0.9)
    for off in (4, band_h - 4):
        cr.move_to(x0 + 4, top + arch + off)
        cr.curve_to(x0 + (x1 - x0) / 3, top - arch * 0.3 + off, x0 + 2 * (x1 - x0) / 3, top - arch * 0.3 + off,
                    x1 - 4, top + arch + off)
        cr.stroke()
    cr.set_dash([])
    return s


for w, h in ((200, 100), (280, 90), (300, 100), (360, 100), (380, 120), (590, 116)):
    gfx.save_png(ribbon(w, h), STAGE, f'GLenta{w}x{h:03d}')

# ---------------------------------------------------------------- stars, medal and places


def star_path(cr, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    cr.new_path()
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = rot + k * math.pi / points
        (cr.move_to if k == 0 else cr.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    cr.close_path()


def shiny_star(cr, cx, cy, r, colour, spin=0.0):
    star_path(cr, cx, cy, r, r * 0.45, rot=-math.pi / 2 + spin)
    cr.set_source(gfx.radial(cx - r * 0.2, cy - r * 0.3, 0, r * 1.2, [(0, lighter(colour, 0.6)), (0.6, colour), (1, darker(colour, 0.45))]))
    cr.fill_preserve()
    cr.set_source_rgb(*darker(colour, 0.6))
    cr.set_line_width(max(1, r / 12))
    cr.stroke()


def medal(cr, cx, cy, r, metal, number=None):
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.set_source(gfx.linear(cx - r, cy - r, cx + r, cy + r, metal))
    cr.fill()
    cr.arc(cx, cy, r * 0.78, 0, 2 * math.pi)
    cr.set_source(gfx.linear(cx + r, cy - r, cx - r, cy + r, metal))
    cr.fill()
    if number is not None:
        gfx.fit_font(cr, 'P052', number, r * 1.3, int(r * 1.2), bold=True)
        gfx.fancy_text(cr, number, cx, cy + 0.5, hexrgb(0x5A3A05) if metal is GOLD else (0.2, 0.2, 0.25),
                       shadow=(1, 1, 1, 0.6), shadow_dx=1)


s, cr = gfx.surface(64, 80)
for x, col in ((22, hexrgb(0x1F56C9)), (42, hexrgb(0xC81E1E))):  # the ribbon
    cr.move_to(x - 9, 0)
    cr.line_to(x + 9, 0)
    cr.line_to(x + (12 if x < 32 else -4), 40)
    cr.line_to(x - (4 if x < 32 else -12), 40)
    cr.close_path()
    cr.set_source(gfx.linear(x - 9, 0, x + 9, 0, [(0, darker(col, 0.3)), (0.5, lighter(col, 0.2)), (1, darker(col, 0.3))]))
    cr.fill()
medal(cr, 32, 52, 26, GOLD)
shiny_star(cr, 32, 53, 15, hexrgb(0xFFD23A))
gfx.save_png(s, STAGE, 'GMedal')

for place in range(1, 11):
    metal = GOLD if place == 1 else SILVER if place == 2 else BRONZE if place == 3 else None
    s, cr = gfx.surface(48, 48)
    if metal is None:
        cr.arc(24, 24, 22, 0, 2 * math.pi)
        cr.set_source(gfx.linear(0, 0, 48, 48, GOLD))
        cr.fill()
        cr.arc(24, 24, 18.5, 0, 2 * math.pi)
        cr.set_source(gfx.radial(24, 18, 2, 22, [(0, hexrgb(0x4F86F0)), (1, hexrgb(0x0F2F78))]))
        cr.fill()
        gfx.fit_font(cr, 'P052', str(place), 28, 24, bold=True)
        gfx.fancy_text(cr, str(place), 24, 24.5, (1, 1, 1), shadow=(0, 0, 0, 0.5), shadow_dx=1)
    else:
        medal(cr, 24, 24, 22, metal, str(place))
    gfx.save_png(s, STAGE, f'GPlace{place:02d}')

# ---------------------------------------------------------------- end-of-game animations


def sparkle(cr, x, y, r, alpha):
    if r < 0.5:
        return
    cr.save()
    cr.translate(x, y)
    for a in (0, math.pi / 2):
        cr.save()
        cr.rotate(a)
        cr.scale(r, r * 0.18)
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
    cr.set_source_rgba(1, 1, 0.85, alpha)
    cr.fill()
    cr.restore()


def trophy(cr, cx, top, scale):
    cr.save()
    cr.translate(cx, top)
    cr.scale(scale, scale)
    g = gfx.linear(-30, 0, 30, 0, [(0, hexrgb(0x8A6414)), (0.35, hexrgb(0xFFF1B0)), (0.6, hexrgb(0xD4A537)), (1, hexrgb(0x7A560F))])
    cr.set_line_width(6)
    for side in (-1, 1):
        cr.arc(side * 30, 20, 12, 0, 2 * math.pi)
        cr.set_source(g)
        cr.stroke()
    cr.move_to(-32, 0)
    cr.line_to(32, 0)
    cr.curve_to(32, 40, 14, 52, 0, 52)
    cr.curve_to(-14, 52, -32, 40, -32, 0)
    cr.close_path()
    cr.set_source(g)
    cr.fill()
    cr.rectangle(-5, 50, 10, 16)
    cr.fill()
    gfx.rounded_rect(cr, -22, 64, 44, 10, 3)
    cr.fill()
    gfx.rounded_rect(cr, -28, 73, 56, 12, 3)
    cr.set_source_rgb(*hexrgb(0x4A2A0A))
    cr.fill()
    shiny_star(cr, 0, 22, 13, hexrgb(0xFFE680))
    cr.restore()


N = 16
frames = []
for f in range(N):
    t = f / N
    s, cr = gfx.surface(150, 150)
    for k in range(12):  # turning rays
        a = k * math.pi / 6 + t * math.pi / 6
        cr.move_to(75, 70)
        cr.arc(75, 70, 75, a - 0.12, a + 0.12)
        cr.close_path()
    cr.set_source(gfx.radial(75, 70, 10, 75, [(0, (1, 0.95, 0.6, 0.85)), (1, (1, 0.85, 0.3, 0.0))]))
    cr.fill()
    trophy(cr, 75, 28 - 3 * math.sin(2 * math.pi * t), 1.0)
    for k in range(5):
        ph = (t + k / 5) % 1
        ang = k * 1.3
        sparkle(cr, 75 + 55 * math.cos(ang), 70 + 50 * math.sin(ang), 10 * math.sin(math.pi * ph), math.sin(math.pi * ph))
    frames.append(s)
gfx.save_gif(frames, STAGE, 'GEndBest', 80, bg=(212, 208, 200), transparent=True)

frames = []
for f in range(N):
    t = f / N
    s, cr = gfx.surface(150, 150)
    bounce = abs(math.sin(2 * math.pi * t)) * 14
    spin = 0.25 * math.sin(2 * math.pi * t)
    cr.save()
    cr.translate(75, 125)
    cr.scale(1 - bounce / 60, 0.25)
    cr.arc(0, 0, 40, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(0, 0, 0, 0.25)
    cr.fill()
    shiny_star(cr, 75, 70 - bounce, 52, hexrgb(0xFFC21A), spin)
    for k in range(3):
        ph = (t * 2 + k / 3) % 1
        sparkle(cr, 40 + 35 * k, 22 + 10 * (k % 2), 9 * math.sin(math.pi * ph), math.sin(math.pi * ph))
    frames.append(s)
gfx.save_gif(frames, STAGE, 'GEndGood', 80, bg=(212, 208, 200), transparent=True)

frames = []
for f in range(N):
    t = f / N
    s, cr = gfx.surface(150, 150)
    cr.set_source_rgba(0.35, 0.55, 0.95, 0.9)  # rain
    cr.set_line_width(2.2)
    cr.set_line_cap(1)
    for k in range(9):
        x = 35 + k * 10
        y = 70 + ((t + k * 0.37) % 1) * 70
        cr.move_to(x, y)
        cr.line_to(x - 3, y + 9)
        cr.stroke()
    drift = 3 * math.sin(2 * math.pi * t)
    for (x, y, r) in ((55, 55, 22), (80, 45, 28), (105, 58, 20), (75, 64, 24)):
        cr.new_sub_path()
        cr.arc(x + drift, y, r, 0, 2 * math.pi)
    cr.set_source(gfx.linear(0, 20, 0, 90, [(0, hexrgb(0xB8BEC8)), (1, hexrgb(0x5E6570))]))
    cr.fill()
    frames.append(s)
gfx.save_gif(frames, STAGE, 'GEndBads', 90, bg=(212, 208, 200), transparent=True)

# ---------------------------------------------------------------- lamps and animated stars


def lamp(colour, size=24):
    s, cr = gfx.surface(size, size)
    k = size / 24.0
    cr.scale(k, k)
    cr.arc(12, 12, 11, 0, 2 * math.pi)
    cr.set_source(gfx.linear(0, 0, 24, 24, SILVER))
    cr.fill()
    cr.arc(12, 12, 8.6, 0, 2 * math.pi)
    cr.set_source(gfx.radial(12, 12, 0, 9, [(0, lighter(colour, 0.45)), (0.7, colour), (1, darker(colour, 0.5))]))
    cr.fill()
    cr.save()
    cr.translate(11, 8.5)
    cr.scale(5, 3)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(1, 1, 1, 0.65)
    cr.fill()
    return s


LAMP = {'R': hexrgb(0xE0161C), 'Y': hexrgb(0xF2C200), 'G': hexrgb(0x22B33A)}
for k, c in LAMP.items():
    gfx.save_png(lamp(c), STAGE, f'Lamp{k}24')
    frames = []
    for f in range(12):
        t = f / 12
        s, cr = gfx.surface(32, 32)
        pulse = 1 + 0.10 * math.sin(2 * math.pi * t)
        cr.arc(16, 16, 15, 0, 2 * math.pi)
        cr.set_source(gfx.radial(16, 16, 0, 15, [(0, (*lighter(c, 0.5), 0.55 * pulse - 0.05)), (1, (*c, 0.0))]))
        cr.fill()
        shiny_star(cr, 16, 17, 12.5 * pulse, c, 2 * math.pi * t / 5)
        frames.append(s)
    gfx.save_gif(frames, STAGE, f'Star{k}0', 90, bg=(212, 208, 200), transparent=True)

gfx.save_png(lamp(hexrgb(0x22B33A)), STAGE, 'GTourOn')
gfx.save_png(lamp(hexrgb(0x8A8F96)), STAGE, 'GTourOff')

# ---------------------------------------------------------------- faces and default photos


def face(cr, cx, cy, r, woman):
    hair = hexrgb(0x8A4B1C) if woman else hexrgb(0x3B2A1E)
    if woman:
        cr.arc(cx, cy + r * 0.1, r * 1.08, math.pi, 2 * math.pi)
        cr.line_to(cx + r * 1.08, cy + r * 1.0)
        cr.line_to(cx - r * 1.08, cy + r * 1.0)
        cr.close_path()
        cr.set_source_rgb(*hair)
        cr.fill()
    cr.arc(cx, cy, r * 0.86, 0, 2 * math.pi)
    cr.set_source(gfx.radial(cx - r * 0.2, cy - r * 0.3, 0, r, [(0, hexrgb(0xFFE3C8)), (1, hexrgb(0xE8B088))]))
    cr.fill()
    if not woman:
        cr.arc(cx, cy - r * 0.05, r * 0.9, math.pi * 1.05, math.pi * 1.95)
        cr.close_path()
        cr.set_source_rgb(*hair)
        cr.fill()
    else:
        cr.arc(cx, cy - r * 0.1, r * 0.9, math.pi * 1.1, math.pi * 1.9)
        cr.close_path()
        cr.set_source_rgb(*hair)
        cr.fill()
    cr.set_source_rgb(0.15, 0.1, 0.1)
    for side in (-1, 1):
        cr.arc(cx + side * r * 0.3, cy + r * 0.05, max(0.7, r * 0.09), 0, 2 * math.pi)
        cr.fill()
    cr.arc(cx, cy + r * 0.3, r * 0.3, 0.2 * math.pi, 0.8 * math.pi)
    cr.set_line_width(max(0.8, r * 0.08))
    cr.set_source_rgb(*(hexrgb(0xC0303A) if woman else hexrgb(0x7A3A2A)))
    cr.stroke()


for name, woman, ring in (('FaceMan16', False, hexrgb(0x1F56C9)), ('FaceWoman16', True, hexrgb(0xD0407A))):
    s, cr = gfx.surface(16, 16)
    cr.arc(8, 8, 7.6, 0, 2 * math.pi)
    cr.set_source_rgb(*ring)
    cr.fill()
    face(cr, 8, 8.3, 6.2, woman)
    gfx.save_png(s, STAGE, name)

for name, woman, back in (('GAcNoM', False, hexrgb(0x5B7FB8)), ('GAcNoF', True, hexrgb(0xC2708E))):
    s, cr = gfx.surface(200, 250)
    cr.set_source(gfx.linear(0, 0, 0, 250, [(0, lighter(back, 0.35)), (1, darker(back, 0.25))]))
    cr.paint()
    cr.save()  # shoulders
    cr.translate(100, 250)
    cr.scale(82, 70)
    cr.arc(0, 0, 1, math.pi, 2 * math.pi)
    cr.restore()
    cr.set_source_rgb(*(hexrgb(0x2B3A55) if not woman else hexrgb(0x7A2448)))
    cr.fill()
    cr.rectangle(88, 150, 24, 40)
    cr.set_source_rgb(*hexrgb(0xE8B088))
    cr.fill()
    face(cr, 100, 115, 56, woman)
    gfx.save_png(s, STAGE, name)

s, cr = gfx.surface(216, 266)
cr.rectangle(0, 0, 216, 266)
cr.rectangle(8, 8, 200, 250)
cr.set_fill_rule(1)  # even-odd: the inside stays transparent for the photo
cr.set_source(gfx.linear(0, 0, 216, 266, GOLD))
cr.fill()
cr.set_fill_rule(0)
cr.rectangle(3.5, 3.5, 209, 259)
cr.set_source_rgba(0.4, 0.28, 0.05, 0.8)
cr.set_line_width(1)
cr.stroke()
cr.rectangle(7.5, 7.5, 201, 251)
cr.stroke()
gfx.save_png(s, STAGE, 'GAcFrame')

# ---------------------------------------------------------------- personal-page icons


def badge(name, colour, draw, round_=True):
    s, cr = gfx.surface(24, 24)
    if round_:
        cr.arc(12, 12, 11.5, 0, 2 * math.pi)
    else:
        gfx.rounded_rect(cr, 0.5, 0.5, 23, 23, 5)
    cr.set_source(gfx.linear(0, 0, 0, 24, [(0, lighter(colour, 0.25)), (1, darker(colour, 0.25))]))
    cr.fill()
    cr.set_source_rgb(1, 1, 1)
    draw(cr)
    gfx.save_png(s, STAGE, name)


def letters(text, size=13, family='DejaVu Sans'):
    def draw(cr):
        gfx.fit_font(cr, family, text, 19, size, bold=True)
        gfx.text_centre(cr, text, 12, 12.3)
        cr.show_text(text)
    return draw


def draw_person(cr):
    cr.arc(12, 9, 4, 0, 2 * math.pi)
    cr.fill()
    cr.save()
    cr.translate(12, 20)
    cr.scale(7, 6)
    cr.arc(0, 0, 1, math.pi, 2 * math.pi)
    cr.restore()
    cr.fill()


def draw_phone(cr):
    gfx.rounded_rect(cr, 8, 4, 8, 16, 1.6)
    cr.fill()
    cr.set_source_rgb(*hexrgb(0x2E7D32))
    cr.rectangle(9.3, 6, 5.4, 10)
    cr.fill()


def draw_mail(cr):
    cr.rectangle(5, 7.5, 14, 10)
    cr.fill()
    cr.set_source_rgb(*hexrgb(0xB8620B))
    cr.set_line_width(1.2)
    cr.move_to(5, 7.5)
    cr.line_to(12, 13)
    cr.line_to(19, 7.5)
    cr.stroke()


def draw_globe(cr):
    cr.set_line_width(1.3)
    cr.arc(12, 12, 7, 0, 2 * math.pi)
    cr.stroke()
    cr.save()
    cr.translate(12, 12)
    cr.scale(3, 7)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.stroke()
    cr.move_to(5, 12)
    cr.line_to(19, 12)
    cr.stroke()


def draw_plane(cr):
    cr.move_to(5, 12)
    cr.line_to(19, 6)
    cr.line_to(16, 18)
    cr.line_to(12, 14)
    cr.close_path()
    cr.fill()


def draw_camera(cr):
    cr.set_line_width(1.6)
    gfx.rounded_rect(cr, 6, 6, 12, 12, 3.5)
    cr.stroke()
    cr.arc(12, 12, 3, 0, 2 * math.pi)
    cr.stroke()
    cr.arc(15.6, 8.4, 0.9, 0, 2 * math.pi)
    cr.fill()


def draw_play(cr):
    cr.move_to(9.5, 7.5)
    cr.line_to(17, 12)
    cr.line_to(9.5, 16.5)
    cr.close_path()
    cr.fill()


def draw_bird(cr):
    cr.move_to(5, 16)
    cr.curve_to(9, 17, 14, 15, 16, 10)
    cr.line_to(19, 7.5)
    cr.line_to(16.5, 8)
    cr.curve_to(14, 5.5, 10.5, 7, 11, 10.5)
    cr.curve_to(8.5, 10.5, 6.5, 9, 5.5, 7.5)
    cr.curve_to(5, 10, 6.5, 12, 8, 12.5)
    cr.curve_to(7, 13, 6, 13, 5.5, 12.8)
    cr.curve_to(6, 14.5, 7.5, 15, 8.5, 15)
    cr.close_path()
    cr.fill()


BLUE = hexrgb(0x1F56C9)
badge('GAcName1', BLUE, draw_person)
badge('GAcName2', hexrgb(0x3A6EA5), draw_person)
badge('GAcAbout', hexrgb(0x1E8C37), letters('i', 15, 'P052'))
badge('GAcTelephone', hexrgb(0x2E7D32), draw_phone)
badge('GAcEMail', hexrgb(0xB8620B), draw_mail)
badge('GAcWebSite', hexrgb(0x0E6E73), draw_globe)
badge('GAcSkype', hexrgb(0x00A2E8), letters('S', 14))
badge('GAcOK', hexrgb(0xEE8208), letters('OK', 11))
badge('GAcVK', hexrgb(0x4A76A8), letters('VK', 11), round_=False)
badge('GAcTelegram', hexrgb(0x2AA3DF), draw_plane)
badge('GAcFaceBook', hexrgb(0x3B5998), letters('f', 16), round_=False)
badge('GAcTwitter', hexrgb(0x1DA1F2), draw_bird)
badge('GAcInstagramm', hexrgb(0xC13584), draw_camera, round_=False)
badge('GAcYouTube', hexrgb(0xE62117), draw_play, round_=False)

# ---------------------------------------------------------------- platform marks


def platform(name, colour, draw):
    s, cr = gfx.surface(48, 48)
    gfx.rounded_rect(cr, 1, 1, 46, 46, 9)
    cr.set_source(gfx.linear(0, 0, 0, 48, [(0, lighter(colour, 0.3)), (1, darker(colour, 0.35))]))
    cr.fill()
    gfx.rounded_rect(cr, 3, 3, 42, 20, 7)
    cr.set_source(gfx.linear(0, 3, 0, 23, [(0, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0.0))]))
    cr.fill()
    cr.set_source_rgb(1, 1, 1)
    draw(cr)
    gfx.save_png(s, STAGE, name)


def draw_desktop(cr):
    gfx.rounded_rect(cr, 9, 11, 30, 21, 2)
    cr.fill()
    cr.set_source_rgb(*hexrgb(0x0F4FA8))
    cr.rectangle(11.5, 13.5, 25, 16)
    cr.fill()
    cr.set_source_rgb(1, 1, 1)
    cr.rectangle(21, 32, 6, 4)
    cr.rectangle(15, 36, 18, 2.5)
    cr.fill()


def draw_handset(cr):
    gfx.rounded_rect(cr, 15, 6, 18, 36, 4)
    cr.fill()
    cr.set_source_rgb(*hexrgb(0x2E7D32))
    cr.rectangle(17.5, 10, 13, 24)
    cr.fill()
    cr.set_source_rgb(1, 1, 1)
    cr.arc(24, 38, 1.8, 0, 2 * math.pi)
    cr.fill()


platform('Windows', hexrgb(0x1F6FD9), draw_desktop)
platform('Android', hexrgb(0x3DA53F), draw_handset)

# ---------------------------------------------------------------- animated list buttons

for i, letter in enumerate('ABCDEFG'):
    frames = []
    for f in range(12):
        t = f / 12
        s, cr = gfx.surface(48, 48)
        cr.arc(24, 24, 22, 0, 2 * math.pi)
        cr.set_source(gfx.radial(24, 20, 2, 24, [(0, hexrgb(0x9A4FD8)), (1, hexrgb(0x2E0C4A))]))
        cr.fill()
        cr.set_line_width(3)
        cr.arc(24, 24, 20.5, 2 * math.pi * t, 2 * math.pi * t + math.pi * 1.2)
        cr.set_source(gfx.linear(0, 0, 48, 48, GOLD))
        cr.stroke()
        cr.arc(24, 24, 20.5, 2 * math.pi * t + math.pi * 1.2, 2 * math.pi * t + math.pi * 2)
        cr.set_source_rgba(1, 0.86, 0.45, 0.35)
        cr.stroke()
        gfx.font(cr, 'P052', 22, bold=True)
        glow = 0.5 + 0.5 * math.sin(2 * math.pi * t)
        gfx.fancy_text(cr, letter, 24, 24.5, gfx.mix(hexrgb(0xE8C766), (1, 1, 0.85), glow),
                       shadow=(0, 0, 0, 0.6), shadow_dx=1)
        frames.append(s)
    gfx.save_gif(frames, STAGE, 'Gif' + letter, 100, bg=(0, 0, 0), transparent=True)
