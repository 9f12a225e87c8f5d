#!/usr/bin/python3
"""Draws Verinum's icons and issuer logos into this folder.

Standard library only, and deterministic: the same script always writes the same bytes, so
the committed files can be checked against it (--check). Every picture is a plain drawing
of our own: card shapes with the family name in a pixel font, and simple symbols.

Each picture is drawn at the size of every display scale the program supports (100, 125,
150 and 200 %), each size on its own pixel grid rather than stretched from another.

    /usr/bin/python3 res/art/draw_art.py          # rewrite the files
    /usr/bin/python3 res/art/draw_art.py --check  # exit 1 if a committed file differs
    /usr/bin/python3 res/art/draw_art.py --expect DIR  # the resource tests' expectations
"""

import itertools
import math
import pathlib
import struct
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent

# --------------------------------------------------------------------------------------
# File formats


BI_RLE8 = 1
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _rgbquads(palette, count):
    padded = list(palette) + [(0, 0, 0)] * (count - len(palette))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in padded)


def _row_bytes(bits_per_row):
    return (bits_per_row + 31) // 32 * 4


def _pack_rows(rows, bpp):
    """Bottom-up DIB rows, each padded to 32 bits. Rows hold palette indices or RGB."""
    out = bytearray()
    for row in reversed(rows):
        line = bytearray()
        if bpp == 24:
            for (r, g, b) in row:
                line += bytes((b, g, r))
        elif bpp == 8:
            line += bytes(row)
        elif bpp in (4, 1):
            per_byte = 8 // bpp
            for i in range(0, len(row), per_byte):
                byte = 0
                for j, v in enumerate(row[i:i + per_byte]):
                    byte |= v << (8 - bpp * (j + 1))
                line.append(byte)
        else:
            raise ValueError(bpp)
        line += bytes(_row_bytes(len(row) * bpp) - len(line))
        out += line
    return bytes(out)


def bmp8(indices, palette):
    """A 256-colour file: BITMAPFILEHEADER, BITMAPINFOHEADER, full palette, pixels."""
    h, w = len(indices), len(indices[0])
    pixels = _pack_rows(indices, 8)
    offset = 14 + 40 + 256 * 4
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(pixels), 0, 0, 256, 0)
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return head + info + _rgbquads(palette, 256) + pixels


def png(rows):
    """A PNG file of RGBA rows. Each row takes the filter that leaves the fewest distinct
    bytes, a cheap stand-in for the one that compresses best; zlib's output is fixed for a
    given input and level."""
    h, w = len(rows), len(rows[0])
    raw, above = bytearray(), bytes(4 * w)
    for row in rows:
        line = bytes(v for pixel in row for v in pixel)
        left = bytes(4) + line[:-4]
        candidates = [
            bytes([0]) + line,
            bytes([1]) + bytes((x - a) & 255 for x, a in zip(line, left)),
            bytes([2]) + bytes((x - u) & 255 for x, u in zip(line, above)),
        ]
        raw += min(candidates, key=lambda c: (len(set(c[1:])), c[0]))
        above = line

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body)))
    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)  # 8 bits a channel, RGBA
    return (PNG_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def ico(images):
    """An .ico file. Each image is (bpp, pixels, mask, palette): pixels are palette indices
    (4 or 8 bpp) or RGB (24 bpp); mask rows hold 1 where the background shows through.
    An image may also be ("png", RGBA rows), which Windows since Vista and Wine load as a
    32-bit image: it keeps the larger images of the higher display scales small."""
    blobs = []
    for image in images:
        if image[0] == "png":
            rows = image[1]
            blobs.append((len(rows[0]), len(rows), 32, png(rows)))
            continue
        bpp, pixels, mask, palette = image
        h, w = len(pixels), len(pixels[0])
        colours = _pack_rows(pixels, bpp)
        andmask = _pack_rows(mask, 1)
        info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, bpp, 0,
                           len(colours) + len(andmask), 0, 0, 0, 0)
        table = _rgbquads(palette, 1 << bpp) if bpp <= 8 else b""
        blobs.append((w, h, bpp, info + table + colours + andmask))
    out = bytearray(struct.pack("<HHH", 0, 1, len(blobs)))
    offset = 6 + 16 * len(blobs)
    for w, h, bpp, blob in blobs:
        count = 16 if bpp == 4 else 0
        out += struct.pack("<BBBBHHII", w % 256, h % 256, count, 0, 1, bpp, len(blob), offset)
        offset += len(blob)
    for *_, blob in blobs:
        out += blob
    return bytes(out)


