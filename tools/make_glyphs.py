#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the gallery's fancy-button pictures (16 by 16 each, in strips of 1 to 5) as 24-bit
BMP files, and prints them as the Glyph.Data blocks of a form file (a 4-byte little-endian
byte count, then the BMP file). Fuchsia is the ground: each picture's bottom-left pixel,
so it is the transparent colour.

It also draws the gallery's image list, two 84 by 26 button faces with an icon (open, save)
for the action buttons, and prints it as the image list's Bitmap block: the image count,
width and height (32-bit little-endian), then an 8-bit BMP with the images side by side and
their masks below them (white where transparent).

    tools/make_glyphs.py examples/glyphs        # writes NAME.bmp for every strip
    tools/make_glyphs.py --dfm NAME             # prints the Glyph.Data block of one strip
    tools/make_glyphs.py --images               # prints the image list's Bitmap block

A folder whose name begins with '-' is given as ./-name. tavendor-glyph makes the same block
from pictures of one's own.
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


def bmp_rows(image):
    """A 24-bit BMP file of an image given as rows of (r, g, b)."""
    w, h = len(image[0]), len(image)
    stride = (w * 3 + 3) // 4 * 4
    rows = b""
    for y in range(h - 1, -1, -1):
        row = b"".join(bytes((b, g, r)) for (r, g, b) in image[y])
        rows += row + b"\0" * (stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    return header + info + rows


def bmp8_rows(image):
    """An 8-bit BMP file of an image of at most 256 colours, given as rows of (r, g, b)."""
    colours = sorted({px for row in image for px in row})
    assert len(colours) <= 256, len(colours)
    index = {c: i for i, c in enumerate(colours)}
    w, h = len(image[0]), len(image)
    stride = (w + 3) // 4 * 4
    rows = b""
    for y in range(h - 1, -1, -1):
        row = bytes(index[px] for px in image[y])
        rows += row + b"\0" * (stride - len(row))
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in colours)
    offset = 54 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(rows), 3780, 3780, len(colours), 0)
    return header + info + palette + rows


def bmp(pictures):
    return bmp_rows([[px for p in pictures for px in p[y]] for y in range(S)])


FACE_W, FACE_H = 84, 26


def face(icon):
    """A rounded button face with the icon at its left. A one-picture glyph is drawn two pixels
    right and down and cut by the button, so the face leaves its last two columns and rows
    to the ground."""
    w, h = FACE_W - 2, FACE_H - 2
    img = [[GROUND] * FACE_W for _ in range(FACE_H)]
    top, bottom = (252, 252, 254), (196, 206, 224)
    for y in range(h):
        t = y / (h - 1)
        fill = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        for x in range(w):
            edge = x in (0, w - 1) or y in (0, h - 1)
            corner = x in (0, w - 1) and y in (0, h - 1)
            if corner:
                continue
            img[y][x] = (88, 96, 120) if edge else WHITE if y == 1 else fill
    for y in range(S):
        for x in range(S):
            if icon[y][x] != GROUND:
                img[4 + y][5 + x] = icon[y][x]
    return img


def image_list():
    return [face(folder((255, 220, 60), (230, 180, 40))), face(disk((40, 80, 220), WHITE))]


def image_list_data(images):
    w, h = FACE_W, FACE_H
    strip = [[px for img in images for px in img[y]] for y in range(h)]
    masks = [[WHITE if px == GROUND else BLACK for px in row] for row in strip]
    # Few colours: 8 bits a pixel keep the form file small; the reader takes any BMP.
    return struct.pack("<III", len(images), w, h) + bmp8_rows(strip + masks)


def print_block(name, data):
    hexed = data.hex().upper()
    print(name + " = {")
    for i in range(0, len(hexed), 64):
        print("  " + hexed[i:i + 64])
    print("}")


def usage():
    """The usage lines of the docstring."""
    return "usage:\n" + "".join("  " + line.strip() + "\n" for line in __doc__.splitlines()
                                 if line.strip().startswith("tools/"))


def main(args):
    if args in (["--help"], ["-h"]):
        sys.stdout.write(usage())
        return 0
    if len(args) == 2 and args[0] == "--dfm":
        strip_names = strips()
        if args[1] not in strip_names:
            sys.stderr.write("make_glyphs.py: unknown strip %s (the strips: %s)\n" % (args[1], ", ".join(strip_names)))
            return 2
        data = bmp(strip_names[args[1]])
        print_block("Glyph.Data", struct.pack("<I", len(data)) + data)
        return 0
    if args == ["--images"]:
        print_block("Bitmap", image_list_data(image_list()))
        return 0
    # Anything else that looks like an option is a mistake, not a folder to make.
    if len(args) != 1 or args[0].startswith("-"):
        sys.stderr.write(usage())
        return 2
    os.makedirs(args[0], exist_ok=True)
    for name, pictures in strips().items():
        with open(os.path.join(args[0], name + ".bmp"), "wb") as f:
            f.write(bmp(pictures))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
