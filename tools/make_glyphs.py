#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the gallery's fancy-button pictures (16 by 16 each, in strips of 1 to 5) as 24-bit
BMP files, and prints them as the Glyph.Data blocks of a form file (a 4-byte little-endian
byte count, then the BMP file). Fuchsia is the ground: each picture's bottom-left pixel,
so it is the transparent colour.

    tools/make_glyphs.py examples/glyphs        # writes NAME.bmp for every strip
    tools/make_glyphs.py --dfm NAME             # prints the Glyph.Data block of one strip
"""
import math
import os
import struct
import sys

S = 16
GROUND = (255, 0, 255)
BLACK, WHITE, GRAY = (0, 0, 0), (255, 255, 255), (128, 128, 128)


def blank():
    return [[GROUND] * S for _ in range(S)]


def inside_polygon(x, y, pts):
    c = False
    for i in range(len(pts)):
        (x1, y1), (x2, y2) = pts[i], pts[i - 1]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            c = not c
    return c


def polygon(img, pts, fill, outline):
    for y in range(S):
        for x in range(S):
            if inside_polygon(x + 0.5, y + 0.5, pts):
                img[y][x] = fill
    for y in range(S):
        for x in range(S):
            if img[y][x] == fill and any(
                    not (0 <= x + dx < S and 0 <= y + dy < S) or img[y + dy][x + dx] not in (fill, outline)
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                img[y][x] = outline


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            img[y][x] = colour


def arrow(fill):
    img = blank()
    polygon(img, [(3, 2), (13, 8), (3, 14)], fill, BLACK)
    return img


def star(fill, outline=BLACK):
    img = blank()
    pts = []
    for i in range(10):
        r = 7.5 if i % 2 == 0 else 3.2
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((8 + r * math.cos(a), 8.5 + r * math.sin(a)))
    polygon(img, pts, fill, outline)
    return img


def folder(body, tab):
    img = blank()
    rect(img, 1, 3, 7, 5, tab)
    rect(img, 1, 5, 15, 14, body)
    for x in range(1, 15):
        img[13][x] = GRAY
    for y in range(5, 14):
        img[y][14] = GRAY
    for x in range(1, 14):
        img[5][x] = WHITE
    return img


def disk(body, label):
    img = blank()
    rect(img, 2, 2, 14, 14, body)
    rect(img, 4, 2, 12, 7, label)
    rect(img, 5, 9, 11, 14, WHITE)
    rect(img, 9, 3, 11, 6, GRAY)
    for i in range(2, 14):
        img[13][i] = BLACK
        img[i][13] = BLACK
    return img


def check(colour, shade):
    img = blank()
    pts = [(2, 8), (5, 8), (7, 10), (12, 3), (14, 5), (7, 14)]
    polygon(img, pts, colour, shade)
    return img


def lines(widths, align, colour):
    img = blank()
    for row, w in zip((3, 6, 9, 12), widths):
        x0 = 2 if align == "left" else (S - w) // 2 if align == "centre" else S - 2 - w
        rect(img, x0, row, x0 + w, row + 2, colour)
    return img


def shifted(img, dx, dy):
    out = blank()
    for y in range(S):
        for x in range(S):
            if 0 <= x - dx < S and 0 <= y - dy < S:
                out[y][x] = img[y - dy][x - dx]
    return out


def strips():
    ws = (12, 8, 12, 6)
    out = {
        "arrow1": [arrow((255, 215, 0))],
        "star2": [star((255, 200, 0)), star((200, 150, 0))],
        "folder3": [folder((255, 220, 60), (230, 180, 40)), shifted(folder((220, 170, 30), (190, 140, 20)), 1, 1),
                    folder((192, 192, 160), (170, 170, 140))],
        "disk4": [disk((40, 80, 220), WHITE), shifted(disk((20, 50, 160), (220, 220, 220)), 1, 1),
                  disk((110, 120, 150), (200, 200, 200)), disk((20, 50, 160), (220, 220, 220))],
        "check5": [check((0, 200, 0), BLACK), shifted(check((0, 150, 0), BLACK), 1, 1), check((100, 150, 100), GRAY),
                   check((0, 150, 0), BLACK), check(WHITE, GRAY)],
    }
    for align, colour in (("left", (0, 0, 128)), ("centre", (0, 100, 0)), ("right", (128, 0, 0))):
        base = lines(ws, align, colour)
        out["align_" + align] = [base, shifted(base, 1, 1), lines(ws, align, GRAY), shifted(base, 1, 1)]
    return out


def bmp(pictures):
    w, h = S * len(pictures), S
    stride = (w * 3 + 3) // 4 * 4
    rows = b""
    for y in range(h - 1, -1, -1):
        row = b"".join(bytes((b, g, r)) for p in pictures for (r, g, b) in p[y])
        rows += row + b"\0" * (stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    return header + info + rows


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--dfm":
        data = bmp(strips()[sys.argv[2]])
        data = struct.pack("<I", len(data)) + data
        hexed = data.hex().upper()
        print("Glyph.Data = {")
        for i in range(0, len(hexed), 64):
            print("  " + hexed[i:i + 64])
        print("}")
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, pictures in strips().items():
        with open(os.path.join(sys.argv[1], name + ".bmp"), "wb") as f:
            f.write(bmp(pictures))


if __name__ == "__main__":
    main()