def _rle8_row(row):
    """One row in the run-length code of 8-bit bitmaps: a run of one index as (count, index),
    and three or more pixels that do not repeat as (0, count, indices, padding to a word)."""
    runs = []
    for v in row:
        if runs and runs[-1][0] == v and runs[-1][1] < 255:
            runs[-1][1] += 1
        else:
            runs.append([v, 1])
    out, single = bytearray(), []

    def flush():
        if len(single) >= 3:
            out.extend((0, len(single), *single))
            if len(single) % 2:
                out.append(0)
        else:
            for v in single:
                out.extend((1, v))
        single.clear()

    for v, n in runs:
        if n == 1 and len(single) < 255:
            single.append(v)
            continue
        flush()
        if n == 1:
            single.append(v)
        else:
            out.extend((n, v))
    flush()
    return out


def bmp_rle8(indices, palette):
    """A run-length coded 8-bit file whose palette holds only the colours used: the larger
    logos are mostly runs of one colour, and this keeps the program small."""
    h, w = len(indices), len(indices[0])
    pixels = bytearray()
    for row in reversed(indices):
        pixels += _rle8_row(row) + b"\0\0"
    pixels[-1] = 1  # the last end of line becomes the end of the picture
    offset = 14 + 40 + 4 * len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, BI_RLE8, len(pixels), 0, 0,
                       len(palette), 0)
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return head + info + _rgbquads(palette, len(palette)) + bytes(pixels)


def _unrle8(data, w, h):
    rows, row, at = [], [], 0
    while True:
        n, v = data[at], data[at + 1]
        at += 2
        if n:
            row += [v] * n
        elif v in (0, 1):
            assert len(row) == w, (len(row), w)
            rows.append(row)
            row = []
            if v == 1:
                break
        else:
            assert v >= 3, "no delta records are written"
            row += data[at:at + v]
            at += v + v % 2
    assert len(rows) == h and at == len(data)
    return rows[::-1]


def read_bmp8(data):
    """Reads back what bmp8 or bmp_rle8 wrote: (width, height, rows of RGB)."""
    assert data[:2] == b"BM"
    offset = struct.unpack_from("<I", data, 10)[0]
    size, w, h, planes, bpp, compression = struct.unpack_from("<IiiHHI", data, 14)
    colours = struct.unpack_from("<I", data, 46)[0] or 256
    assert (size, planes, bpp) == (40, 1, 8) and compression in (0, BI_RLE8)
    assert offset == 54 + 4 * colours
    palette = [struct.unpack_from("<BBB", data, 54 + 4 * i)[::-1] for i in range(colours)]
    if compression == BI_RLE8:
        indices = _unrle8(data[offset:], w, h)
    else:
        stride = _row_bytes(w * 8)
        indices = [data[offset + (h - 1 - y) * stride:][:w] for y in range(h)]
    return w, h, [[palette[i] for i in line] for line in indices]


