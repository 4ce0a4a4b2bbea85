"""The periphery's least: QovCalendar01 (the holiday calendar of the main menu) and QovRadio02
(the internet radio's pictures) as small valid libraries with one picture each.

usage: make_periphery.py ROOT"""
import os
import sys

from PIL import Image, ImageDraw

ROOT = sys.argv[1]
for library, name, colour in (('QovCalendar01', 'Calendar', (200, 30, 30)),
                              ('QovRadio02', 'Radio', (30, 90, 200))):
    folder = os.path.join(ROOT, library, 'stage', 'RCDATA')
    os.makedirs(folder, exist_ok=True)
    img = Image.new('RGBA', (48, 48), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((2, 2, 45, 45), 8, fill=colour + (255,), outline=(255, 255, 255, 255))
    img.save(os.path.join(folder, name), 'PNG')
