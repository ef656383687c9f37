#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Draws the program icon (32x32: a 16-colour and a 2-colour image) and writes it as an .ico
# file, plus the hex block the form files embed. Run once; the outputs are committed.
import struct, sys

W = H = 32
# The 16 standard VGA colours, in palette order.
VGA = [(0,0,0),(128,0,0),(0,128,0),(128,128,0),(0,0,128),(128,0,128),(0,128,128),(192,192,192),
       (128,128,128),(255,0,0),(0,255,0),(255,255,0),(0,0,255),(255,0,255),(0,255,255),(255,255,255)]
BLACK, MAROON, GRAY, SILVER, RED, YELLOW, BLUE, WHITE, NAVY, TEAL = 0, 1, 8, 7, 9, 11, 12, 15, 4, 6

def picture():
    """A letter with an orange-red stamp, and a magnifier over it: finding a postal code."""
    px = [[None] * W for _ in range(H)]  # None = transparent
    # Envelope body 3..28 x 7..26
    for y in range(7, 27):
        for x in range(2, 28):
            edge = y in (7, 26) or x in (2, 27)
            px[y][x] = BLACK if edge else WHITE
    # The flap: a shallow V across the top.
    for x in range(3, 27):
        y = 8 + min(x - 3, 26 - x) // 2
        px[y][x] = GRAY
    # Stamp 20..25 x 9..15
    for y in range(9, 16):
        for x in range(20, 26):
            px[y][x] = RED if (y in (9, 15) or x in (20, 25)) else YELLOW
    # Address lines
    for y, x0, x1 in ((17, 6, 17), (20, 6, 20), (23, 6, 14)):
        for x in range(x0, x1):
            px[y][x] = NAVY
    # Magnifier: ring centred (20, 20) radius 6, handle to the bottom right.
    for y in range(H):
        for x in range(W):
            d2 = (x - 19.5) ** 2 + (y - 19.5) ** 2
            if 25 <= d2 <= 49:
                px[y][x] = BLACK
            elif d2 < 25:
                px[y][x] = TEAL if (x + y) % 2 == 0 else WHITE
    for i in range(6):
        for w in range(3):
            x, y = 24 + i + (w == 2), 24 + i + (w == 1)
            if x < W and y < H:
                px[y][x] = MAROON
    return px

def bmp_entry(px, bpp):
    colors = 16 if bpp == 4 else 2
    header = struct.pack('<IiiHHIIiiII', 40, W, H * 2, 1, bpp, 0, 0, 0, 0, 0, 0)
    if bpp == 4:
        palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in VGA)
    else:
        palette = struct.pack('<BBBB', 0, 0, 0, 0) + struct.pack('<BBBB', 255, 255, 255, 0)
    xor = bytearray()
    for y in range(H - 1, -1, -1):  # bottom-up
        row = px[y]
        if bpp == 4:
            for x in range(0, W, 2):
                a = row[x] if row[x] is not None else 0
                b = row[x + 1] if row[x + 1] is not None else 0
                xor.append((a << 4) | b)
        else:
            bits = 0
            for x in range(W):
                c = row[x]
                # Two colours: light pixels white, dark ones black.
                white = c is not None and sum(VGA[c]) > 380
                bits = (bits << 1) | (1 if white else 0)
            xor += struct.pack('>I', bits)
    mask = bytearray()
    for y in range(H - 1, -1, -1):
        bits = 0
        for x in range(W):
            bits = (bits << 1) | (1 if px[y][x] is None else 0)
        mask += struct.pack('>I', bits)
    return header + palette + bytes(xor) + bytes(mask), colors

def main(ico_path, hex_path):
    px = picture()
    entries = [bmp_entry(px, 4), bmp_entry(px, 1)]
    out = struct.pack('<HHH', 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    dirs, datas = b'', b''
    for data, colors in entries:
        bpp = 4 if colors == 16 else 1
        dirs += struct.pack('<BBBBHHII', W, H, colors, 0, 1, bpp, len(data), offset)
        datas += data
        offset += len(data)
    ico = out + dirs + datas
    open(ico_path, 'wb').write(ico)
    hexed = ico.hex().upper()
    lines = [hexed[i:i + 64] for i in range(0, len(hexed), 64)]
    open(hex_path, 'w').write('\n'.join(lines) + '\n')

if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
