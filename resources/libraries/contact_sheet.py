"""One PNG per library for a person to look at: the pictures as the player sees them (the faces
from the folder of intended pictures, not the prepared ones inside the library), grouped by the
name code at the end of their names, on a checkerboard so that transparency shows.

usage: contact_sheet.py OUT.png PER_ROW SCALE FOLDER...     (every picture file of the folders)"""
import os
import sys
from collections import OrderedDict

from PIL import Image, ImageDraw

OUT, PER_ROW, SCALE, FOLDERS = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), sys.argv[4:]


def checker(w, h, step=8):
    img = Image.new('RGB', (w, h), (200, 200, 200))
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, 2 * step):
            d.rectangle((x, y, x + step - 1, y + step - 1), fill=(235, 235, 235))
    return img


def group_of(name):
    # faces and glyphs: the family code after the card or glyph stem; backs: after "ObNNXx";
    # backgrounds: "FonNN"; anything else by its first four letters
    for stems, n in ((('Cher', 'Bubi', 'Kres', 'Piki'), 4), (('Ch', 'Bu', 'Kr', 'Pi'), 4),
                     (('Ob',), 6), (('Fon',), 5)):
        if name.startswith(stems):
            rest = name[n:]
            kind = 'back ' if stems == ('Ob',) else ''
            if rest.endswith('B') or rest.endswith('U'):
                return kind + (rest[:-1] or '(program)') + ' ' + rest[-1]
            return kind + (rest or '(program)')
    return name[:4]


pics = OrderedDict()
for folder in FOLDERS:
    if not os.path.isdir(folder):
        continue
    for name in sorted(os.listdir(folder)):
        try:
            img = Image.open(os.path.join(folder, name))
            img.load()
        except Exception:
            continue
        img = img.convert('RGBA')
        if SCALE != 1:
            img = img.resize((max(1, round(img.width * SCALE)), max(1, round(img.height * SCALE))),
                             Image.LANCZOS)
        pics.setdefault(group_of(name), []).append((name, img))

rows = []
for group, items in pics.items():
    for i in range(0, len(items), PER_ROW):
        rows.append((group if i == 0 else '', items[i:i + PER_ROW]))
label_w = 90
width = label_w + max(sum(p.width + 3 for _, p in r) for _, r in rows)
height = sum(max(p.height for _, p in r) + 3 for _, r in rows)
sheet = checker(width, height)
d = ImageDraw.Draw(sheet)
y = 0
for label, row in rows:
    d.text((3, y + 3), label, fill=(0, 0, 0))
    x = label_w
    for _, p in row:
        sheet.paste(p, (x, y), p)
        x += p.width + 3
    y += max(p.height for _, p in row) + 3
sheet.save(OUT)
print(f'{OUT}: {sum(len(v) for v in pics.values())} pictures in {len(pics)} groups, {width} x {height}')
