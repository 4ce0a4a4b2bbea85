"""Writes one PNG that shows every picture of a resource module at its own size, labelled with
its kind and name, on a checkerboard so that transparency shows.

usage: contact_sheet.py MODULE.res OUT.png [WIDTH]"""
import io
import sys
import zipfile

from PIL import Image, ImageDraw, ImageFont, ImageSequence

PICTURE_KINDS = ('BITMAP', 'JPEG', 'GIF', 'CURSOR', 'ANICURSOR', 'RCDATA')


def checker(w, h, a=(200, 200, 200), b=(235, 235, 235), step=8):
    img = Image.new('RGB', (w, h), a)
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, 2 * step):
            d.rectangle((x, y, x + step - 1, y + step - 1), fill=b)
    return img


def pictures(module):
    with zipfile.ZipFile(module) as z:
        for info in sorted(z.infolist(), key=lambda i: (PICTURE_KINDS.index(i.filename.split('/')[0])
                                                        if i.filename.split('/')[0] in PICTURE_KINDS else 99,
                                                        i.filename.lower())):
            if info.is_dir() or '/' not in info.filename:
                continue
            kind, name = info.filename.split('/', 1)
            data = z.read(info)
            try:
                img = Image.open(io.BytesIO(data))
                img.load()
            except Exception:
                continue  # sounds, the song and other raw data
            if kind == 'GIF' and getattr(img, 'n_frames', 1) > 1:
                # an animation shows four of its frames side by side, taken at even moments of
                # its playing time (frames of equal content are often merged into longer ones)
                n = img.n_frames
                all_frames, starts, t = [], [], 0
                for fr in ImageSequence.Iterator(img):
                    all_frames.append(fr.convert('RGBA'))
                    starts.append(t)
                    t += fr.info.get('duration', 100) or 100
                frames = []
                for k in range(4):
                    moment = t * k / 4
                    idx = max(i for i, s in enumerate(starts) if s <= moment)
                    frames.append(all_frames[idx])
                strip = Image.new('RGBA', (sum(f.width + 2 for f in frames) - 2, frames[0].height), (0, 0, 0, 0))
                x = 0
                for f in frames:
                    strip.paste(f, (x, 0))
                    x += f.width + 2
                yield kind, f'{name} ({n} frames)', strip
            else:
                yield kind, name, img.convert('RGBA')


def main():
    module, out = sys.argv[1], sys.argv[2]
    width = int(sys.argv[3]) if len(sys.argv) > 3 else 2400
    font = ImageFont.load_default()
    items = list(pictures(module))
    pad, label_h = 8, 12
    # shelf packing, row by row in the sorted order
    placed, x, y, row_h = [], pad, pad, 0
    for kind, name, img in items:
        w = max(img.width, min(len(name) * 6, 140))
        h = img.height + label_h
        if x + w + pad > width and x > pad:
            x, y, row_h = pad, y + row_h + pad, 0
        placed.append((x, y, kind, name, img))
        x += w + pad
        row_h = max(row_h, h)
    height = y + row_h + pad
    sheet = Image.new('RGB', (width, height), (60, 60, 70))
    d = ImageDraw.Draw(sheet)
    for x, y, kind, name, img in placed:
        bg = checker(img.width, img.height)
        bg.paste(img, (0, 0), img)
        sheet.paste(bg, (x, y + label_h))
        d.text((x, y), f'{name}', fill=(255, 255, 160) if kind != 'RCDATA' else (255, 255, 255), font=font)
    sheet.save(out)
    print(f'{out}: {len(items)} pictures, {width} x {height}')


if __name__ == '__main__':
    main()
