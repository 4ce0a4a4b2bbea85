"""The desktop icons: the program's logo drawn at every usual size of the hicolor theme.

usage: icons.py OUTDIR SIZE...   (writes OUTDIR/<n>x<n>/apps/meldora.png)"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'pylib'))
import gfx  # noqa: E402
from logo import logo  # noqa: E402

out = sys.argv[1]
for size in (int(a) for a in sys.argv[2:]):
    folder = os.path.join(out, f'{size}x{size}', 'apps')
    os.makedirs(folder, exist_ok=True)
    gfx.to_image(logo(size)).save(os.path.join(folder, 'meldora.png'), 'PNG', optimize=False, compress_level=9)
