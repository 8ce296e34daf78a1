#!/usr/bin/env python3
"""Draws Talvenor's pictures and icon: image-button faces, the home-page picture and the
tray icon (an ICO holding 16, 24, 32 and 48 pixels at 8 and 32 bits per pixel and 64, 72,
96 and 128 pixels at 32 bits) and the menu icon in the hicolor sizes. Pure standard library, so it runs anywhere:

    python3 tools/make_images.py assets/
"""
import math
import struct
import sys
import zlib
from pathlib import Path


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def over(dst, src, alpha):
    """Source-over compositing of an RGB colour with coverage `alpha` on an RGBA pixel."""
    a = alpha
    out_a = a + dst[3] * (1 - a)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = tuple((src[i] * a + dst[i] * dst[3] * (1 - a)) / out_a for i in range(3))
    return rgb + (out_a,)


def rounded_rect_sdf(x, y, w, h, r):
    qx = abs(x - w / 2) - (w / 2 - r)
    qy = abs(y - h / 2) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def coverage(sdf):
    return clamp(0.5 - sdf)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(w)] for _ in range(h)]

    def paint(self, shade):
        """shade(x, y) -> (rgb, alpha) at the pixel centre, composited over what is there."""
        for j in range(self.h):
            for i in range(self.w):
                rgb, a = shade(i + 0.5, j + 0.5)
                if a > 0:
                    self.px[j][i] = over(self.px[j][i], rgb, a)

    def rgba_bytes(self):
        rows = []
        for row in self.px:
            rows.append(bytes(int(round(clamp(c) * 255)) for p in row for c in p))
        return rows


def png(canvas):
    raw = b"".join(b"\x00" + row for row in canvas.rgba_bytes())

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# --- pictures -------------------------------------------------------------------------------

def button_face(w, h, top, bottom, border, margin=0):
    """A glossy rounded face; `margin` pixels at the bottom stay transparent."""
    c = Canvas(w, h)
    face = h - margin
    radius = min(face / 2 - 1, 10)

    def shade(x, y):
        d = rounded_rect_sdf(x, y, w, face, radius)
        a = coverage(d)
        if a <= 0:
            return ((0, 0, 0), 0)
        rgb = mix(top, bottom, y / face)
        if d > -1.5:  # the rim
            rgb = mix(rgb, border, clamp(1.5 + d))
        gloss = clamp(1 - y / (face * 0.5)) * 0.25  # a soft highlight on the upper half
        rgb = mix(rgb, (1, 1, 1), gloss)
        return (rgb, a)

    c.paint(shade)
    return c


def roll_call_icon(size):
    """A blue rounded tile with a student (head and shoulders) and a small gold star."""
    c = Canvas(size, size)
    s = size / 32.0
    blue_top, blue_bottom = (0.27, 0.56, 0.93), (0.10, 0.33, 0.72)

    def tile(x, y):
        d = rounded_rect_sdf(x, y, size, size, 6 * s)
        return (mix(blue_top, blue_bottom, y / size), coverage(d * 1.0))

    def head(x, y):
        d = math.hypot(x - 14 * s, y - 12 * s) - 5.2 * s
        return ((1, 1, 1), coverage(d))

    def shoulders(x, y):
        # the upper half of an ellipse below the head, cut by the tile's bottom
        dx, dy = (x - 14 * s) / (9.5 * s), (y - 27 * s) / (8.5 * s)
        d = (math.hypot(dx, dy) - 1) * 8.5 * s
        inside_tile = rounded_rect_sdf(x, y, size, size, 6 * s)
        a = coverage(d) * coverage(inside_tile)
        return ((1, 1, 1), a if y < 29 * s else a * coverage((y - 29 * s) * 2))

    def star(x, y):
        cx, cy, r_out, r_in = 24.5 * s, 8 * s, 5.5 * s, 2.3 * s
        ang = math.atan2(y - cy, x - cx) + math.pi / 2
        k = (ang % (2 * math.pi / 5)) / (2 * math.pi / 5)
        r_edge = r_in + (r_out - r_in) * abs(1 - 2 * k) ** 1.6
        d = math.hypot(x - cx, y - cy) - r_edge
        return ((1.0, 0.80, 0.15), coverage(d * 1.2))

    for shape in (tile, head, shoulders, star):
        c.paint(shape)
    return c


