#!/usr/bin/env python3
"""Draws the program's own bitmaps into resources/bitmaps/ as 24-bit BMP files.

- sample-portrait.bmp: the neutral sample portrait that previews show where
  a person's picture would be (head and shoulders of nobody in particular,
  in the soft sepia of an old photograph);
- man.bmp and woman.bmp: the sex symbols of the diagrams' boxes, in the
  shapes and colours of the man and woman icons.

Pure Python, drawn with 4 x 4 supersampling. Run it from the project root
after changing a drawing; the BMP files are kept in the tree.
"""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'bitmaps')
SS = 4


def write_bmp(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b) for y from the top; rows stored bottom-up."""
    stride = (3 * width + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b'\0' * (stride - 3 * width)
        rows.append(bytes(row))
    data = b''.join(rows)
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


def supersampled(width, height, colour_at):
    """Averages SS x SS samples of colour_at(u, v) (u, v in pixels) per pixel."""
    def pixel(x, y):
        acc = [0.0, 0.0, 0.0]
        for j in range(SS):
            for i in range(SS):
                c = colour_at(x + (i + 0.5) / SS, y + (j + 0.5) / SS)
                for k in range(3):
                    acc[k] += c[k]
        return tuple(max(0, min(255, int(round(a / (SS * SS))))) for a in acc)
    return pixel


def mix(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def portrait(u, v):
    w, h = 120.0, 150.0
    x, y = u / w, v / h
    # Background: a soft vignette from warm light to darker sepia at the edges.
    d = math.hypot((x - 0.5) * 1.2, (y - 0.42) * 1.0)
    colour = mix((236, 224, 200), (170, 146, 112), min(1.0, d * 1.25))
    figure = (96, 78, 62)
    # Shoulders and chest: the top half of an ellipse.
    if ((x - 0.5) / 0.46) ** 2 + ((y - 1.02) / 0.30) ** 2 <= 1.0:
        shade = 0.85 + 0.15 * (1 - abs(x - 0.5) * 2)
        colour = tuple(c * shade for c in figure)
    # Neck.
    if abs(x - 0.5) <= 0.085 and 0.55 <= y <= 0.76:
        colour = tuple(c * 1.1 for c in figure)
    # Head: an ellipse, lit a little from the upper left.
    hx, hy = (x - 0.5) / 0.19, (y - 0.42) / 0.185
    if hx * hx + hy * hy <= 1.0:
        light = 1.0 + 0.18 * (-hx * 0.6 - hy * 0.5)
        colour = tuple(min(255, c * 1.18 * light) for c in figure)
    return colour


def symbol(fill, kind, size=32):
    def colour_at(u, v):
        x, y = u / size * 32, v / size * 32
        inside = (x - 16) ** 2 + (y - 9) ** 2 <= 36
        if kind == 'man':
            if y >= 17 and y <= 30:
                t = (y - 17) / 13.0
                half = 6 + 4 * math.sqrt(t) if t < 1 else 10
                inside = inside or abs(x - 16) <= half
        else:
            if 16 <= y <= 30:
                inside = inside or abs(x - 16) <= (y - 16) / 14.0 * 11
        return fill if inside else (255, 255, 255)
    return colour_at


def main():
    os.makedirs(OUT, exist_ok=True)
    write_bmp(os.path.join(OUT, 'sample-portrait.bmp'), 120, 150, supersampled(120, 150, portrait))
    write_bmp(os.path.join(OUT, 'man.bmp'), 32, 32, supersampled(32, 32, symbol((0x3b, 0x6f, 0xb6), 'man')))
    write_bmp(os.path.join(OUT, 'woman.bmp'), 32, 32, supersampled(32, 32, symbol((0xc0, 0x39, 0x2b), 'woman')))
    print('bitmaps written to', os.path.normpath(OUT))


if __name__ == '__main__':
    main()
