#!/usr/bin/env python3
"""Checks that every text of a screenshot reads against what is behind it.

Takes a screenshot (PNG) and the driver's dump of the same frame (a `dump FILE` right after the
`screenshot FILE`), whose "texts" key gives each text drawn, its rectangle and colour, and
whether a later picture covers it (texts under a panel's dimmed cover are skipped). For each
text it looks at the screenshot's pixels inside the rectangle: the most common colour there is the
backdrop, and the pixels near the text's colour are its glyphs. The contrast ratio (WCAG relative
luminance) of the glyphs' colour to the backdrop must reach the minimum. A text whose glyphs cannot
be found in the pixels at all (white on white) fails with ratio 1.

usage: contrast-check.py SCREENSHOT.png DUMP.json [--min 4.5] [--quiet]
Exit status 0 when every text passes, 1 otherwise.
"""
import json
import struct
import sys
import zlib
from collections import Counter


def read_png(path):
    """Width, height and rows of (r, g, b) tuples of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG")
    pos, idat, width, height, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError("only 8-bit, non-interlaced RGB or RGBA PNGs are read")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 3 if ctype == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def luminance(rgb):
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def distance(a, b):
    return max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2]))


def check_text(rows, width, height, text):
    label, (x, y, w, h), colour = text[0], text[1], text[2]
    x0, x1 = max(0, int(x)), min(width, int(x + w))
    y0, y1 = max(0, int(height - (y + h))), min(height, int(height - y))
    pixels = [rows[py][px] for py in range(y0, y1) for px in range(x0, x1)]
    if not pixels:
        return label, None, "off screen"
    backdrop = Counter(pixels).most_common(1)[0][0]
    alpha = colour[3]
    expected = tuple(round(255 * colour[i] * alpha + backdrop[i] * (1 - alpha)) for i in range(3))
    glyphs = [p for p in pixels if distance(p, expected) <= 40 and distance(p, backdrop) > 16]
    if len(glyphs) < 4:
        return label, 1.0, "no glyph pixels differ from the backdrop %s" % (backdrop,)
    contrasts = sorted(ratio(p, backdrop) for p in glyphs)
    measured = contrasts[int(len(contrasts) * 0.9)]
    return label, measured, "backdrop %s" % (backdrop,)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    minimum = 4.5
    if "--min" in sys.argv:
        minimum = float(sys.argv[sys.argv.index("--min") + 1])
        args.remove(sys.argv[sys.argv.index("--min") + 1])
    quiet = "--quiet" in sys.argv
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    width, height, rows = read_png(args[0])
    with open(args[1]) as f:
        state = json.loads(f.read().splitlines()[-1])
    failed = 0
    for text in state.get("texts", []):
        if len(text) > 4 and text[4]:
            continue  # under a panel's cover: not read on this screen
        label, value, note = check_text(rows, width, height, text)
        if value is None:
            continue
        bad = value < minimum
        failed += bad
        if bad or not quiet:
            print("%s %5.2f  %-40r %s" % ("FAIL" if bad else "ok  ", value, label[:40], note))
    print("%s: %d texts, %d below %.1f:1" % (args[0], len(state.get("texts", [])), failed, minimum))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
