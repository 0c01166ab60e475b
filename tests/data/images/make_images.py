#!/usr/bin/env python3
"""Writes the tiny image fixtures of the picture and image list tests.

Run from anywhere; the files land beside this script. Every file is written
by hand from its format's layout, so the bytes do not depend on any library.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# 2 x 2, 0xAARRGGBB, rows top-down: red, half-transparent green / blue, clear.
PIXELS = [[0xFFFF0000, 0x8000FF00], [0xFF0000FF, 0x00000000]]


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def png(rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + b"".join(struct.pack(">I", ((p & 0xFFFFFF) << 8) | (p >> 24))
                                   for p in row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib32(rows):
    return b"".join(struct.pack("<I", p) for row in reversed(rows) for p in row)


def bmp(rows):
    h, w = len(rows), len(rows[0])
    data = dib32(rows)
    return (b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, w, h, 1, 32, 0, len(data), 2835, 2835, 0, 0) + data)


def icon(rows, kind=1):
    h, w = len(rows), len(rows[0])
    stride = (w + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if p >> 24 == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    image = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, 0, 0, 0, 0, 0) + dib32(rows) + mask
    planes, bits = (1, 32) if kind == 1 else (0, 0)  # a cursor keeps its hot spot there
    return (struct.pack("<HHH", 0, kind, 1) +
            struct.pack("<BBBBHHII", w, h, 0, 0, planes, bits, len(image), 22) + image)


def jpeg_grey():
    """A 2 x 2 mid-grey baseline JPEG: one block, DC difference 0, then EOB."""
    def seg(marker, data):
        return b"\xff" + bytes([marker]) + struct.pack(">H", len(data) + 2) + data
    dqt = seg(0xDB, b"\x00" + b"\x01" * 64)
    sof = seg(0xC0, struct.pack(">BHHB", 8, 2, 2, 1) + b"\x01\x11\x00")
    # One code of length 1 in each table: DC category 0, AC end-of-block.
    dht = seg(0xC4, b"\x00" + b"\x01" + b"\x00" * 15 + b"\x00" +
              b"\x10" + b"\x01" + b"\x00" * 15 + b"\x00")
    sos = seg(0xDA, b"\x01\x01\x00\x00\x3f\x00")
    return b"\xff\xd8" + dqt + sof + dht + sos + b"\x3f" + b"\xff\xd9"


def gif(rows):
    h, w = len(rows), len(rows[0])
    # Global table: red, green, blue, black; index 3 transparent. LZW with
    # minimum code size 2: clear, the four indexes, end.
    indexes = [0, 1, 2, 3]
    bits, nbits, out = 0, 0, bytearray()
    codes = [4] + indexes + [5]
    size = 3
    next_code = 6
    for i, c in enumerate(codes):
        bits |= c << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
        if 0 < i < len(codes) - 1:
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
    if nbits:
        out.append(bits & 0xFF)
    return (b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF1, 0, 0) +
            b"\xff\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00" +
            b"\x21\xf9\x04\x01\x00\x00\x03\x00" +
            b"\x2c" + struct.pack("<HHHHB", 0, 0, w, h, 0) + b"\x02" +
            bytes([len(out)]) + bytes(out) + b"\x00\x3b")


def xpm():
    return (b'/* XPM */\nstatic char *tiny[] = {\n"2 2 3 1",\n"r c #FF0000",\n'
            b'"b c #0000FF",\n". c None",\n"r.",\n"b.",\n};\n')


def strip(count, w, h):
    """count images of w x h side by side, each a solid colour."""
    colours = [0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00]
    return [[colours[(x // w) % len(colours)] for x in range(count * w)] for _ in range(h)]


def main():
    write("tiny.png", png(PIXELS))
    write("tiny.bmp", bmp(PIXELS))
    write("tiny.ico", icon(PIXELS))
    write("tiny.cur", icon(PIXELS, kind=2))
    write("tiny.jpg", jpeg_grey())
    write("tiny.gif", gif(PIXELS))
    write("tiny.xpm", xpm())
    write("strip3x16.png", png(strip(3, 16, 16)))  # three 16 x 16 images
    write("odd20x16.png", png(strip(1, 20, 16)))    # not a multiple: scaled
    write("cut.png", png(PIXELS)[:20])               # the header cut short
    write("notimage.png", b"plain text, named like a picture\n")


if __name__ == "__main__":
    main()
