#!/usr/bin/env python3
"""Draws the program's own bitmaps into resources/bitmaps/ as 24-bit BMP files,
and the web sites' pictures into resources/pictures/ as PNG files with alpha.

- sample-portrait.bmp: the neutral sample portrait that previews show where
  a person's picture would be (head and shoulders of nobody in particular,
  in the soft sepia of an old photograph);
- man.bmp and woman.bmp: the sex symbols of the diagrams' boxes, in the
  shapes and colours of the man and woman icons.

- web-none.png, web-male.png, web-female.png, web-ancestor.png and
  web-descendant.png (64 x 64): no symbol at all, the man and the woman in
  blue and orange, and the ancestor and descendant discs in red-orange and
  green;
- web-logo.png (182 x 173): the web site's emblem, an open book with a quill.

Pure Python, drawn with 4 x 4 supersampling. Run it from the project root
after changing a drawing; the BMP files are kept in the tree.
"""
import math
import os
import struct
import zlib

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


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) for y from the top; 8-bit RGBA, no filter."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def coverage(width, height, colour_at):
    """colour_at(u, v) -> (r, g, b) or None outside; SS x SS samples a pixel,
    the covered share becoming the alpha, the colour the covered samples' mean."""
    def pixel(x, y):
        acc = [0.0, 0.0, 0.0]
        hits = 0
        for j in range(SS):
            for i in range(SS):
                c = colour_at(x + (i + 0.5) / SS, y + (j + 0.5) / SS)
                if c is not None:
                    hits += 1
                    for k in range(3):
                        acc[k] += c[k]
        if hits == 0:
            return (0, 0, 0, 0)
        rgb = tuple(max(0, min(255, int(round(a / hits)))) for a in acc)
        return rgb + (int(round(255 * hits / (SS * SS))),)
    return pixel


def web_figure(fill, kind):
    """The man or woman of the sex symbols, on a 64 x 64 field, no background."""
    inner = symbol(fill, kind)

    def colour_at(u, v):
        c = inner(u / 2.0, v / 2.0)
        return None if c == (255, 255, 255) else c
    return colour_at


def web_disc(fill):
    def colour_at(u, v):
        d = math.hypot(u - 32, v - 32)
        if d > 26:
            return None
        light = 1.0 + 0.2 * (1 - d / 26) * (-(u - 32) - (v - 32)) / 37
        return tuple(min(255, c * light) for c in fill)
    return colour_at


def web_logo(u, v):
    """An open book seen from above with a quill pen across its right page."""
    w, h = 182.0, 173.0
    x, y = u / w, v / h
    # The quill: a slanted feather from the lower left of the right page up.
    qx, qy = 0.62 + (0.35 - y) * 0.55, y
    if 0.08 <= y <= 0.62:
        t = (y - 0.08) / 0.54
        width = 0.012 + 0.05 * math.sin(math.pi * min(1.0, t * 1.1))
        if abs(x - qx) <= width:
            return (0x8a, 0x5a, 0x2b) if abs(x - qx) <= 0.006 else (0xf2, 0xea, 0xd8)
    # The pages: two curved leaves meeting at the spine.
    spine = 0.5
    top = 0.30 + 0.06 * ((x - spine) / 0.45) ** 2
    bottom = 0.86 - 0.04 * abs(x - spine) / 0.45
    if 0.05 <= x <= 0.95 and top <= y <= bottom:
        if abs(x - spine) <= 0.008:
            return (0x6b, 0x4a, 0x2e)
        # Lines of writing on both pages.
        row = (y - top) / (bottom - top)
        if 0.15 < row < 0.85 and abs(x - spine) > 0.07 and abs(x - spine) < 0.38 and int(row * 12) % 2 == 1 \
                and (row * 12) % 1 < 0.35:
            return (0x9a, 0x8f, 0x7a)
        return (0xfb, 0xf6, 0xe9)
    # The cover beneath the pages.
    if 0.02 <= x <= 0.98 and top + 0.02 <= y <= bottom + 0.05:
        return (0x3b, 0x6f, 0xb6)
    return None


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
    web = os.path.join(OUT, '..', 'pictures')
    write_png(os.path.join(web, 'web-none.png'), 64, 64, lambda x, y: (0, 0, 0, 0))
    write_png(os.path.join(web, 'web-male.png'), 64, 64, coverage(64, 64, web_figure((0x3b, 0x6f, 0xb6), 'man')))
    write_png(os.path.join(web, 'web-female.png'), 64, 64,
              coverage(64, 64, web_figure((0xe6, 0x8a, 0x1e), 'woman')))
    write_png(os.path.join(web, 'web-ancestor.png'), 64, 64, coverage(64, 64, web_disc((0xe0, 0x55, 0x2a))))
    write_png(os.path.join(web, 'web-descendant.png'), 64, 64, coverage(64, 64, web_disc((0x2e, 0x8b, 0x57))))
    write_png(os.path.join(web, 'web-logo.png'), 182, 173, coverage(182, 173, web_logo))
    print('web pictures written to', os.path.normpath(web))


if __name__ == '__main__':
    main()
