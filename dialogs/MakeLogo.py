#!/usr/bin/env python3
"""Writes TarnelLogo.bmp, the about box's logo: 130 x 32 pixels, 8 bits per pixel with a full
256-entry palette, bottom-up, uncompressed, 2834 pixels per metre. Run it from any folder; it
writes beside itself, and the same script always gives the same bytes. With --check it writes
nothing and fails when the committed picture differs from what it would write."""

import os
import struct
import sys

WIDTH, HEIGHT = 130, 32

# 5 x 7 capitals, one string of five columns per row.
GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
}

# Palette: a ramp for the background, then the few inks; the rest stays a grey ramp.
BACKGROUND_SHADES = 64
INK_TEXT, INK_SUBTEXT, INK_MARKER, INK_OUTLINE, INK_SHADOW = range(64, 69)


def palette():
    entries = []
    for i in range(256):
        grey = i
        entries.append((grey, grey, grey))
    for i in range(BACKGROUND_SHADES):
        t = i / (BACKGROUND_SHADES - 1)
        entries[i] = (round(12 + 28 * t), round(24 + 60 * t), round(70 + 90 * t))
    entries[INK_TEXT] = (255, 255, 255)
    entries[INK_SUBTEXT] = (150, 220, 255)
    entries[INK_MARKER] = (255, 176, 32)
    entries[INK_OUTLINE] = (60, 30, 0)
    entries[INK_SHADOW] = (6, 12, 36)
    return entries


def draw():
    # Rows from the top; the file stores them bottom-up.
    pixels = [[0] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            t = (x / (WIDTH - 1)) * 0.7 + (1 - y / (HEIGHT - 1)) * 0.3
            pixels[y][x] = min(BACKGROUND_SHADES - 1, int(t * BACKGROUND_SHADES))

    def put(x, y, ink):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            pixels[y][x] = ink

    def text(word, left, top, scale, ink, spacing):
        x = left
        for letter in word:
            for row, line in enumerate(GLYPHS[letter]):
                for column, mark in enumerate(line):
                    if mark == "#":
                        for dy in range(scale):
                            for dx in range(scale):
                                put(x + column * scale + dx + 1, top + row * scale + dy + 1,
                                    INK_SHADOW)
                                put(x + column * scale + dx, top + row * scale + dy, ink)
            x += 5 * scale + spacing
        return x

    # The filter's own mark: a plus of two runs crossing at a point, outlined.
    cx, cy, arm, half_width = 15, 15, 11, 1
    for y in range(cy - arm - 1, cy + arm + 2):
        for x in range(cx - arm - 1, cx + arm + 2):
            in_bar = (abs(y - cy) <= half_width + 1 and abs(x - cx) <= arm + 1) or (
                abs(x - cx) <= half_width + 1 and abs(y - cy) <= arm + 1)
            if in_bar:
                put(x, y, INK_OUTLINE)
    for y in range(cy - arm, cy + arm + 1):
        for x in range(cx - arm, cx + arm + 1):
            if (abs(y - cy) <= half_width) or (abs(x - cx) <= half_width):
                put(x, y, INK_MARKER)

    text("TARNEL", 38, 3, 2, INK_TEXT, 2)
    text("GENERATOR", 38, 21, 1, INK_SUBTEXT, 2)
    return pixels


def bmp_bytes():
    row_bytes = (WIDTH + 3) // 4 * 4
    image_size = row_bytes * HEIGHT
    colours = palette()
    offset = 14 + 40 + 4 * len(colours)
    file_header = struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, image_size, 2834, 2834,
                              0, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)
    rows = draw()
    data = b"".join(bytes(rows[y]) + bytes(row_bytes - WIDTH) for y in reversed(range(HEIGHT)))
    return file_header + info_header + table + data


def main():
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "TarnelLogo.bmp")
    if sys.argv[1:] == ["--check"]:
        with open(target, "rb") as committed:
            same = committed.read() == bmp_bytes()
        print("logo: %s %s its generator's output" % (target, "matches" if same else "differs from"))
        return 0 if same else 1
    with open(target, "wb") as out:
        out.write(bmp_bytes())
    print("logo: wrote %s" % target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
