#!/usr/bin/env python3
"""Writes the font fuzzer's seeds: tiny TrueType files, each with a different
character map format (0, 4, 6, 12) and kerning kind (kern table, pair
positioning by glyph list or by class), so the fuzzer starts inside every
table the loader reads. The shipped font is far too large to mutate well.
With --outlines it writes the atlas fuzzer's seeds instead: the same tables
with real glyphs for 'A'..'D' (simple outlines with on- and off-curve points,
byte and word coordinates and repeated flags; composites with every argument
and transform form, nested), with short and long glyph locations.
    tests/fuzz/make_font_seeds.py tests/fuzz/corpus/font_fuzz
    tests/fuzz/make_font_seeds.py --outlines tests/fuzz/corpus/atlas_fuzz
"""
import os
import struct
import sys

NUM_GLYPHS = 40
NUM_HMETRICS = 30


def u16(*v):
    return struct.pack(">" + "H" * len(v), *v)


def s16(*v):
    return struct.pack(">" + "h" * len(v), *v)


def u32(*v):
    return struct.pack(">" + "I" * len(v), *v)


def head(long_loca=False):
    return (u32(0x00010000, 0x00010000, 0, 0x5F0F3CF5) + u16(0, 1000) + b"\0" * 16 +
            s16(0, -200, 1000, 800) + u16(0, 8) + s16(2, 1 if long_loca else 0, 0))


def hhea():
    return u32(0x00010000) + s16(800, -200, 90) + u16(1000) + s16(0, 0, 1000, 1, 0, 0) + b"\0" * 8 + \
        s16(0) + u16(NUM_HMETRICS)


def maxp():
    return u32(0x00005000) + u16(NUM_GLYPHS)


def hmtx():
    out = b"".join(u16(500 + 10 * g) + s16(g) for g in range(NUM_HMETRICS))
    return out + b"".join(s16(-g) for g in range(NUM_GLYPHS - NUM_HMETRICS))


def loca_glyf():
    return u16(*([0] * (NUM_GLYPHS + 1))), b"\0\0\0\0"


def cmap_table(platform, encoding, sub):
    return u16(0, 1) + u16(platform, encoding) + u32(12) + sub


