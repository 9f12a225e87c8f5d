#!/usr/bin/env python3
"""Draws hand.cur, the pointer of the stand-in help viewer that the link tests build.

A 32 x 32 monochrome cursor: a pointing finger over a palm, white with a black outline,
its hot spot at the fingertip. Deterministic; rerun it rather than editing the file.
"""
import struct
from pathlib import Path

SIZE = 32
HOT_SPOT = (9, 1)

# Filled shape: the finger, then the palm.
def inside(x, y):
    finger = 7 <= x <= 11 and 1 <= y <= 16
    palm = 7 <= x <= 22 and 12 <= y <= 27
    return finger or palm

def outline(x, y):
    if not inside(x, y):
        return False
    return any(not inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))

def rows(bit):
    """Rows bottom-up, one bit a pixel, most significant bit first, 4 bytes a row."""
    data = bytearray()
    for y in reversed(range(SIZE)):
        value = 0
        for x in range(SIZE):
            value = value << 1 | bit(x, y)
        data += value.to_bytes(4, "big")
    return bytes(data)

# XOR 1 with AND 0 is white, XOR 0 with AND 0 black, AND 1 leaves the screen.
xor_bits = rows(lambda x, y: inside(x, y) and not outline(x, y))
and_bits = rows(lambda x, y: not inside(x, y))

header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 1, 0, len(xor_bits + and_bits),
                     0, 0, 2, 0)
palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
image = header + palette + xor_bits + and_bits
directory = struct.pack("<HHH", 0, 2, 1)
entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, *HOT_SPOT, len(image), 6 + 16)
Path(__file__).with_name("hand.cur").write_bytes(directory + entry + image)