def read_ico(data):
    """Reads back the directory of an .ico: a list of (width, height, bpp, colour count),
    the bpp of a PNG image being "png"."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert (reserved, kind) == (0, 1)
    entries = []
    for i in range(count):
        w, h, colours, _, planes, bpp, size, offset = struct.unpack_from("<BBBBHHII", data,
                                                                          6 + 16 * i)
        if data[offset:offset + 8] == PNG_SIGNATURE:
            ihdr = struct.unpack_from(">4sIIBB", data, offset + 12)
            assert ihdr == (b"IHDR", w, h, 8, 6) and (planes, bpp) == (1, 32), ihdr
            assert offset + size <= len(data)
            entries.append((w, h, "png", colours))
            continue
        hdr = struct.unpack_from("<IiiHH", data, offset)
        assert hdr == (40, w or 256, 2 * (h or 256), 1, bpp), hdr
        assert offset + size <= len(data)
        entries.append((w or 256, h or 256, bpp, colours))
    return entries


# --------------------------------------------------------------------------------------
# Colours


def luminance(rgb):
    r, g, b = rgb
    return min(255, int(0.299 * r + 0.587 * g + 0.114 * b + 0.5))


def faded_grey(rgb):
    """The grey of an inactive logo: the colour's luminance moved most of the way towards the
    dialog's face, so the picture stays (the order of light and dark is kept) but is light and
    soft; the face colour itself stays exactly the face."""
    y = FACE_LUMINANCE + (luminance(rgb) - FACE_LUMINANCE) * GREY_STRENGTH
    y = int(y + 0.5)
    return (y, y, y)


def shade(rgb, f):
    return tuple(max(0, min(255, int(c * f + 0.5))) for c in rgb)


def mix(a, b, t):
    return tuple(int(x + (y - x) * t + 0.5) for x, y in zip(a, b))


# The sixteen colours that every display can show; the 16-colour icon images use only these.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]

# --------------------------------------------------------------------------------------
# Issuer logos: a card of the family's colour with its name in a pixel font

FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
}
GLYPH_H = 7

LOGO_W, LOGO_H = 50, 31
# The dialog's face colour on current Windows, so the card's cut corners blend in.
FACE = (240, 240, 240)
FACE_LUMINANCE = luminance(FACE)
# How much of the colour logo's contrast the grey logo keeps: light and low in contrast, so
# that a row of grey logos reads as "not this card" beside the one lit logo.
GREY_STRENGTH = 0.35
WHITE = (255, 255, 255)
GOLD = (226, 186, 64)
GOLD_EDGE = (150, 112, 30)

# (file stem, name lines, card colour). Colours are saturated and dark enough for white
# text, and each family's differs, so a colour logo and its grey partner differ in pixels.
FAMILIES = [
    ("visa", ["VISA"], (20, 112, 62)),
    ("mastercard", ["MASTER", "CARD"], (118, 40, 160)),
    ("amex", ["AMEX"], (205, 88, 0)),
    ("diners", ["DINERS"], (0, 118, 138)),
    ("discover", ["DISCOVER"], (172, 22, 52)),
    ("jcb", ["JCB"], (30, 72, 188)),
]


# The display scales the program draws for, as dots per inch, and the file-name suffix of
# each scale's pictures (none at 96 DPI, the size everything was first drawn at).
SCALES = [(96, ""), (120, "_125"), (144, "_150"), (192, "_200")]


def mul_div(n, dpi):
    """n pixels at 96 DPI at another DPI, rounded as the program's MulDiv(n, dpi, 96)."""
    return (n * dpi + 48) // 96


def at_scale(n, s):
    return int(n * s + 0.5)


def line_width(s):
    """Pixels of the rim, the chip's lines, the letters' strokes and the text's shadow: one
    up to 150 %, two at 200 %, so every line stays whole pixels wide and crisp."""
    return int(s)


def glyph_pixels(glyph, s):
    """The pixels of a glyph of the 5 x 7 font drawn s times as large with strokes
    line_width(s) wide: each dot of the font becomes a square pen placed at its scaled
    position, joined to its neighbours by straight lines (diagonal neighbours only where the
    glyph steps diagonally), so the letters keep their shape without blur. At s = 1 these
    are exactly the font's dots. Returns (set of (x, y), width)."""
    pen = line_width(s)
    dots = {(gx, gy) for gy, row in enumerate(glyph) for gx, bit in enumerate(row) if bit == "#"}
    pixels = set()

    def stamp(x, y):
        pixels.update((x + i, y + j) for i in range(pen) for j in range(pen))

    def join(a, b):
        (ax, ay), (bx, by) = [(at_scale(gx, s), at_scale(gy, s)) for gx, gy in (a, b)]
        steps = max(abs(bx - ax), abs(by - ay))
        for k in range(steps + 1):
            stamp(ax + round((bx - ax) * k / steps), ay + round((by - ay) * k / steps))

    for gx, gy in dots:
        stamp(at_scale(gx, s), at_scale(gy, s))
        for dx, dy in ((1, 0), (0, 1)):
            if (gx + dx, gy + dy) in dots:
                join((gx, gy), (gx + dx, gy + dy))
        for dx in (1, -1):
            if ((gx + dx, gy + 1) in dots and (gx + dx, gy) not in dots
                    and (gx, gy + 1) not in dots):
                join((gx, gy), (gx + dx, gy + 1))
    return pixels, at_scale(len(glyph[0]) - 1, s) + pen


def letter_gap(s):
    return max(1, at_scale(1, s))


def text_width(text, s):
    return (sum(glyph_pixels(FONT[c], s)[1] for c in text)
            + letter_gap(s) * (len(text) - 1))


def draw_text(img, text, x, y, colour, s):
    for c in text:
        pixels, width = glyph_pixels(FONT[c], s)
        for gx, gy in pixels:
            img[y + gy][x + gx] = colour
        x += width + letter_gap(s)


