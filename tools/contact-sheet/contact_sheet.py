"""Writes one PNG that shows every picture of a resource module at its own size, labelled with
its name, on a checkerboard so that transparency shows. With the manifest, the pictures come in
its order under its section headings; pictures the manifest does not list follow under "Other".

usage: contact_sheet.py MODULE.res OUT.png [WIDTH [MANIFEST.tsv]]"""
import io
import sys
import zipfile

from PIL import Image, ImageDraw, ImageFont, ImageSequence


def checker(w, h, a=(200, 200, 200), b=(235, 235, 235), step=8):
    img = Image.new('RGB', (w, h), a)
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, 2 * step):
            d.rectangle((x, y, x + step - 1, y + step - 1), fill=b)
    return img


def picture(kind, name, data):
    """The picture to show for one entry and its label, or None for sounds and other data."""
    try:
        img = Image.open(io.BytesIO(data))
        img.load()
    except Exception:
        return None
    if kind == 'GIF' and getattr(img, 'n_frames', 1) > 1:
        # four frames side by side, taken at even moments of the playing time (frames of equal
        # content are often merged into longer ones)
        all_frames, starts, t = [], [], 0
        for fr in ImageSequence.Iterator(img):
            all_frames.append(fr.convert('RGBA'))
            starts.append(t)
            t += fr.info.get('duration', 100) or 100
        frames = [all_frames[max(i for i, s in enumerate(starts) if s <= t * k / 4)] for k in range(4)]
        strip = Image.new('RGBA', (sum(f.width + 2 for f in frames) - 2, frames[0].height), (0, 0, 0, 0))
        x = 0
        for f in frames:
            strip.paste(f, (x, 0))
            x += f.width + 2
        return f'{name} ({len(all_frames)} frames)', strip
    return name, img.convert('RGBA')


def sections(module, manifest):
    """[(heading, [(kind, label, image)])] in manifest order, the rest under "Other"."""
    with zipfile.ZipFile(module) as z:
        entries = {i.filename: i for i in z.infolist() if not i.is_dir() and '/' in i.filename}
        out, seen, current = [], set(), None
        if manifest:
            with open(manifest, encoding='utf-8') as f:
                for line in f:
                    line = line.rstrip('\n')
                    if line.startswith('# ') and '\t' not in line and not line.startswith('# kind'):
                        current = (line[2:], [])
                        out.append(current)
                        continue
                    if not line or line.startswith('#'):
                        continue
                    kind, name = line.split('\t')[:2]
                    key = f'{kind}/{name}'
                    if key in entries and current is not None:
                        seen.add(key)
                        shown = picture(kind, name, z.read(entries[key]))
                        if shown:
                            current[1].append((kind, *shown))
        rest = ('Other' if manifest else 'Pictures', [])
        for key in sorted(entries, key=str.lower):
            if key not in seen:
                kind, name = key.split('/', 1)
                shown = picture(kind, name, z.read(entries[key]))
                if shown:
                    rest[1].append((kind, *shown))
        if rest[1]:
            out.append(rest)
        return [s for s in out if s[1]]


def main():
    module, out = sys.argv[1], sys.argv[2]
    width = int(sys.argv[3]) if len(sys.argv) > 3 else 2400
    manifest = sys.argv[4] if len(sys.argv) > 4 else None
    font = ImageFont.load_default()
    pad, label_h, head_h = 8, 12, 22
    placed, headings = [], []
    y = pad
    count = 0
    for heading, items in sections(module, manifest):
        headings.append((pad, y, heading))
        y += head_h
        x, row_h = pad, 0
        for kind, name, img in items:
            w = max(img.width, min(len(name) * 6, 140))
            h = img.height + label_h
            if x + w + pad > width and x > pad:
                x, y, row_h = pad, y + row_h + pad, 0
            placed.append((x, y, name, img))
            x += w + pad
            row_h = max(row_h, h)
            count += 1
        y += row_h + 2 * pad
    sheet = Image.new('RGB', (width, y), (60, 60, 70))
    d = ImageDraw.Draw(sheet)
    for x, hy, heading in headings:
        d.text((x, hy + 4), heading, fill=(140, 220, 255), font=font)
        d.line((x, hy + 17, width - pad, hy + 17), fill=(110, 110, 130))
    for x, py, name, img in placed:
        bg = checker(img.width, img.height)
        bg.paste(img, (0, 0), img)
        sheet.paste(bg, (x, py + label_h))
        d.text((x, py), name, fill=(255, 255, 200), font=font)
    sheet.save(out)
    print(f'{out}: {count} pictures, {width} x {y}')


if __name__ == '__main__':
    main()
