#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_image into fuzz/corpus/image: tiny BMP files at every depth the
bitmap reader takes, both row orders, colour masks, the short core header, run-length files (which
the reader refuses), icon files, picture data, and a few damaged files. Names starting with "bad_"
must be refused; the others must read. Run it from anywhere; it rewrites the generated files."""

import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "image")


def stride(width, bpp):
    return (width * bpp + 31) // 32 * 4


def rows_of(width, height, bpp, pixel_bits):
    """pixel_bits(x, y) gives the stored value of a pixel; rows come in file order (y = row)."""
    out = b""
    for y in range(height):
        if bpp >= 8:
            row = b"".join(int(pixel_bits(x, y)).to_bytes(bpp // 8, "little") for x in range(width))
        else:
            bits = 0
            for x in range(width):
                bits = (bits << bpp) | pixel_bits(x, y)
            total = width * bpp
            pad = (8 - total % 8) % 8
            row = (bits << pad).to_bytes((total + pad) // 8, "big")
        out += row + b"\0" * (stride(width, bpp) - len(row))
    return out


def bmp(width, height, bpp, compression=0, table=b"", data=None, header_size=40, masks=None,
        colors_used=None):
    """A BMP file with an info header of header_size bytes (40, 108 or 124); masks go inside a
    longer header or, with a 40-byte header, after it."""
    if data is None:
        data = rows_of(width, abs(height), bpp, lambda x, y: (x + 2 * y) % (1 << min(bpp, 8)))
    if colors_used is None:
        colors_used = len(table) // 4 if bpp <= 8 else 0
    info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bpp, compression, len(data),
                       3780, 3780, colors_used, 0)
    extra = b""
    if masks is not None:
        packed = b"".join(struct.pack("<I", m) for m in masks)
        if header_size == 40:
            extra = packed
        else:
            info += packed + b"\0" * (16 - len(packed))
    info += b"\0" * (header_size - len(info))
    off = 14 + len(info) + len(extra) + len(table)
    head = b"BM" + struct.pack("<IHHI", off + len(data), 0, 0, off)
    return head + info + extra + table + data


def core_bmp(width, height, bpp, table, data):
    """A BMP file with the 12-byte core header and 3-byte colour table entries."""
    info = struct.pack("<IHhHH", 12, width, height, 1, bpp)
    off = 14 + len(info) + len(table)
    return b"BM" + struct.pack("<IHHI", off + len(data), 0, 0, off) + info + table + data


def palette(*rgb):
    return b"".join(struct.pack("<I", c) for c in rgb)


def ico(width, height, bpp, table, xor_rows, compression=0, masks=()):
    """An icon file with one bitmap image: header, colour masks or colours, then the AND mask (all
    zero)."""
    and_rows = b"\0" * stride(width, 1) * height
    info = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, bpp, compression,
                       len(xor_rows) + len(and_rows), 0, 0, len(table) // 4, 0)
    info += b"".join(struct.pack("<I", m) for m in masks)
    image = info + table + xor_rows + and_rows
    entry = struct.pack("<BBBBHHII", width, height, len(table) // 4 % 256, 0, 1, bpp, len(image), 22)
    return struct.pack("<HHH", 0, 1, 1) + entry + image


def picture_data(class_name, file):
    name = class_name.encode()
    return bytes([len(name)]) + name + struct.pack("<i", len(file)) + file


def seeds():
    four = palette(0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF)
    s = {}
    s["bmp1_bottom_up.bmp"] = bmp(5, 3, 1, table=palette(0x000000, 0xFFFFFF))
    s["bmp4_top_down.bmp"] = bmp(3, -2, 4, table=four)
    s["bmp8_bottom_up.bmp"] = bmp(3, 2, 8, table=four)
    s["bmp1_core_header.bmp"] = core_bmp(
        2, 2, 1, b"\x00\x00\xFF\x00\xFF\x00", rows_of(2, 2, 1, lambda x, y: (x + y) % 2))
    s["bmp16_555.bmp"] = bmp(3, 2, 16, data=rows_of(3, 2, 16, lambda x, y: 0x7C00 >> (5 * x)))
    s["bmp16_565_masks_top_down.bmp"] = bmp(
        2, -2, 16, 3, masks=[0xF800, 0x07E0, 0x001F],
        data=rows_of(2, 2, 16, lambda x, y: [0xF800, 0x07E0, 0x001F, 0xFFFF][x + 2 * y]))
    argb4444 = rows_of(2, 2, 16, lambda x, y: [0x8F00, 0xF0F0, 0x000F, 0x0FFF][x + 2 * y])
    s["bmp16_4444_alpha_masks.bmp"] = bmp(2, 2, 16, 6, masks=[0x0F00, 0x00F0, 0x000F, 0xF000],
                                          data=argb4444)
    s["icon16_4444_alpha_masks.ico"] = ico(2, 2, 16, b"", argb4444, 6,
                                           [0x0F00, 0x00F0, 0x000F, 0xF000])
    s["bad_red_mask_with_gap.bmp"] = bmp(2, 1, 32, 3, masks=[0x00FF00FF, 0x0000FF00, 0x000000FF],
                                         data=rows_of(2, 1, 32, lambda x, y: 0x00FFFFFF))
    s["bmp24_bottom_up.bmp"] = bmp(
        3, 2, 24, data=rows_of(3, 2, 24, lambda x, y: 0xFF << (8 * x)))
    s["bmp24_top_down.bmp"] = bmp(
        3, -2, 24, data=rows_of(3, 2, 24, lambda x, y: 0x123456 * (x + 1)))
    s["bmp32_plain.bmp"] = bmp(2, 2, 32, data=rows_of(2, 2, 32, lambda x, y: 0x00A0B0C0 + x + y))
    s["bmp32_alpha_v5.bmp"] = bmp(
        2, 2, 32, 3, header_size=124, masks=[0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000],
        data=rows_of(2, 2, 32, lambda x, y: [0x80FF0000, 0x00000000, 0xFF00FF00, 0x400000FF][x + 2 * y]))
    s["bmp32_masks_v4.bmp"] = bmp(
        2, -1, 32, 3, header_size=108, masks=[0x000003FF, 0x000FFC00, 0x3FF00000],
        data=rows_of(2, 1, 32, lambda x, y: [0x3FF, 0x3FF00000][x]))
    # Run-length data: a valid 8-bit run (two pixels of colour 1, end of line, end of bitmap) and
    # a 4-bit one; the reader refuses compressed files.
    s["bad_rle8.bmp"] = bmp(2, 1, 8, 1, table=four, data=b"\x02\x01\x00\x00\x00\x01")
    s["bad_rle4.bmp"] = bmp(4, 1, 4, 2, table=four, data=b"\x04\x12\x00\x00\x00\x01")
    s["icon32.ico"] = ico(2, 2, 32, b"", rows_of(2, 2, 32, lambda x, y: 0x80FF0000 >> (8 * x)))
    s["icon8.ico"] = ico(3, 2, 8, four, rows_of(3, 2, 8, lambda x, y: (x + y) % 4))
    s["icon4.ico"] = ico(2, 2, 4, four, rows_of(2, 2, 4, lambda x, y: x + y))
    s["picture_bitmap.dat"] = picture_data("TBitmap", s["bmp24_top_down.bmp"])
    s["picture_icon.dat"] = picture_data("TIcon", s["icon32.ico"])
    # Damaged files.
    s["bad_truncated_rows.bmp"] = s["bmp24_bottom_up.bmp"][:-3]
    s["bad_truncated_header.bmp"] = s["bmp32_alpha_v5.bmp"][:60]
    s["bad_truncated_table.bmp"] = s["bmp8_bottom_up.bmp"][:14 + 40 + 6]
    s["bad_truncated_image.ico"] = s["icon32.ico"][:-9]
    s["bad_truncated_directory.ico"] = s["icon8.ico"][:12]
    s["bad_picture_size.dat"] = picture_data("TBitmap", s["bmp1_bottom_up.bmp"])[:-1]
    return s


def main():
    os.makedirs(HERE, exist_ok=True)
    for name, content in seeds().items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main()
