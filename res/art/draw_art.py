#!/usr/bin/python3
"""Draws Verinum's icons and issuer logos into this folder.

Standard library only, and deterministic: the same script always writes the same bytes, so
the committed files can be checked against it (--check). Every picture is a plain drawing
of our own: card shapes with the family name in a pixel font, and simple symbols.

    /usr/bin/python3 res/art/draw_art.py          # rewrite the files
    /usr/bin/python3 res/art/draw_art.py --check  # exit 1 if a committed file differs
"""

import math
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent

# --------------------------------------------------------------------------------------
# File formats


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


def ico(images):
    """An .ico file. Each image is (bpp, pixels, mask, palette): pixels are palette indices
    (4 or 8 bpp) or RGB (24 bpp); mask rows hold 1 where the background shows through."""
    blobs = []
    for bpp, pixels, mask, palette in images:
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


def read_bmp8(data):
    """Reads back what bmp8 wrote: (width, height, rows of RGB)."""
    assert data[:2] == b"BM"
    offset = struct.unpack_from("<I", data, 10)[0]
    size, w, h, planes, bpp, compression = struct.unpack_from("<IiiHHI", data, 14)
    assert (size, planes, bpp, compression) == (40, 1, 8, 0)
    palette = [struct.unpack_from("<BBB", data, 54 + 4 * i)[::-1] for i in range(256)]
    stride = _row_bytes(w * 8)
    rows = []
    for y in range(h):
        line = data[offset + (h - 1 - y) * stride:][:w]
        rows.append([palette[i] for i in line])
    return w, h, rows


def read_ico(data):
    """Reads back the directory of an .ico: a list of (width, height, bpp, colour count)."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert (reserved, kind) == (0, 1)
    entries = []
    for i in range(count):
        w, h, colours, _, planes, bpp, size, offset = struct.unpack_from("<BBBBHHII", data,
                                                                          6 + 16 * i)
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


def text_width(text):
    return sum(len(FONT[c][0]) for c in text) + len(text) - 1


def draw_text(img, text, x, y, colour):
    for c in text:
        glyph = FONT[c]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "#":
                    img[y + gy][x + gx] = colour
        x += len(glyph[0]) + 1


def inside_card(x, y, radius=4.0):
    """Pixel centres inside the rounded card that fills the logo."""
    px, py = x + 0.5, y + 0.5
    cx = min(max(px, radius), LOGO_W - radius)
    cy = min(max(py, radius), LOGO_H - radius)
    return (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius


def draw_logo(lines, body):
    img = [[FACE] * LOGO_W for _ in range(LOGO_H)]
    edge = shade(body, 0.55)
    for y in range(LOGO_H):
        for x in range(LOGO_W):
            if not inside_card(x, y):
                continue
            rim = any(not (0 <= x + dx < LOGO_W and 0 <= y + dy < LOGO_H)
                      or not inside_card(x + dx, y + dy)
                      for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            img[y][x] = edge if rim else body
    # A chip, so the shape reads as a card even at this size.
    for y in range(4, 10):
        for x in range(5, 13):
            border = y in (4, 9) or x in (5, 12)
            img[y][x] = GOLD_EDGE if border or y == 6 or x == 8 else GOLD
    # The name sits in the space below the chip, with a shadow for contrast.
    top = 16 if len(lines) == 1 else 12
    for i, text in enumerate(lines):
        x = (LOGO_W - text_width(text)) // 2
        y = top + i * (GLYPH_H + 2)
        draw_text(img, text, x + 1, y + 1, edge)
        draw_text(img, text, x, y, WHITE)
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
    files = {}
    for stem, lines, body in FAMILIES:
        colour = draw_logo(lines, body)
        indices, palette = palettise(colour)
        # The grey logo keeps the colour one's pixels and fades its palette, so each grey
        # pixel follows the luminance of the colour pixel at the same place.
        files[f"{stem}.bmp"] = bmp8(indices, palette)
        files[f"{stem}_grey.bmp"] = bmp8(indices, [faded_grey(c) for c in palette])
    return files


def check_logos(files):
    seen = set()
    for stem, _, _ in FAMILIES:
        w, h, colour = read_bmp8(files[f"{stem}.bmp"])
        gw, gh, grey_rows = read_bmp8(files[f"{stem}_grey.bmp"])
        assert (w, h) == (gw, gh) == (LOGO_W, LOGO_H), stem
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
# Icons: shapes in a 32-unit design space, rendered with supersampling at 32 or 16 pixels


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


def stroke(points, width):
    """A polyline of the given width with round ends and joints."""
    r2 = (width / 2.0) ** 2
    segs = list(zip(points, points[1:]))
    return lambda x, y: any(_seg_dist2(x, y, *a, *b) <= r2 for a, b in segs)


def poly(points, grow=0.0):
    """A polygon, optionally widened by grow on every side (for its outline)."""
    edges = list(zip(points, points[1:] + points[:1]))

    def test(x, y):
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


def make_icons():
    def shaded(size):
        grid = render(size, mainframe_shaded())
        rows, palette = two_fifty_six_colour(grid)
        return (8, rows, mask_of(grid), palette)

    def true32(layers):
        grid = render(32, layers)
        return ico([(24, true_colour(grid), mask_of(grid), None)])

    about = render(32, about_layers())
    return {
        "mainframe.ico": ico([mainframe_flat(32), shaded(32), mainframe_flat(16), shaded(16)]),
        "small.ico": ico([mainframe_flat(16), shaded(16)]),
        "cut.ico": true32(scissors_layers()),
        "copy.ico": true32(copy_layers()),
        "paste.ico": true32(paste_layers()),
        "clear.ico": true32(cross_layers()),
        "check.ico": true32(check_mark_layers()),
        "about.ico": ico([(4, sixteen_colour(about), mask_of(about), VGA)]),
    }


ICON_FORMATS = {
    "mainframe.ico": [(32, 32, 4, 16), (32, 32, 8, 0), (16, 16, 4, 16), (16, 16, 8, 0)],
    "small.ico": [(16, 16, 4, 16), (16, 16, 8, 0)],
    "cut.ico": [(32, 32, 24, 0)],
    "copy.ico": [(32, 32, 24, 0)],
    "paste.ico": [(32, 32, 24, 0)],
    "clear.ico": [(32, 32, 24, 0)],
    "check.ico": [(32, 32, 24, 0)],
    "about.ico": [(32, 32, 4, 16)],
}


def check_icons(files):
    for name, formats in ICON_FORMATS.items():
        assert read_ico(files[name]) == formats, name


def main(argv):
    files = make_logos()
    files.update(make_icons())
    check_logos(files)
    check_icons(files)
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
