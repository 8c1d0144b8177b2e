#!/usr/bin/env python3
"""Checks colours in an xwd dump of the kovgraph window.

usage: xwd_probe.py FILE.xwd [--whole | --whole-text] CHECK...

The window shows one 4:3 picture, the largest that fits, centred on black; the 720x400 text
screen and the 640x480 graphics screen both fill it. With --whole (the graphics screen) or
--whole-text (the text screen) the picture is that screen by whole factors across and down: of
those that fit, the closest to 4:3, and of equally close ones the largest. Checks (colours as
R,G,B):
  size W H                 the window is W by H pixels
  cell ROW COL R,G,B       the top-left pixel of text cell (ROW, COL), 1-based, in text mode
  dot ROW COL DX DY R,G,B   pixel (DX, DY) of the 9x16 text cell (ROW, COL)
  pixel X Y R,G,B          the pixel (X, Y) of the 640x480 graphics screen
  count X1 Y1 X2 Y2 R,G,B MIN   at least MIN graphics pixels of that colour in the rectangle
  picture                  what is not black fills exactly the picture rectangle
  edge R,G,B               the middle of the picture's left edge
  only-palette [SHOT.png]  every pixel of the window is black or one of the palette's colours:
                           those of the shot's PNG palette (a kovgraph-replay shot of that
                           screen) when given and readable, else the 16 VGA colours
  notice                   the screenshot's notice, white on blue, over the picture's bottom
  no-notice                no such notice
Prints one line per failed check; exit status 1 when any failed, 2 when the file is unusable.
"""
import math
import struct
import sys


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 100:
        raise ValueError("file too short")
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format = fields[0], fields[1], fields[2]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError("unsupported xwd (version %d, format %d, %d bpp)" % (version, pixmap_format, bits_per_pixel))
    offset = header_size + ncolors * 12
    image = data[offset:offset + bytes_per_line * height]
    if len(image) < bytes_per_line * height:
        raise ValueError("image data truncated")
    step = bits_per_pixel // 8
    endian = "<" if byte_order == 0 else ">"

    def shift_of(mask):
        s = 0
        while mask and not (mask >> s) & 1:
            s += 1
        return s

    shifts = [shift_of(m) for m in (red_mask, green_mask, blue_mask)]
    masks = (red_mask, green_mask, blue_mask)

    def pixel(x, y):
        at = y * bytes_per_line + x * step
        raw = image[at:at + step] + (b"\0" if step == 3 else b"")
        if step == 3 and endian == ">":
            raw = b"\0" + image[at:at + 3]
        value = struct.unpack(endian + "I", raw)[0]
        return tuple((value & m) >> s for m, s in zip(masks, shifts))

    return width, height, pixel


