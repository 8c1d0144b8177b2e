#!/usr/bin/env python3
"""Builds the embedded code page 437 glyph tables in screen/fonts/ from Debian's console-setup VGA fonts.

    python3 tools/make_fonts.py [--fonts /usr/share/consolefonts] [--out screen/fonts]

Reads the PSF fonts (version 1 or 2, gzip), takes for every code page 437 code the glyph of that
code's Unicode character from the first font in the list that has a trustworthy one, fills what is
still missing, checks the result and writes the three tables to FontGlyphs.cpp. The declarations
(FontGlyphs.h) and Font() (Fonts.h, Fonts.cpp) are ordinary source files beside it. Only the
standard library is used; the build needs only the generated file, never console-setup.

Exit status: 0 written, 2 input fonts missing (the message names them and the Debian package).
"""

import argparse
import gzip
import os
import re
import struct
import sys

# --- code page 437 -----------------------------------------------------------------------------

# Python's cp437 codec maps 1..31 and 127 to control characters; the code page draws pictures.
_PICTURES = "\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A" \
            "\u266B\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192" \
            "\u2190\u221F\u2194\u25B2\u25BC"


def cp437_unicode(code):
    """The Unicode character whose glyph code page 437 shows for `code` (None for code 0)."""
    if code == 0:
        return None
    if code < 32:
        return ord(_PICTURES[code - 1])
    if code == 127:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))


BLANK_CODES = (0, 32, 255)  # nothing, space and no-break space

# --- sources -----------------------------------------------------------------------------------

# The files tried, in order. The Uni2 fonts come first for 14 rows (their glyphs are the 16-row
# VGA design less two rows); FullGreek comes first for 8 and 16 rows because it is the Uni2 design
# with true double-line box characters and triangles, where Uni2 has single-line and arrow
# stand-ins.
SOURCES = {
    8: ["FullGreek-VGA8", "Uni2-VGA8", "Uni1-VGA8", "Lat15-VGA8"],
    14: ["Uni2-VGA14", "FullGreek-VGA14", "Uni1-VGA14", "Lat15-VGA14"],
    16: ["FullGreek-VGA16", "Uni2-VGA16", "Uni1-VGA16", "Lat15-VGA16"],
}

# Codes for which a later file of the list is tried first. Uni2-VGA14 has a blank pilcrow, arrows
# for the triangles and single lines for the double-line box characters; the box and block set
# is taken from one file as a whole so that its lines lie on the same rows and join.
PREFER = {
    14: {"FullGreek-VGA14": [20, 30, 31] + list(range(176, 224))},
}

# Glyphs a source carries under the wrong Unicode character; "*" stands for every file of that
# height. Found by looking at the fonts; the duplicate check below catches the kind that copies
# another character's glyph.
WRONG = {
    8: {
        # The 8-row console-setup fonts draw the Greek letters with other characters' shapes.
        ("*", 224): "alpha drawn as sharp s",
        ("*", 226): "Gamma drawn as a box T-piece",
        ("*", 227): "pi drawn as identical-to",
        ("*", 228): "Sigma drawn as a double-line corner",
        ("*", 229): "sigma drawn as less-than",
        ("*", 231): "tau drawn as top half integral",
        ("*", 232): "Phi drawn as a double-line corner",
        ("*", 233): "Theta drawn as a double-line corner",
        ("*", 234): "Omega drawn as a box corner",
        ("*", 235): "delta drawn as Sigma",
        ("*", 237): "phi drawn as division sign",
        ("*", 238): "epsilon drawn as sigma",
    },
    14: {
        ("FullGreek-VGA14", 172): "one quarter drawn as OE ligature",
        ("Lat15-VGA14", 172): "one quarter drawn as OE ligature",
        ("Lat15-VGA14", 171): "one half drawn as oe ligature",
        ("FullGreek-VGA14", 252): "superscript n drawn as copyright sign",
        ("Lat15-VGA14", 252): "superscript n drawn as copyright sign",
        ("Lat15-VGA14", 21): "section sign drawn as s with caron",
    },
}