def inside_card(x, y, w, h, radius):
    """Pixel centres inside the rounded card that fills a w x h logo."""
    px, py = x + 0.5, y + 0.5
    cx = min(max(px, radius), w - radius)
    cy = min(max(py, radius), h - radius)
    return (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius


def draw_logo(lines, body, dpi):
    """The logo at the DPI's size, every part placed and sized for that size on its own
    (not the 96-DPI picture stretched), so edges and letters stay sharp."""
    s = dpi / 96
    w, h = mul_div(LOGO_W, dpi), mul_div(LOGO_H, dpi)
    t = line_width(s)
    radius = 4.0 * s
    img = [[FACE] * w for _ in range(h)]
    edge = shade(body, 0.55)
    near = [(dx, dy) for dx in range(-t, t + 1) for dy in range(-t, t + 1)
            if 0 < abs(dx) + abs(dy) <= t]
    for y in range(h):
        for x in range(w):
            if not inside_card(x, y, w, h, radius):
                continue
            rim = any(not (0 <= x + dx < w and 0 <= y + dy < h)
                      or not inside_card(x + dx, y + dy, w, h, radius) for dx, dy in near)
            img[y][x] = edge if rim else body
    # A chip, so the shape reads as a card even at the smallest size.
    x0, y0, x1, y1 = at_scale(5, s), at_scale(4, s), at_scale(13, s), at_scale(10, s)
    across, down = at_scale(6, s), at_scale(8, s)
    for y in range(y0, y1):
        for x in range(x0, x1):
            border = not (x0 + t <= x < x1 - t and y0 + t <= y < y1 - t)
            line = across <= y < across + t or down <= x < down + t
            img[y][x] = GOLD_EDGE if border or line else GOLD
    # The name sits in the space below the chip, with a shadow for contrast.
    top = at_scale(16 if len(lines) == 1 else 12, s)
    for i, text in enumerate(lines):
        x = (w - text_width(text, s)) // 2
        y = top + i * at_scale(GLYPH_H + 2, s)
        draw_text(img, text, x + t, y + t, edge, s)
        draw_text(img, text, x, y, WHITE, s)
    return img


def palettise(img):
    palette, index, rows = [], {}, []
    for row in img:
        out = []
        for c in row:
            if c not in index:
                index[c] = len(palette)
                palette.append(c)
            out.append(index[c])
        rows.append(out)
    assert len(palette) <= 256
    return rows, palette


def make_logos():
    """The bitmap files, and each logo's RGB rows by (file stem, DPI)."""
    files, looks = {}, {}
    for stem, lines, body in FAMILIES:
        for dpi, suffix in SCALES:
            colour = draw_logo(lines, body, dpi)
            indices, palette = palettise(colour)
            # The grey logo keeps the colour one's pixels and fades its palette, so each grey
            # pixel follows the luminance of the colour pixel at the same place. The 96-DPI
            # pair stays in its first, uncompressed form.
            write = bmp8 if dpi == 96 else bmp_rle8
            files[f"{stem}{suffix}.bmp"] = write(indices, palette)
            files[f"{stem}_grey{suffix}.bmp"] = write(indices, [faded_grey(c) for c in palette])
            looks[stem, dpi] = colour
            looks[f"{stem}_grey", dpi] = [[faded_grey(c) for c in row] for row in colour]
    return files, looks


def check_logos(files):
    seen = set()
    for (stem, _, _), (dpi, suffix) in itertools.product(FAMILIES, SCALES):
        w, h, colour = read_bmp8(files[f"{stem}{suffix}.bmp"])
        gw, gh, grey_rows = read_bmp8(files[f"{stem}_grey{suffix}.bmp"])
        assert (w, h) == (gw, gh) == (mul_div(LOGO_W, dpi), mul_div(LOGO_H, dpi)), stem
        stem += suffix
        pixels = [p for row in colour for p in row]
        greys = [p for row in grey_rows for p in row]
        assert all(r == g == b for r, g, b in greys), stem
        assert greys == [faded_grey(p) for p in pixels], stem
        vivid = sum(1 for p in pixels if max(p) - min(p) >= 64)
        assert vivid >= len(pixels) // 2, (stem, vivid)
        assert len(set(greys)) >= 3, stem  # text, card and corners stay apart in grey
        # Light and soft beside the lit logo: brighter on average, and a narrow range.
        levels = [g for g, _, _ in greys]
        lit_mean = sum(luminance(p) for p in pixels) / len(pixels)
        assert sum(levels) / len(levels) >= lit_mean + 64, stem
        assert max(levels) - min(levels) <= 96, stem
        for rows in (colour, grey_rows):
            key = tuple(map(tuple, rows))
            assert key not in seen, stem
            seen.add(key)


# --------------------------------------------------------------------------------------
# Icons: shapes in a 32-unit design space, rendered with supersampling at each size


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def arc(cx, cy, r0, r1, start, sweep):
    """Part of a ring from angle start (degrees, clockwise on screen from +x) for sweep."""
    inner = ring(cx, cy, r0, r1)

    def test(x, y):
        a = math.degrees(math.atan2(y - cy, x - cx))
        return inner(x, y) and (a - start) % 360.0 <= sweep
    return test


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rrect(x0, y0, x1, y1, r):
    def test(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return x0 <= x <= x1 and y0 <= y <= y1 and (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return test


def _seg_dist2(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2


def within(points, margin):
    """A quick test that rules out what lies beyond the points' bounding box widened by
    margin, so the exact tests run only near a shape: the larger icons cost the same then."""
    x0, x1 = min(x for x, _ in points) - margin, max(x for x, _ in points) + margin
    y0, y1 = min(y for _, y in points) - margin, max(y for _, y in points) + margin
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def stroke(points, width):
    """A polyline of the given width with round ends and joints."""
    r2 = (width / 2.0) ** 2
    segs = list(zip(points, points[1:]))
    near = within(points, width / 2.0)
    return lambda x, y: near(x, y) and any(_seg_dist2(x, y, *a, *b) <= r2 for a, b in segs)


def poly(points, grow=0.0):
    """A polygon, optionally widened by grow on every side (for its outline)."""
    edges = list(zip(points, points[1:] + points[:1]))
    near = within(points, grow)

    def test(x, y):
        if not near(x, y):
            return False
        inside = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside or (grow > 0 and any(_seg_dist2(x, y, ax, ay, bx, by) <= grow * grow
                                           for (ax, ay), (bx, by) in edges))
    return test


def render(size, layers, ss=4):
    """For each pixel, the colours of its ss x ss samples (None where nothing is drawn).
    Later layers cover earlier ones; a layer's colour may depend on the position."""
    scale = 32.0 / size
    grid = []
    for py in range(size):
        row = []
        for px in range(size):
            samples = []
            for sy in range(ss):
                for sx in range(ss):
                    x = (px + (sx + 0.5) / ss) * scale
                    y = (py + (sy + 0.5) / ss) * scale
                    colour = None
                    for shape, paint in reversed(layers):
                        if shape(x, y):
                            colour = paint(x, y) if callable(paint) else paint
                            break
                    samples.append(colour)
            row.append(samples)
        grid.append(row)
    return grid


def _opaque(samples):
    return 2 * sum(1 for s in samples if s is not None) >= len(samples)


def mask_of(grid):
    return [[0 if _opaque(s) else 1 for s in row] for row in grid]


def true_colour(grid):
    """Averages the drawn samples of each pixel; the background shows where the mask says."""
    rows = []
    for row in grid:
        out = []
        for samples in row:
            drawn = [s for s in samples if s is not None]
            if not _opaque(samples):
                out.append((0, 0, 0))
                continue
            out.append(tuple(int(sum(c[i] for c in drawn) / len(drawn) + 0.5) for i in range(3)))
        rows.append(out)
    return rows


def sixteen_colour(grid):
    """Each pixel takes its most frequent drawn colour, which must be one of the sixteen."""
    rows = []
    for row in grid:
        out = []
        for samples in row:
            if not _opaque(samples):
                out.append(0)
                continue
            counts = {}
            for s in samples:
                if s is not None:
                    counts[s] = counts.get(s, 0) + 1
            best = max(counts, key=lambda c: (counts[c], -VGA.index(c)))
            out.append(VGA.index(best))
        rows.append(out)
    return rows


def two_fifty_six_colour(grid):
    """Smooth edges and shading, reduced to one palette of at most 256 entries; entry 0 is
    black for the transparent pixels."""
    rgb, mask = true_colour(grid), mask_of(grid)
    counts = {}
    for row, mrow in zip(rgb, mask):
        for c, m in zip(row, mrow):
            if not m:
                counts[c] = counts.get(c, 0) + 1
    remap = {c: c for c in counts}
    live = sorted(counts)
    while len(live) > 255:
        # Fold the rarest colour into its nearest neighbour until the palette fits.
        rare = min(live, key=lambda c: (counts[c], c))
        live.remove(rare)
        near = min(live, key=lambda c: (sum((a - b) ** 2 for a, b in zip(c, rare)), c))
        counts[near] += counts.pop(rare)
        for k, v in remap.items():
            if v == rare:
                remap[k] = near
    palette = [(0, 0, 0)] + live
    where = {c: i for i, c in enumerate(palette)}
    rows = [[0 if m else where[remap[c]] for c, m in zip(row, mrow)]
            for row, mrow in zip(rgb, mask)]
    return rows, palette


def lit(light, dark, cx, cy, r):
    """Shading of a ball lit from the upper left."""
    def paint(x, y):
        d = math.hypot(x - (cx - r * 0.4), y - (cy - r * 0.4)) / (1.4 * r)
        return mix(light, dark, min(1.0, d))
    return paint


# Two overlapping discs, red behind yellow, each given as (centre, radius of its outline).
DISCS = [((12.0, 12.0), 11.8), ((20.0, 20.0), 11.8)]


def mainframe_shaded():
    """Lit discs with a soft rim, for the 256-colour images."""
    fills = [lit((255, 120, 100), (176, 0, 0), 12, 12, 9.8),
             lit((255, 255, 190), (222, 160, 0), 20, 20, 9.8)]
    rims = [(80, 0, 0), (110, 70, 0)]
    layers = []
    for ((cx, cy), r), fill, rim in zip(DISCS, fills, rims):
        layers += [(disc(cx, cy, r), rim), (disc(cx, cy, r - 2.0), fill)]
    return layers


def mainframe_flat(size):
    """Flat red and yellow with a black rim exactly one pixel wide at either size: the rim is
    found on the pixel grid, where a thin supersampled ring would break up at 16 pixels."""
    scale = size / 32.0
    rows = [[None] * size for _ in range(size)]
    for ((cx, cy), r), fill in zip(DISCS, (9, 11)):  # VGA red, yellow
        inside = [[(x + 0.5 - cx * scale) ** 2 + (y + 0.5 - cy * scale) ** 2 <= (r * scale) ** 2
                   for x in range(size)] for y in range(size)]
        for y in range(size):
            for x in range(size):
                if inside[y][x]:
                    edge = any(not (0 <= x + dx < size and 0 <= y + dy < size)
                               or not inside[y + dy][x + dx]
                               for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                    rows[y][x] = 0 if edge else fill
    mask = [[1 if v is None else 0 for v in row] for row in rows]
    return (4, [[v or 0 for v in row] for row in rows], mask, VGA)


DARK = (40, 40, 48)
STEEL = (196, 202, 214)
STEEL_EDGE = (72, 76, 92)
HANDLE = (206, 32, 40)
HANDLE_EDGE = (110, 0, 10)
PAPER = (255, 255, 255)
PAPER_EDGE = (64, 64, 72)
INK = (96, 124, 184)


def blade(pivot, tip, back):
    (px, py), (tx, ty) = pivot, tip
    length = math.hypot(tx - px, ty - py)
    dx, dy = (tx - px) / length, (ty - py) / length
    nx, ny = -dy, dx
    base = (px - dx * back, py - dy * back)
    return [(base[0] + nx * 2.2, base[1] + ny * 2.2), (tx + nx * 0.6, ty + ny * 0.6),
            (tx - nx * 0.6, ty - ny * 0.6), (base[0] - nx * 2.2, base[1] - ny * 2.2)]


def scissors_layers():
    layers = []
    for cx in (9.5, 22.5):
        shank = stroke([(cx + (16 - cx) * 0.25, 21.5), (16, 15)], 3.2)
        shank_edge = stroke([(cx + (16 - cx) * 0.25, 21.5), (16, 15)], 5.2)
        layers += [(ring(cx, 25.5, 1.8, 5.6), HANDLE_EDGE), (shank_edge, HANDLE_EDGE)]
        layers += [(ring(cx, 25.5, 2.8, 4.6), HANDLE), (shank, HANDLE)]
    for tip in ((8.5, 2.0), (23.5, 2.0)):
        shape = blade((16, 15), tip, 4.0)
        layers += [(poly(shape, grow=1.0), STEEL_EDGE), (poly(shape), STEEL)]
    layers.append((disc(16, 15, 1.4), DARK))
    return layers


def sheet_layers(x0, y0, x1, y1):
    layers = [(rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1), PAPER_EDGE), (rect(x0, y0, x1, y1), PAPER)]
    for y in range(int(y0) + 4, int(y1) - 2, 3):
        layers.append((rect(x0 + 2.5, y, x1 - 2.5, y + 1.2), INK))
    return layers


def copy_layers():
    return sheet_layers(4, 2, 19, 21) + sheet_layers(13, 10, 28, 29)


def paste_layers():
    board, board_edge = (176, 112, 52), (92, 56, 20)
    layers = [(rrect(4, 4, 28, 31, 2.5), board_edge), (rrect(5, 5, 27, 30, 2.0), board)]
    layers += [(rect(8, 9, 24, 27), (150, 150, 150)), (rect(8.8, 9.8, 23.2, 26.2), PAPER)]
    for y in (13, 16, 19, 22):
        layers.append((rect(11, y, 21, y + 1.2), INK))
    layers += [(rrect(10.5, 1.5, 21.5, 8.5, 2.0), STEEL_EDGE), (rrect(11.5, 2.5, 20.5, 7.5, 1.5),
                                                                 STEEL)]
    layers.append((disc(16, 3.6, 1.1), STEEL_EDGE))
    return layers


def cross_layers():
    a, b = [(7.5, 7.5), (24.5, 24.5)], [(24.5, 7.5), (7.5, 24.5)]
    return [(stroke(a, 8.0), HANDLE_EDGE), (stroke(b, 8.0), HANDLE_EDGE),
            (stroke(a, 5.6), (226, 30, 30)), (stroke(b, 5.6), (226, 30, 30))]


def check_mark_layers():
    path = [(5.5, 17.0), (12.5, 24.5), (26.5, 7.0)]
    return [(stroke(path, 8.0), (0, 86, 24)), (stroke(path, 5.4), (40, 176, 64))]


def about_layers():
    tail = [(9.0, 19.5), (16.0, 22.0), (5.0, 30.0)]
    return [(ellipse(16, 12.5, 15, 11.5), VGA[0]), (poly(tail, grow=1.2), VGA[0]),
            (ellipse(16, 12.5, 13.6, 10.1), VGA[15]), (poly(tail), VGA[15]),
            (arc(16, 9.0, 2.0, 4.6, 190.0, 262.0), VGA[12]),
            (stroke([(16, 12.3), (16, 15.2)], 2.6), VGA[12]),
            (disc(16, 18.6, 1.6), VGA[12])]


def with_alpha(rgb, mask):
    return [[(0, 0, 0, 0) if m else (*c, 255) for c, m in zip(row, mrow)]
            for row, mrow in zip(rgb, mask)]


def sizes(base):
    """The sizes of an icon of base pixels at 96 DPI at every scale: 32 gives 32, 40, 48, 64."""
    return [mul_div(base, dpi) for dpi, _ in SCALES]


def make_icons():
    """The .ico files, and what each icon looks like at each size: the RGBA pixels of its
    image of the most colours at that size, transparent pixels (0, 0, 0, 0). The images of
    the first size stay as they were first drawn; the larger ones are drawn at their own
    size and stored as PNG."""
    looks = {}

    def shaded(size):
        grid = render(size, mainframe_shaded())
        rows, palette = two_fifty_six_colour(grid)
        return (8, rows, mask_of(grid), palette)

    def by_palette(image):
        _, rows, mask, palette = image
        return with_alpha([[palette[i] for i in row] for row in rows], mask)

    def larger(name, size, rgb, mask):
        looks[name, size] = with_alpha(rgb, mask)
        return ("png", looks[name, size])

    def true_colour_icon(name, layers):
        images = []
        for size in sizes(32):
            grid = render(size, layers)
            rgb, mask = true_colour(grid), mask_of(grid)
            if size == 32:
                images.append((24, rgb, mask, None))
                looks[name, size] = with_alpha(rgb, mask)
            else:
                images.append(larger(name, size, rgb, mask))
        return ico(images)

    def mainframe_icon(name, first):
        """16 and 256 colours at the first sizes; at the others, the shaded picture alone."""
        images = []
        for size in first:
            images += [mainframe_flat(size), shaded(size)]
            looks[name, size] = by_palette(images[-1])
        for base in first:
            for size in sizes(base):
                if (name, size) not in looks:
                    grid = render(size, mainframe_shaded())
                    images.append(larger(name, size, true_colour(grid), mask_of(grid)))
        return ico(images)

    def about_icon(name):
        images = []
        for size in sizes(32):
            grid = render(size, about_layers())
            rows, mask = sixteen_colour(grid), mask_of(grid)
            if size == 32:
                images.append((4, rows, mask, VGA))
                looks[name, size] = by_palette(images[-1])
            else:
                images.append(larger(name, size, [[VGA[i] for i in row] for row in rows], mask))
        return ico(images)

    files = {
        "mainframe.ico": mainframe_icon("mainframe.ico", [32, 16]),
        "small.ico": mainframe_icon("small.ico", [16]),
        "cut.ico": true_colour_icon("cut.ico", scissors_layers()),
        "copy.ico": true_colour_icon("copy.ico", copy_layers()),
        "paste.ico": true_colour_icon("paste.ico", paste_layers()),
        "clear.ico": true_colour_icon("clear.ico", cross_layers()),
        "check.ico": true_colour_icon("check.ico", check_mark_layers()),
        "about.ico": about_icon("about.ico"),
    }
    return files, looks


# Each icon's images in file order as (width, height, bpp, colour count): the 96-DPI ones
# as first made, then one PNG image for each size the higher scales add.
def _png(*sizes_):
    return [(n, n, "png", 0) for n in sizes_]


ICON_FORMATS = {
    "mainframe.ico": [(32, 32, 4, 16), (32, 32, 8, 0), (16, 16, 4, 16), (16, 16, 8, 0)]
                     + _png(40, 48, 64, 20, 24),
    "small.ico": [(16, 16, 4, 16), (16, 16, 8, 0)] + _png(20, 24, 32),
    "cut.ico": [(32, 32, 24, 0)] + _png(40, 48, 64),
    "copy.ico": [(32, 32, 24, 0)] + _png(40, 48, 64),
    "paste.ico": [(32, 32, 24, 0)] + _png(40, 48, 64),
    "clear.ico": [(32, 32, 24, 0)] + _png(40, 48, 64),
    "check.ico": [(32, 32, 24, 0)] + _png(40, 48, 64),
    "about.ico": [(32, 32, 4, 16)] + _png(40, 48, 64),
}


def check_icons(files):
    for name, formats in ICON_FORMATS.items():
        assert read_ico(files[name]) == formats, name


# The resource id of each icon file, as resource.h names it.
ICON_IDS = {"mainframe.ico": "IDR_MAINFRAME", "small.ico": "IDI_SMALLICON",
            "clear.ico": "IDI_CLEAR", "paste.ico": "IDI_PASTE", "copy.ico": "IDI_COPY",
            "cut.ico": "IDI_CUT", "about.ico": "IDI_ABOUT", "check.ico": "IDI_CHECK"}


def fnv1a(rows):
    h = 0xCBF29CE484222325
    for row in rows:
        for pixel in row:
            for v in pixel:
                h = ((h ^ v) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def write_expectations(folder, logo_looks, icon_looks):
    """Two lists for the resource tests, in C++ initialiser syntax, of what each image
    must look like once loaded: its resource id, size and a 64-bit FNV-1a hash of its
    pixels (R, G, B and, for icons, A of each, top row first; an icon's transparent pixels
    are 0, 0, 0, 0)."""
    icons = []
    for (name, size), rows in sorted(icon_looks.items()):
        opaque = sum(1 for row in rows for p in row if p[3])
        icons.append(f'{{"{name}", {ICON_IDS[name]}, {size}, {opaque}, 0x{fnv1a(rows):016X}ULL}},')
    logos = []
    for (stem, dpi), rows in sorted(logo_looks.items()):
        k = [d for d, _ in SCALES].index(dpi)
        family = stem.replace("_grey", "").upper()
        grey = "_GREY" if stem.endswith("_grey") else ""
        logos.append(f'{{"{stem}", IDB_{family}{grey} + {k} * IDB_SCALE_STEP, {dpi}, '
                     f'{len(rows[0])}, {len(rows)}, 0x{fnv1a(rows):016X}ULL}},')
    note = "// Made by res/art/draw_art.py --expect; do not edit.\n"
    (folder / "expected_icons.inc").write_text(note + "\n".join(icons) + "\n")
    (folder / "expected_logos.inc").write_text(note + "\n".join(logos) + "\n")


def main(argv):
    files, logo_looks = make_logos()
    icons, icon_looks = make_icons()
    files.update(icons)
    check_logos(files)
    check_icons(files)
    if argv[1:2] == ["--expect"] and len(argv) == 3:
        write_expectations(pathlib.Path(argv[2]), logo_looks, icon_looks)
        return 0
    if argv[1:] == ["--check"]:
        stale = [n for n, data in sorted(files.items())
                 if not (HERE / n).is_file() or (HERE / n).read_bytes() != data]
        for n in stale:
            print(f"{n} differs from what draw_art.py draws", file=sys.stderr)
        return 1 if stale else 0
    for name, data in sorted(files.items()):
        (HERE / name).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
