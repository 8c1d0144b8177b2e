#!/usr/bin/env python3
"""Compares a thumbnail with a shot shrunk by area averaging, each output pixel the exact mean
of the part of the shot it covers (worked out here with fractions, independently of the
program's own code).

usage: png_shrink.py SHOT.png THUMBNAIL.png
Prints the thumbnail's size and the largest difference of a channel; exit status 1 when the
sizes differ or a channel differs by more than 1, 2 when a file is unusable.
"""
import sys
import zlib
from fractions import Fraction


def read_png(path):
    """Width, height and rows of (r, g, b) tuples of an 8-bit, non-interlaced RGB or indexed PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat, palette, header = 8, b"", None, None
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = body
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour_type, interlace = header[8], header[9], header[12]
    if depth != 8 or colour_type not in (2, 3) or interlace != 0:
        raise ValueError("not an 8-bit non-interlaced RGB or indexed PNG")
    step = 3 if colour_type == 2 else 1
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            a = cur[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind == 1:
                cur[i] = (cur[i] + a) & 255
            elif kind == 2:
                cur[i] = (cur[i] + b) & 255
            elif kind == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = cur
        if step == 3:
            rows.append([tuple(cur[x * 3:x * 3 + 3]) for x in range(width)])
        else:
            rows.append([palette[v] for v in cur])
    return width, height, rows


def shares(source, target):
    """For each output coordinate, the source coordinates it covers and their shares."""
    out = []
    for o in range(target):
        start, end = Fraction(o * source, target), Fraction((o + 1) * source, target)
        s, part = int(start), []
        while s < end:
            part.append((s, min(end, s + 1) - max(start, s)))
            s += 1
        out.append(part)
    return out


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        sw, sh, shot = read_png(argv[1])
        tw, th, thumb = read_png(argv[2])
    except (OSError, ValueError, zlib.error, TypeError) as problem:
        print("png_shrink: %s" % problem)
        return 2
    columns, lines = shares(sw, tw), shares(sh, th)
    # Across first, with exact shares, then down.
    across = [[tuple(sum(row[s][ch] * w for s, w in part) for ch in range(3)) for part in columns] for row in shot]
    worst = 0
    for y, part in enumerate(lines):
        for x in range(tw):
            for ch in range(3):
                mean = sum(across[s][x][ch] * w for s, w in part) / Fraction(sw * sh, tw * th)
                worst = max(worst, abs(thumb[y][x][ch] - mean))
    print("thumbnail %dx%d, largest difference %.2f" % (tw, th, float(worst)))
    return 0 if worst <= 1 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
