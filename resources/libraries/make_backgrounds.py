"""The table backgrounds of QovBackG03: ten patterns in seven colours ("Fon" + two-digit number
+ colour code), each at the small window's size (760 x 500) and for the larger windows (1520 x
1000, name + "B"; the game stretches it to the window). Background 2 in green is the program's
own and is left out.

usage: make_backgrounds.py ROOT"""
import os
import sys

import numpy as np
from PIL import Image, ImageFilter

ROOT = sys.argv[1]
STAGE = os.path.join(ROOT, 'QovBackG03', 'stage', 'JPEG')
COLOURS = [('Gr', (22, 110, 48)), ('Re', (140, 24, 30)), ('Or', (196, 100, 20)),
           ('Ye', (188, 160, 30)), ('B1', (60, 130, 200)), ('B2', (20, 40, 120)),
           ('Fi', (96, 40, 140))]


def field(n, w, h):
    """Pattern n (1..10) as brightness factors around 1 over a w x h field."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    u, v = x / w * 760, y / h * 500   # every size shows the same pattern
    rng = np.random.default_rng(n)
    if n == 1:    # plain felt
        f = 1 + 0.04 * rng.standard_normal((h, w))
    elif n == 2:  # fine weave
        f = 1 + 0.06 * np.sin(u * 1.2) * np.sin(v * 1.2)
    elif n == 3:  # diagonal stripes
        f = 1 + 0.10 * (np.sin((u + v) / 9) > 0)
    elif n == 4:  # checks
        f = 1 + 0.10 * (((u // 40) + (v // 40)) % 2)
    elif n == 5:  # rings from the middle
        f = 1 + 0.08 * np.sin(np.hypot(u - 380, v - 250) / 12)
    elif n == 6:  # lozenges
        f = 1 + 0.10 * ((np.abs((u % 60) - 30) + np.abs((v % 60) - 30)) < 24)
    elif n == 7:  # soft clouds
        small = rng.standard_normal((12, 18))
        f = 1 + 0.18 * np.asarray(Image.fromarray(((small + 3) * 40).clip(0, 255).astype(np.uint8))
                                  .resize((w, h), Image.BICUBIC)).astype(np.float64) / 255 - 0.09
    elif n == 8:  # waves
        f = 1 + 0.09 * np.sin(v / 10 + 3 * np.sin(u / 50))
    elif n == 9:  # polka dots
        f = 1 + 0.14 * (np.hypot((u % 36) - 18, (v % 36) - 18) < 7)
    else:         # light from the middle, a vignette
        f = 1.25 - 0.5 * np.hypot((u - 380) / 380, (v - 250) / 250) / 1.41
    return f


def picture(n, colour, w, h):
    f = field(n, w, h)
    rgb = np.clip(np.asarray(colour, dtype=np.float64)[None, None, :] * f[..., None], 0, 255)
    img = Image.fromarray(rgb.round().astype(np.uint8), 'RGB')
    return img.filter(ImageFilter.GaussianBlur(0.6))


os.makedirs(STAGE, exist_ok=True)
for n in range(1, 11):
    for code, colour in COLOURS:
        if n == 2 and code == 'Gr':
            continue
        name = f'Fon{n:02d}{code}'
        picture(n, colour, 760, 500).save(os.path.join(STAGE, name), 'JPEG', quality=88)
        picture(n, colour, 1520, 1000).save(os.path.join(STAGE, name + 'B'), 'JPEG', quality=85)