# Stand-ins for characters no source has: a related character whose glyph is used as it is.
RELATED = {
    0x25BA: [0x25B6, 0x25B8],  # black right-pointing pointer: triangles
    0x25C4: [0x25C0, 0x25C2],  # black left-pointing pointer
}

# Characters drawn as the left-right mirror image of another one.
MIRRORED = {
    0x2310: 0x00AC,  # reversed not sign
}

# Glyphs drawn here for the 8-row font, where console-setup has no trustworthy one. '#' is a set
# pixel; the shapes keep to the font's style (two-pixel strokes, bottom row for descenders).
DRAWN = {
    8: {
        158: ["#####...", "##..##..", "##..##..", "#####.#.", "##...###", "##....#.", "##....##", "........"],
        224: ["........", "........", ".###.##.", "##.###..", "##..#...", "##.###..", ".###.##.", "........"],
        226: ["#######.", "##...##.", "##......", "##......", "##......", "##......", "##......", "........"],
        227: ["........", "#######.", ".##.##..", ".##.##..", ".##.##..", ".##.##..", ".##.##..", "........"],
        228: ["#######.", "##...##.", ".##.....", "..##....", ".##.....", "##...##.", "#######.", "........"],
        229: ["........", "........", ".######.", "##.##...", "##.##...", "##.##...", ".###....", "........"],
        231: ["........", "........", ".######.", "##.##...", "...##...", "...##...", "....###.", "........"],
        232: ["..####..", "...##...", ".######.", "##.##.##", ".######.", "...##...", "..####..", "........"],
        233: ["..###...", ".##.##..", "##...##.", "#######.", "##...##.", ".##.##..", "..###...", "........"],
        234: ["..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.", "........"],
        235: ["...###..", "..##....", "...##...", ".#####..", "##..##..", "##..##..", ".####...", "........"],
        236: ["........", "........", ".###.##.", "##.##.##", "##.##.##", ".##.###.", "........", "........"],
        237: ["......##", ".....##.", ".######.", "##.##.##", "##.##.##", ".######.", ".##.....", "##......"],
        238: ["..###...", ".##.....", "##......", "#####...", "##......", ".##.....", "..###...", "........"],
        239: ["........", ".####...", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "........"],
        240: ["........", "#######.", "........", "#######.", "........", "#######.", "........", "........"],
    },
}

# The font each height is cut from when neither it nor a stand-in has a glyph (same design).
TALLER = {14: 16}

HEIGHTS = (8, 14, 16)

# The Debian package that installs the fonts above in /usr/share/consolefonts.
FONTS_PACKAGE = "console-setup-linux"

# --- PSF reading -------------------------------------------------------------------------------


class PsfFont:
    def __init__(self, name, height, glyphs, unicode_map):
        self.name = name
        self.height = height
        self.glyphs = glyphs            # list of bytes, one byte per row
        self.unicode_map = unicode_map  # code point -> glyph index (single characters only)

    def glyph(self, code_point):
        index = self.unicode_map.get(code_point)
        return None if index is None else self.glyphs[index]


def read_psf(path, name):
    with gzip.open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 0x01 else 256
        offset = 4
        glyphs = [data[offset + i * height: offset + (i + 1) * height] for i in range(count)]
        table = _psf1_table(data[offset + count * height:], count) if mode & 0x06 else {}
    elif data[:4] == b"\x72\xb5\x4a\x86":
        (_, header_size, flags, count, glyph_size, height, width) = struct.unpack_from("<7I", data, 4)
        if width != 8 or glyph_size != height:
            raise SystemExit(f"{path}: {width}x{height} glyphs, need 8 pixels wide")
        glyphs = [data[header_size + i * glyph_size: header_size + (i + 1) * glyph_size]
                  for i in range(count)]
        table = _psf2_table(data[header_size + count * glyph_size:], count) if flags & 1 else {}
    else:
        raise SystemExit(f"{path}: not a PSF font")
    if not table:
        raise SystemExit(f"{path}: has no Unicode table")
    return PsfFont(name, height, [bytes(g) for g in glyphs], table)