def dice_picture(w, h):
    """Two dice on a soft background: the home page's picture of chance."""
    c = Canvas(w, h)
    c.paint(lambda x, y: (mix((0.93, 0.96, 1.0), (0.80, 0.88, 0.98), y / h), 1.0))

    def die(cx, cy, side, angle, face, body, pip):
        ca, sa = math.cos(angle), math.sin(angle)

        def local(x, y):
            dx, dy = x - cx, y - cy
            return dx * ca + dy * sa, -dx * sa + dy * ca

        def shadow(x, y):
            u, v = local(x - 3, y - 4)
            d = rounded_rect_sdf(u + side / 2, v + side / 2, side, side, side * 0.18)
            return ((0.2, 0.25, 0.35), 0.35 * clamp(0.5 - d / 3))

        def cube(x, y):
            u, v = local(x, y)
            d = rounded_rect_sdf(u + side / 2, v + side / 2, side, side, side * 0.18)
            rgb = mix(body, (0.75, 0.78, 0.85), clamp((v + side / 2) / side) * 0.5)
            if d > -1.6:
                rgb = mix(rgb, (0.35, 0.40, 0.50), clamp(1.6 + d))
            return (rgb, coverage(d))

        spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
                 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
                 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
                 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[face]

        def pips(x, y):
            u, v = local(x, y)
            best = min(math.hypot(u - px * side * 0.27, v - py * side * 0.27)
                       for px, py in spots)
            return (pip, coverage(best - side * 0.085))

        for shape in (shadow, cube, pips):
            c.paint(shape)

    die(w * 0.36, h * 0.42, w * 0.36, -0.25, 5, (1, 1, 1), (0.12, 0.30, 0.70))
    die(w * 0.66, h * 0.62, w * 0.32, 0.35, 3, (1, 0.97, 0.92), (0.85, 0.20, 0.20))
    return c


# --- ICO ------------------------------------------------------------------------------------

def palette_256():
    """A fixed palette: a 6x6x6 colour cube and 40 greys."""
    colours = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    colours += [(int(i * 255 / 39),) * 3 for i in range(40)]
    return colours


def nearest(palette, rgb):
    return min(range(len(palette)),
               key=lambda i: sum((palette[i][k] - rgb[k]) ** 2 for k in range(3)))


def dib_entry(canvas, bits):
    """One ICO image as a BMP DIB (bottom-up rows, XOR image then AND mask)."""
    w, h = canvas.w, canvas.h
    rows = canvas.rgba_bytes()
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, bits, 0, 0, 0, 0,
                         256 if bits == 8 else 0, 0)
    mask_stride = ((w + 31) // 32) * 4
    xor, mask = b"", b""
    palette = palette_256() if bits == 8 else None
    cache = {}
    for row in reversed(rows):
        if bits == 32:
            line = b"".join(bytes((row[4 * i + 2], row[4 * i + 1], row[4 * i], row[4 * i + 3]))
                            for i in range(w))
        else:
            idx = []
            for i in range(w):
                rgb = (row[4 * i], row[4 * i + 1], row[4 * i + 2])
                if row[4 * i + 3] < 128:
                    idx.append(0)
                else:
                    if rgb not in cache:
                        cache[rgb] = nearest(palette, rgb)
                    idx.append(cache[rgb])
            line = bytes(idx) + b"\x00" * ((4 - w % 4) % 4)
        xor += line
        bitsrow = bytearray(mask_stride)
        for i in range(w):
            if row[4 * i + 3] < 128:
                bitsrow[i // 8] |= 0x80 >> (i % 8)
        mask += bytes(bitsrow)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) if palette else b""
    return header + pal + xor + mask


def ico(images):
    """images: list of (canvas, bits). Sizes of 256 would be written as 0."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for canvas, bits in images:
        blob = dib_entry(canvas, bits)
        entries += struct.pack("<BBBBHHII", canvas.w % 256, canvas.h % 256,
                               0, 0, 1, bits, len(blob), offset)
        blobs += blob
        offset += len(blob)
    return directory + entries + blobs


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "assets")
    out.mkdir(parents=True, exist_ok=True)
    blue = ((0.40, 0.66, 0.97), (0.13, 0.40, 0.80), (0.08, 0.25, 0.55))
    orange = ((1.0, 0.72, 0.35), (0.93, 0.45, 0.10), (0.62, 0.28, 0.05))
    (out / "button_home.png").write_bytes(png(button_face(216, 32, *blue)))
    # The page buttons of 48 pixels reach 8 pixels past the pages' lower edge, so their face
    # is drawn in the upper 40 and the rest left clear.
    (out / "button_back.png").write_bytes(png(button_face(144, 48, *orange, margin=8)))
    (out / "home_picture.png").write_bytes(png(dice_picture(120, 112)))
    icons = {n: roll_call_icon(n) for n in (16, 24, 32, 48, 64, 72, 96, 128)}
    images = [(icons[n], b) for b in (8, 32) for n in (16, 24, 32, 48)]
    images += [(icons[n], 32) for n in (64, 72, 96, 128)]
    (out / "talvenor.ico").write_bytes(ico(images))
    (out / "talvenor.png").write_bytes(png(icons[128]))
    # The menu icon in the desktop's usual sizes, drawn at each size rather than scaled.
    for n in (16, 24, 32, 48, 64, 128, 256):
        folder = out / "hicolor" / f"{n}x{n}"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "talvenor.png").write_bytes(png(icons[n] if n in icons else roll_call_icon(n)))


if __name__ == "__main__":
    main()