VGA_COLOURS = {(r, g, b) for r, g, b in [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
    (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
    (255, 85, 255), (255, 255, 85), (255, 255, 255)]}


def png_palette(path):
    """The colours of a PNG's PLTE chunk; empty when the file cannot be read."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return []
    at = 8
    while at + 8 <= len(data):
        length = struct.unpack(">I", data[at:at + 4])[0]
        if data[at + 4:at + 8] == b"PLTE":
            body = data[at + 8:at + 8 + length]
            return [tuple(body[j:j + 3]) for j in range(0, len(body) - 2, 3)]
        at += 12 + length
    return []


def whole_factors(sw, sh, width, height):
    best = None
    for down in range(1, height // sh + 1):
        for across in range(1, width // sw + 1):
            distance = abs(math.log(sw * across * 3 / (sh * down * 4)))
            key = (round(distance, 9), -(sw * across * sh * down))
            if best is None or key < best[0]:
                best = (key, across, down)
    return (best[1], best[2]) if best else None


def picture_rect(width, height, whole):
    """The 4:3 picture's rectangle, or the screen `whole` ((720, 400) or (640, 480)) by whole
    factors, centred."""
    if whole:
        factors = whole_factors(whole[0], whole[1], width, height)
        if factors:
            w, h = whole[0] * factors[0], whole[1] * factors[1]
            return (width - w) // 2, (height - h) // 2, w, h
    w = width
    h = w * 3 // 4
    if h > height:
        h = height
        w = h * 4 // 3
    return (width - w) // 2, (height - h) // 2, w, h


def bounds_not_black(width, height, pixel):
    """Left, top, right, bottom of the pixels that are not black (sampled every 2 pixels
    inside, exactly at the edges)."""
    rows = [y for y in range(height) if any(pixel(x, y) != (0, 0, 0) for x in range(0, width, 4))]
    cols = [x for x in range(width) if any(pixel(x, y) != (0, 0, 0) for y in range(0, height, 4))]
    if not rows or not cols:
        return 0, 0, -1, -1
    return cols[0], rows[0], cols[-1], rows[-1]


def colour(text):
    parts = tuple(int(v) for v in text.split(","))
    if len(parts) != 3:
        raise ValueError("colour %r is not R,G,B" % text)
    return parts


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        width, height, pixel = read_xwd(argv[1])
    except (OSError, ValueError) as problem:
        print("xwd_probe: %s: %s" % (argv[1], problem))
        return 2
    args = argv[2:]
    whole = None
    if args and args[0] in ("--whole", "--whole-text"):
        whole, args = ((640, 480) if args[0] == "--whole" else (720, 400)), args[1:]
    px, py, pw, ph = picture_rect(width, height, whole)

    def candidates(x, y, text_mode):
        # The window pixels whose centres lie inside screen pixel (x, y): the 720x400 text
        # screen and the 640x480 graphics screen fill the same picture rectangle.
        sw, sh = (720, 400) if text_mode else (640, 480)
        xs = [X for X in range(int(x * pw / sw), int((x + 1) * pw / sw) + 1)
              if x * pw / sw <= X + 0.5 < (x + 1) * pw / sw] or [int((x + 0.5) * pw / sw)]
        ys = [Y for Y in range(int(y * ph / sh), int((y + 1) * ph / sh) + 1)
              if y * ph / sh <= Y + 0.5 < (y + 1) * ph / sh] or [int((y + 0.5) * ph / sh)]
        return [(px + X, py + Y) for Y in ys for X in xs]

    def shows(x, y, text_mode, want):
        # Sharp scaling blends where two screen pixels meet; a pixel shows its colour where its
        # share of the window is its own.
        seen = [pixel(*c) for c in candidates(x, y, text_mode)]
        return want in seen, seen[len(seen) // 2]

    failures = []
    i = 0
    while i < len(args):
        kind = args[i]
        if kind == "size":
            want = (int(args[i + 1]), int(args[i + 2]))
            if (width, height) != want:
                failures.append("window is %dx%d, expected %dx%d" % (width, height, want[0], want[1]))
            i += 3
        elif kind == "cell":
            row, col, want = int(args[i + 1]), int(args[i + 2]), colour(args[i + 3])
            ok, got = shows((col - 1) * 9, (row - 1) * 16, True, want)
            if not ok:
                failures.append("cell %d,%d is %s, expected %s" % (row, col, got, want))
            i += 4
        elif kind == "dot":
            row, col, dx, dy = (int(v) for v in args[i + 1:i + 5])
            want = colour(args[i + 5])
            ok, got = shows((col - 1) * 9 + dx, (row - 1) * 16 + dy, True, want)
            if not ok:
                failures.append("pixel %d,%d of cell %d,%d is %s, expected %s" % (dx, dy, row, col, got, want))
            i += 6
        elif kind == "pixel":
            x, y, want = int(args[i + 1]), int(args[i + 2]), colour(args[i + 3])
            ok, got = shows(x, y, False, want)
            if not ok:
                failures.append("pixel %d,%d is %s, expected %s" % (x, y, got, want))
            i += 4
        elif kind == "count":
            x1, y1, x2, y2 = (int(v) for v in args[i + 1:i + 5])
            want, minimum = colour(args[i + 5]), int(args[i + 6])
            n = sum(1 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1) if shows(x, y, False, want)[0])
            if n < minimum:
                failures.append("%d pixels of %s in (%d,%d)-(%d,%d), expected at least %d"
                                % (n, want, x1, y1, x2, y2, minimum))
            i += 7
        elif kind == "edge":
            # The middle of the picture's left edge, where the visual bell draws its frame.
            want = colour(args[i + 1])
            got = pixel(px + 1, py + ph // 2)
            if got != want:
                failures.append("the picture's left edge is %s, expected %s" % (got, want))
            i += 2
        elif kind in ("notice", "no-notice"):
            # The notice bar: a run of at least a tenth of the picture's width in VGA blue,
            # in its bottom eighth, with white text on it.
            blue, white = (0, 0, 170), (255, 255, 255)
            found = False
            for y in range(py + ph * 7 // 8, py + ph):
                row = [pixel(x, y) for x in range(px, px + pw)]
                if row.count(blue) >= pw // 10 and white in row:
                    found = True
                    break
            if found != (kind == "notice"):
                failures.append("the notice is %s" % ("missing" if kind == "notice" else "still shown"))
            i += 1
        elif kind == "only-palette":
            palette = set(VGA_COLOURS)
            if i + 1 < len(args) and args[i + 1].endswith(".png"):
                shot_palette = png_palette(args[i + 1])
                if shot_palette:
                    palette = set(shot_palette) | {(0, 0, 0)}
                i += 1
            others = {}
            for y in range(height):
                for x in range(width):
                    p = pixel(x, y)
                    if p not in palette:
                        others[p] = others.get(p, 0) + 1
            if others:
                failures.append("%d colours that are no VGA colour, e.g. %s" % (len(others), sorted(others)[:4]))
            i += 1
        elif kind == "picture":
            # Everything not black lies in the picture rectangle and reaches its four edges.
            left, top, right, bottom = bounds_not_black(width, height, pixel)
            got = (left, top, right - left + 1, bottom - top + 1) if right >= left else None
            if got != (px, py, pw, ph):
                failures.append("the picture covers %s, expected %s" % (got, (px, py, pw, ph)))
            i += 1
        else:
            print("xwd_probe: unknown check %r" % kind)
            return 2
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