def _psf1_table(data, count):
    table, glyph, in_sequence = {}, 0, False
    for (value,) in struct.iter_unpack("<H", data[: len(data) // 2 * 2]):
        if glyph >= count:
            break
        if value == 0xFFFF:
            glyph, in_sequence = glyph + 1, False
        elif value == 0xFFFE:
            in_sequence = True
        elif not in_sequence:
            table.setdefault(value, glyph)
    return table


def _psf2_table(data, count):
    table = {}
    for glyph, entry in enumerate(data.split(b"\xff")[:count]):
        singles = entry.split(b"\xfe")[0]  # sequences follow 0xFE and are not single characters
        for ch in singles.decode("utf-8", errors="strict"):
            table.setdefault(ord(ch), glyph)
    return table


def source_file(fonts_dir, name):
    return os.path.join(fonts_dir, name + ".psf.gz")


def missing_sources(fonts_dir):
    """The input font files that are not there, in the order they are read."""
    names = dict.fromkeys(name for height in HEIGHTS for name in SOURCES[height])
    return [source_file(fonts_dir, name) for name in names if not os.path.isfile(source_file(fonts_dir, name))]


def report_missing(fonts_dir, missing):
    lines = [f"make_fonts.py: {len(missing)} console font file(s) missing from {fonts_dir}:"]
    lines += [f"  {path}" for path in missing]
    lines.append(f"They come with Debian's {FONTS_PACKAGE} package: apt-get install {FONTS_PACKAGE}")
    lines.append("(or point --fonts at a folder that has them). Nothing was written.")
    print("\n".join(lines), file=sys.stderr)


# --- glyph helpers -----------------------------------------------------------------------------

def parse_drawing(rows, height):
    if len(rows) != height or any(len(r) != 8 or set(r) - set(".#") for r in rows):
        raise SystemExit(f"bad drawing {rows}")
    return bytes(int(r.replace(".", "0").replace("#", "1"), 2) for r in rows)


def mirror(glyph):
    """Left-right mirror image within the glyph's own ink columns, so it keeps its place."""
    columns = [x for x in range(8) if any(row >> (7 - x) & 1 for row in glyph)]
    if not columns:
        return glyph
    low, high = columns[0], columns[-1]
    out = []
    for row in glyph:
        value = 0
        for x in range(8):
            if row >> (7 - x) & 1:
                value |= 1 << (7 - (low + high - x))
        out.append(value)
    return bytes(out)


def cut_to_height(glyph, height):
    """The `height` rows of a taller glyph that keep all its ink, starting as high as possible
    (the fonts share their top rows)."""
    for start in range(len(glyph) - height + 1):
        if not any(glyph[:start]) and not any(glyph[start + height:]):
            return glyph[start: start + height]
    return None


def art(glyph):
    return " ".join(format(row, "08b").replace("0", ".").replace("1", "#") for row in glyph)


# --- building ----------------------------------------------------------------------------------


class BuiltFont:
    def __init__(self, height):
        self.height = height
        self.glyphs = [None] * 256
        self.origin = [""] * 256      # where each glyph came from
        self.filled = {}              # code -> how it was filled
        self.used_files = []


def build_font(height, fonts_dir, built):
    out = BuiltFont(height)
    sources = [read_psf(source_file(fonts_dir, name), name) for name in SOURCES[height]]
    for font in sources:
        if font.height != height:
            raise SystemExit(f"{font.name}: {font.height} rows, expected {height}")
    wrong = WRONG.get(height, {})
    prefer = PREFER.get(height, {})

    def trustworthy(font, code):
        return (font.name, code) not in wrong and ("*", code) not in wrong

    def order_for(code):
        first = [f for f in sources if code in prefer.get(f.name, ())]
        return first + [f for f in sources if f not in first]

    for code in range(256):
        if code == 0:
            out.glyphs[0], out.origin[0] = bytes(height), "blank"
            continue
        cp = cp437_unicode(code)
        for font in order_for(code):
            glyph = font.glyph(cp)
            if glyph is not None and trustworthy(font, code):
                out.glyphs[code], out.origin[code] = glyph, font.name
                break

    # Stand-ins, in order: a related character, a taller font of the same design, a mirror
    # image, a drawing.
    taken = {g for g in out.glyphs if g is not None}
    for code in range(256):
        if out.glyphs[code] is not None:
            continue
        cp = cp437_unicode(code)
        glyph, how = None, None
        for related in RELATED.get(cp, []):
            for font in sources:
                candidate = font.glyph(related)
                # A stand-in that copies another code's glyph would make two codes look alike
                # (the Uni2 fonts give the pointers the arrows' glyphs).
                if candidate is not None and candidate not in taken:
                    glyph, how = candidate, f"glyph of U+{related:04X} from {font.name}"
                    break
            if glyph is not None:
                break
        if glyph is None and height in TALLER and TALLER[height] in built:
            taller = built[TALLER[height]]
            glyph = cut_to_height(taller.glyphs[code], height)
            if glyph is not None:
                how = f"cut from the {TALLER[height]}-row glyph ({taller.origin[code]})"
        if glyph is None and cp in MIRRORED:
            for font in sources:
                source = font.glyph(MIRRORED[cp])
                if source is not None:
                    glyph, how = mirror(source), f"mirror image of U+{MIRRORED[cp]:04X} from {font.name}"
                    break
        if glyph is None and code in DRAWN.get(height, {}):
            glyph, how = parse_drawing(DRAWN[height][code], height), "drawn in tools/make_fonts.py"
        if glyph is None:
            raise SystemExit(f"{height} rows: no glyph for code {code} (U+{cp:04X})")
        reasons = sorted({reason for (name, wrong_code), reason in wrong.items() if wrong_code == code})
        if reasons:
            how += f" (console-setup's is wrong: {'; '.join(reasons)})"
        out.glyphs[code], out.origin[code], out.filled[code] = glyph, "filled", how
        taken.add(glyph)

    out.used_files = [f.name for f in sources if f.name in out.origin or
                      any(f.name in how for how in out.filled.values())]
    check_font(out)
    return out


# --- checks ------------------------------------------------------------------------------------

def check_font(font):
    h = font.height
    g = font.glyphs
    problems = []
    for code in range(256):
        blank = not any(g[code])
        if blank != (code in BLANK_CODES):
            problems.append(f"code {code} is {'blank' if blank else 'not blank'}")
    seen = {}
    for code in range(256):
        if code in BLANK_CODES:
            continue
        if g[code] in seen:
            problems.append(f"codes {seen[g[code]]} and {code} have the same glyph ({font.origin[code]})")
        seen.setdefault(g[code], code)
    if any(row != 0xFF for row in g[219]):
        problems.append("219 is not a full block")
    line_rows = [y for y in range(h) if g[196][y]]
    if not line_rows or any(g[196][y] != 0xFF for y in line_rows):
        problems.append("196 is not a full-width horizontal line")
    vertical = g[179][0]
    if not vertical or any(row != vertical for row in g[179]):
        problems.append("179 is not a vertical line through the whole cell")
    # Each corner: its horizontal stroke on 196's rows reaches its side of the cell from the
    # vertical stroke, and its vertical stroke is 179's, up or down to the cell edge.
    first_col = min(x for x in range(8) if vertical >> (7 - x) & 1)
    last_col = max(x for x in range(8) if vertical >> (7 - x) & 1)
    to_right = 0xFF >> first_col
    to_left = (0xFF << (7 - last_col)) & 0xFF
    corners = {218: (to_right, "down"), 191: (to_left, "down"), 192: (to_right, "up"), 217: (to_left, "up")}
    for code, (mask, direction) in corners.items():
        glyph = g[code]
        if any(glyph[y] & mask != mask for y in line_rows):
            problems.append(f"corner {code} does not meet the horizontal line")
        rows = range(line_rows[-1] + 1, h) if direction == "down" else range(0, line_rows[0])
        if any(glyph[y] != vertical for y in rows):
            problems.append(f"corner {code} does not meet the vertical line")
    for code, side in ((26, "right"), (27, "left")):
        left = sum(bin(row >> 4).count("1") for row in g[code])
        right = sum(bin(row & 0x0F).count("1") for row in g[code])
        if (right <= left) if side == "right" else (left <= right):
            problems.append(f"arrow {code} does not point {side}")
    if problems:
        raise SystemExit(f"{h}-row font:\n  " + "\n  ".join(problems))


# --- writing -----------------------------------------------------------------------------------

def console_setup_version():
    try:
        with gzip.open(f"/usr/share/doc/{FONTS_PACKAGE}/changelog.gz", "rt", encoding="utf-8") as f:
            match = re.match(r"console-setup \(([^)]+)\)", f.readline())
            return match.group(1) if match else None
    except OSError:
        return None


def describe(code):
    cp = cp437_unicode(code)
    if cp is None:
        return "0x00"
    if 0x20 < cp < 0x7F:
        return f"0x{code:02X} '{chr(cp)}'" if chr(cp) not in "\\" else f"0x{code:02X} backslash"
    return f"0x{code:02X} U+{cp:04X}"


def header_comment(fonts, version):
    lines = [
        "Code page 437 glyph tables behind Font(): 8 pixels wide, one byte per row, most significant",
        "bit leftmost, 256 glyphs a table in code page order.",
        "Generated by tools/make_fonts.py; do not edit, run it again.",
        f"Source: Debian console-setup{' ' + version if version else ''} ({FONTS_PACKAGE}, /usr/share/consolefonts).",
        "Font licence: see screen/fonts/LICENSE-fonts.txt.",
    ]
    for font in fonts:
        lines.append("")
        lines.append(f"8x{font.height}: " + ", ".join(f"{name}.psf.gz" for name in font.used_files))
        if font.filled:
            lines.append("Glyphs the sources lack or have wrong, and how they were made:")
            for code, how in sorted(font.filled.items()):
                lines.append(f"  {describe(code)}: {how}")
    return "".join(f"// {line}".rstrip() + "\n" for line in lines)


def table_cpp(font):
    name = f"kGlyphs8x{font.height}"
    parts = [f"const std::uint8_t {name}[] = {{\n"]
    for code, glyph in enumerate(font.glyphs):
        parts.append("    " + ", ".join(f"0x{row:02X}" for row in glyph) + f",  // {describe(code)}\n")
    parts.append("};\n\n")
    parts.append(f"const std::size_t {name}Bytes = sizeof({name});\n")
    return "".join(parts)


def glyphs_cpp(fonts, version):
    return (header_comment(fonts, version) + '#include "screen/fonts/FontGlyphs.h"\n\n'
            + "namespace kov::fonts {\n\n" + "\n".join(table_cpp(font) for font in fonts)
            + "\n}  // namespace kov::fonts\n")


def write(path, text):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--fonts", default="/usr/share/consolefonts", help="console-setup font directory")
    parser.add_argument("--out", default=os.path.join(root, "screen", "fonts"), help="output directory")
    args = parser.parse_args()

    missing = missing_sources(args.fonts)
    if missing:
        report_missing(args.fonts, missing)
        return 2

    version = console_setup_version()
    built = {}
    for height in (16, 14, 8):  # 16 first: 14 is cut from it where needed
        built[height] = build_font(height, args.fonts, built)

    os.makedirs(args.out, exist_ok=True)
    write(os.path.join(args.out, "FontGlyphs.cpp"), glyphs_cpp([built[h] for h in HEIGHTS], version))

    for height in HEIGHTS:
        font = built[height]
        print(f"8x{height}: from {', '.join(font.used_files)}")
        for code, how in sorted(font.filled.items()):
            print(f"  {describe(code)}: {how}")
            print(f"      {art(font.glyphs[code])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
