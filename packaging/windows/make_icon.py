#!/usr/bin/env python3
"""Writes a Windows icon (.ico) holding the given square PNG pictures as they are.

make_icon.py <icon.ico> <picture.png>...
Windows reads PNG-compressed entries in icons since Vista; each keeps its drawn pixels."""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise SystemExit("not a PNG picture")
    return struct.unpack(">II", data[16:24])


def main():
    target, pictures = sys.argv[1], [open(p, "rb").read() for p in sys.argv[2:]]
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries, images = b"", b""
    for data in pictures:
        width, height = png_size(data)
        # 256 is written as 0 in the byte-wide fields.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data),
                               offset + len(images))
        images += data
    with open(target, "wb") as out:
        out.write(header + entries + images)


if __name__ == "__main__":
    main()