def cmap4():
    # 'A'..'Z' by delta, '0'..'9' through the glyph id array, then the end mark.
    segs = [(ord("0"), ord("9")), (ord("A"), ord("Z")), (0xFFFF, 0xFFFF)]
    n = len(segs)
    search = 2 * (1 << (n.bit_length() - 1))
    selector = (search // 2).bit_length() - 1
    ends = u16(*[e for _, e in segs]) + u16(0)
    starts = u16(*[s for s, _ in segs])
    deltas = s16(0, 1 - ord("A"), 1)
    glyph_ids = u16(*range(27, 37))
    offsets = u16(2 * n, 0, 0)  # the first segment's ids follow the offset array
    body = u16(2 * n, search, selector, 2 * n - search) + ends + starts + deltas + offsets + glyph_ids
    return u16(4, 4 + len(body), 0) + body


def cmap12():
    groups = [(ord("A"), ord("Z"), 1), (0x1F600, 0x1F60F, 27)]
    body = b"".join(u32(*g) for g in groups)
    return u16(12, 0) + u32(16 + len(body), 0, len(groups)) + body


def cmap0():
    ids = bytearray(256)
    for c in range(ord("A"), ord("Z") + 1):
        ids[c] = c - ord("A") + 1
    return u16(0, 262, 0) + bytes(ids)


def cmap6():
    first, ids = ord("A"), list(range(1, 27))
    return u16(6, 10 + 2 * len(ids), 0, first, len(ids)) + u16(*ids)


def kern():
    pairs = sorted([(1, 22, -80), (20, 15, -60), (22, 1, -80)])  # A-V, T-O, V-A
    sub = u16(0, 14 + 6 * len(pairs), 1) + u16(len(pairs), 6, 1, 0) + b"".join(
        u16(a, b) + s16(v) for a, b, v in pairs)
    return u16(0, 1) + sub


def gpos(subtable):
    lookup = u16(2, 0, 1, 8)  # pair adjustment, one subtable right after
    lookup_list = u16(1, 4) + lookup
    # Empty script and feature lists; stb reads only the lookup list.
    header = u16(1, 0, 10, 12, 14) + u16(0) + u16(0)
    return header + lookup_list + subtable


def pair_pos_1():
    # Glyph 1 ('A') and 20 ('T') are kerned against a few second glyphs.
    coverage = u16(1, 2, 1, 20)
    sets = [[(22, -80)], [(15, -60), (25, -40)]]
    set_blobs = [u16(len(s)) + b"".join(u16(g) + s16(v) for g, v in s) for s in sets]
    head_len = 10 + 2 * len(sets)
    offs, at = [], head_len + len(coverage)
    for blob in set_blobs:
        offs.append(at)
        at += len(blob)
    return u16(1, head_len, 4, 0, len(sets)) + u16(*offs) + coverage + b"".join(set_blobs)


def pair_pos_2():
    coverage = u16(2, 1) + u16(1, 26, 0)
    class1 = u16(2, 2) + u16(1, 1, 1) + u16(20, 20, 1)  # A and T: class 1
    class2 = u16(1, 15, 8) + u16(1, 0, 0, 0, 0, 0, 0, 2)  # O: 1, V: 2
    values = s16(0, 0, 0, 0, -60, -80)  # class1 x class2
    base = 16 + len(values)
    return (u16(2, base, 4, 0, base + len(coverage), base + len(coverage) + len(class1), 2, 3) +
            values + coverage + class1 + class2)


def font(tables):
    tags = sorted(tables)
    n = len(tags)
    search = 16 * (1 << (n.bit_length() - 1))
    out = u32(0x00010000) + u16(n, search, (search // 16).bit_length() - 1, 16 * n - search)
    offset = 12 + 16 * n
    directory, blobs = b"", b""
    for tag in tags:
        data = tables[tag]
        padded = data + b"\0" * (-len(data) % 4)
        checksum = sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF
        directory += tag.encode() + u32(checksum, offset + len(blobs), len(data))
        blobs += padded
    return out + directory + blobs


def base():
    loca, glyf = loca_glyf()
    return {"head": head(), "hhea": hhea(), "maxp": maxp(), "hmtx": hmtx(), "loca": loca,
            "glyf": glyf}


def simple_glyph(box, ends, instructions, flags, xs, ys):
    return (s16(len(ends), *box) + u16(*ends) + u16(len(instructions)) + bytes(instructions) +
            bytes(flags) + xs + ys)


def outline_glyphs():
    """Glyph 0 (missing) a square, 1 a triangle, 2 two curved contours, 3 a
    composite of 1 and 2, 4 a composite of 3; the rest empty."""
    square = simple_glyph((0, 0, 500, 700), [3], [], [0x09, 3],  # one on-curve flag, 3 repeats
                          s16(0, 0, 500, 0), s16(0, 700, 0, -700))
    triangle = simple_glyph((0, 0, 500, 700), [2], [], [0x09, 2],
                            s16(0, 250, 250), s16(0, 700, -700))
    # Points (100,100) (100,350)' (350,350) (350,100)' | (150,150)' (250,150)' (250,250);
    # ' is off the curve. Bit 1: on the curve, 2/4: x/y a byte, 16/32: x/y
    # same or positive.
    curves = simple_glyph((100, 100, 350, 350), [3, 6], [0xB0, 0x00],
                          [55, 52, 51, 20, 38, 50, 53],
                          bytes([100, 250, 200, 100]), bytes([100, 250, 250, 50, 100]))
    # Words with a uniform scale and MORE, then bytes with x and y scales.
    both = (s16(-2, 10, 15, 510, 720) + u16(0x0001 | 0x0002 | 0x0008 | 0x0020, 1) + s16(10, 20) +
            u16(0x4000) + u16(0x0002 | 0x0040, 2) + bytes([5, 0xFB]) + u16(0x4000, 0x4000))
    # A byte offset with a two by two transform.
    nested = s16(-1, 10, 15, 510, 720) + u16(0x0002 | 0x0080, 3) + bytes([0, 0]) + u16(
        0x4000, 0, 0, 0x4000)
    return [square, triangle, curves, both, nested] + [b""] * (NUM_GLYPHS - 5)


def outline_loca_glyf(long_loca):
    offsets, glyf = [], b""
    for g in outline_glyphs():
        offsets.append(len(glyf))
        glyf += g + b"\0" * (-len(g) % 4)
    offsets.append(len(glyf))
    loca = u32(*offsets) if long_loca else u16(*[o // 2 for o in offsets])
    return loca, glyf


def outline_seeds():
    seeds = {}
    for name, long_loca in (("outlines_short_loca.ttf", False), ("outlines_long_loca.ttf", True)):
        tables = base()
        tables["head"] = head(long_loca)
        tables["loca"], tables["glyf"] = outline_loca_glyf(long_loca)
        tables.update({"cmap": cmap_table(3, 1, cmap4()), "kern": kern()})
        seeds[name] = tables
    return seeds


def main():
    args = sys.argv[1:]
    outlines = "--outlines" in args
    args = [a for a in args if a != "--outlines"]
    out_dir = args[0] if args else "."
    seeds = {
        "cmap4_kern.ttf": {"cmap": cmap_table(3, 1, cmap4()), "kern": kern()},
        "cmap12_pairs_by_glyph.ttf": {"cmap": cmap_table(3, 10, cmap12()),
                                      "GPOS": gpos(pair_pos_1())},
        "cmap0_plain.ttf": {"cmap": cmap_table(0, 3, cmap0())},
        "cmap6_pairs_by_class.ttf": {"cmap": cmap_table(0, 3, cmap6()),
                                     "GPOS": gpos(pair_pos_2())},
    }
    for name, extra in seeds.items():
        tables = base()
        tables.update(extra)
        seeds[name] = tables
    if outlines:
        seeds.update(outline_seeds())
    for name, tables in seeds.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(font(tables))


if __name__ == "__main__":
    main()
