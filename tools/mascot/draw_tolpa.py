#!/usr/bin/env python3
"""Draws Tolpa, Orvi's mascot, in its two poses as PNG files (no libraries needed).

Run from the repository root: python3 tools/mascot/draw_tolpa.py
Geometry the pill layout relies on: 90 x 96 pixels (aspect 0.9375), two clear columns on each
side, the paws' fingertips ending on row 93 (rows 93-95 clear).
"""
import math
import pathlib
import struct
import zlib

W, H = 90, 96
SUB = 4  # samples per pixel side
OUT = pathlib.Path("app/Support/resources")

OUTLINE = (58, 36, 24)
FUR = (236, 164, 92)
BELLY = (248, 214, 168)
WHITE = (255, 255, 255)
PUPIL = (27, 27, 31)
CHEEK = (244, 128, 128)
BAND = (214, 218, 228)
CUP = (255, 107, 107)
CUP_RIM = (120, 40, 48)


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def ring(cx, cy, r_in, r_out, keep):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        return r_in <= d <= r_out and keep(x, y)
    return inside


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def outlined(shape_out, shape_in, fill):
    return [(shape_out, OUTLINE), (shape_in, fill)]


def body():
    layers = []
    # Paws first, so the body overlaps their tops; fingertips end at y = 92.9.
    for px in (30, 60):
        layers += outlined(ellipse(px, 87.5, 9.5, 5.4), ellipse(px, 87.3, 7.9, 3.9), FUR)
    # The round body spans x 2.2 … 87.8: the first and last visible columns are 2 and 87.
    layers += outlined(ellipse(45, 50, 42.8, 36.5), ellipse(45, 50, 41.2, 34.9), FUR)
    layers.append((ellipse(45, 64, 22, 17), BELLY))
    for px in (30, 60):  # toes over the belly's edge
        layers.append((ellipse(px, 87.3, 7.9, 3.9), FUR))
        for tx in (-3.5, 0, 3.5):
            layers.append((rounded_rect(px + tx - 0.45, 85.5, px + tx + 0.45, 90.5, 0.45), OUTLINE))
    layers.append((ellipse(24, 57, 4.5, 2.8), CHEEK))
    layers.append((ellipse(66, 57, 4.5, 2.8), CHEEK))
    layers.append((ring(45, 55, 3.2, 4.8, lambda x, y: y >= 55), OUTLINE))  # smile
    return layers


def headphones():
    layers = body()
    # Happy closed eyes.
    for ex in (32, 58):
        layers.append((ring(ex, 46, 3.6, 5.4, lambda x, y: y <= 46), OUTLINE))
    # The band over the head and the two cups at the sides.
    layers.append((ring(45, 42, 33, 39, lambda x, y: y <= 36), OUTLINE))
    layers.append((ring(45, 42, 34.4, 37.6, lambda x, y: y <= 36), BAND))
    for x0, x1 in ((2.2, 14), (76, 87.8)):
        layers.append((rounded_rect(x0, 30, x1, 60, 5), CUP_RIM))
        layers.append((rounded_rect(x0 + 1.6, 31.6, x1 - 1.6, 58.4, 3.6), CUP))
    return layers


def looking():
    layers = []
    for ex in (24, 66):  # ears behind the head
        layers += outlined(ellipse(ex, 17, 8, 9.5), ellipse(ex, 17, 6.4, 7.9), FUR)
    layers += body()
    for ex in (32, 58):
        layers += outlined(ellipse(ex, 44, 8, 9), ellipse(ex, 44, 6.6, 7.6), WHITE)
        layers.append((ellipse(ex + 2.6, 41.5, 3.8, 4.2), PUPIL))  # looking up and away
        layers.append((ellipse(ex + 3.8, 40, 1.1, 1.1), WHITE))
    return layers


def render(layers):
    rows = []
    for py in range(H):
        row = bytearray()
        for px in range(W):
            r = g = b = a = 0.0
            for sy in range(SUB):
                for sx in range(SUB):
                    x = px + (sx + 0.5) / SUB
                    y = py + (sy + 0.5) / SUB
                    colour = None
                    for inside, c in layers:
                        if inside(x, y):
                            colour = c
                    if colour:
                        r += colour[0]; g += colour[1]; b += colour[2]; a += 1
            n = SUB * SUB
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def check(rows, name):
    alpha = lambda x, y: rows[y][4 * x + 3]
    for y in range(H):
        for x in (0, 1, W - 2, W - 1):
            assert alpha(x, y) == 0, f"{name}: column {x} must stay clear"
    for y in (93, 94, 95):
        assert all(alpha(x, y) == 0 for x in range(W)), f"{name}: row {y} must stay clear"
    assert any(alpha(x, 92) for x in range(W)), f"{name}: fingertips must reach row 92"
    assert any(alpha(2, y) for y in range(H)) and any(alpha(W - 3, y) for y in range(H)), name


def write_png(path, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    chunk = lambda tag, data: struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, layers in (("tolpa-fone", headphones()), ("tolpa-olhando", looking())):
        rows = render(layers)
        check(rows, name)
        write_png(OUT / f"{name}.png", rows)
        print(name)


if __name__ == "__main__":
    main()
