#!/usr/bin/env python3
"""Rebuild the binary assets of Dice & Dare.

Everything is drawn and synthesised right here with the Python standard
library; ffmpeg is only used to encode the intro video (libtheora) and the
intro jingle (libvorbis). The output is deterministic: a second run writes
byte-identical files.

Files written under assets/ (next to this tools/ folder, or --out DIR):

  DiceSides/1.png .. 6.png     dice faces with 1..6 pips, 128x128 RGBA
  icons/dicedare.png           application icon, 256x256 RGBA
  icons/lang/0.png .. N.png    language badges, 64x40 RGBA; 0 = no language
                               chosen, then one per language by its index, in
                               the order of data/game_tables.json
  video/intro.ogv              title clip, 3 s, 25 fps, 640x360, Theora in
                               Ogg, no audio track
  audio/intro.ogg              3 s intro jingle, Vorbis in Ogg (falls back to
                               audio/intro.wav when ffmpeg has no libvorbis)
  audio/click.wav              60 ms button click, 44.1 kHz mono 16-bit
  audio/{roll,step,card,done,not_done,power_up,win}.ogg
                               the sounds of a turn, mono Vorbis in Ogg

Usage, from the repository root:

    python3 tools/make_assets.py [--out DIR] [--ffmpeg PATH]

Requires python3 and an ffmpeg build with libtheora and libvorbis. The title
text of the video uses ffmpeg's drawtext filter with a DejaVu or Noto font
when both are present; otherwise the title is drawn as block letters here.
"""

import argparse
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ffmpeg flags that keep encoder versions, random stream serials and
# metadata out of the files.
BITEXACT = ["-fflags", "+bitexact", "-map_metadata", "-1"]


# --------------------------------------------------------------------------
# PNG writing
# --------------------------------------------------------------------------

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def write_png(path, w, h, rgba):
    """Write 8-bit RGBA pixels (bytes, row-major) as a PNG, no ancillary chunks."""
    stride = w * 4
    out = bytearray()
    prev = bytes(stride)
    for y in range(h):
        row = rgba[y * stride:(y + 1) * stride]
        cands = []
        cands.append((0, bytes(row)))
        sub = bytearray(stride)
        up = bytearray(stride)
        pae = bytearray(stride)
        for i in range(stride):
            a = row[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            sub[i] = (row[i] - a) & 255
            up[i] = (row[i] - b) & 255
            pae[i] = (row[i] - _paeth(a, b, c)) & 255
        cands += [(1, bytes(sub)), (2, bytes(up)), (4, bytes(pae))]
        # Usual heuristic: the filter with the smallest sum of signed bytes.
        best = min(cands, key=lambda fc: sum(v if v < 128 else 256 - v for v in fc[1]))
        out.append(best[0])
        out += best[1]
        prev = row

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(out), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# --------------------------------------------------------------------------
# A tiny vector painter: shapes are signed distance functions in pixel units
# (negative inside). Edges are anti-aliased by 4x4 supersampling.
# --------------------------------------------------------------------------

def hexc(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def vgradient(top, bottom, y0, y1):
    """Vertical colour ramp from y0 (top colour) to y1 (bottom colour)."""
    span = float(y1 - y0)
    return lambda x, y: mix(top, bottom, (y - y0) / span)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        n = w * h
        # premultiplied RGBA
        self.r = [0.0] * n
        self.g = [0.0] * n
        self.b = [0.0] * n
        self.a = [0.0] * n

    def _put(self, i, c, a):
        k = 1.0 - a
        self.r[i] = c[0] * a + self.r[i] * k
        self.g[i] = c[1] * a + self.g[i] * k
        self.b[i] = c[2] * a + self.b[i] * k
        self.a[i] = a + self.a[i] * k

    def _box(self, bbox):
        if bbox is None:
            return 0, 0, self.w, self.h
        x0, y0, x1, y1 = bbox
        return (max(0, int(math.floor(x0))), max(0, int(math.floor(y0))),
                min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1))))

    def fill(self, sdf, colour, bbox=None, ss=4):
        """Paint the inside of sdf; colour is an RGBA tuple or f(x, y) -> RGBA."""
        x0, y0, x1, y1 = self._box(bbox)
        offs = [(i + 0.5) / ss - 0.5 for i in range(ss)]
        inv = 1.0 / (ss * ss)
        const = None if callable(colour) else colour
        for y in range(y0, y1):
            cy = y + 0.5
            for x in range(x0, x1):
                cx = x + 0.5
                d = sdf(cx, cy)
                if d >= 0.75:
                    continue
                if d <= -0.75:
                    cov = 1.0
                else:
                    n = 0
                    for oy in offs:
                        for ox in offs:
                            if sdf(cx + ox, cy + oy) < 0.0:
                                n += 1
                    if n == 0:
                        continue
                    cov = n * inv
                c = const if const is not None else colour(cx, cy)
                self._put(y * self.w + x, c, c[3] * cov)

    def fill_pattern(self, sdf, pattern, ss=4):
        """Like fill, but the colour pattern itself is supersampled too
        (for flags, whose inner edges need smoothing as well)."""
        offs = [(i + 0.5) / ss - 0.5 for i in range(ss)]
        inv = 1.0 / (ss * ss)
        for y in range(self.h):
            for x in range(self.w):
                n = 0
                acc = [0.0, 0.0, 0.0]
                for oy in offs:
                    for ox in offs:
                        px, py = x + 0.5 + ox, y + 0.5 + oy
                        if sdf(px, py) < 0.0:
                            n += 1
                            c = pattern(px, py)
                            acc[0] += c[0]
                            acc[1] += c[1]
                            acc[2] += c[2]
                if n:
                    self._put(y * self.w + x, (acc[0] / n, acc[1] / n, acc[2] / n), n * inv)

    def soft(self, sdf, colour, radius, bbox=None):
        """Blurred shape (shadows, glows): opacity eases out across +-radius."""
        x0, y0, x1, y1 = self._box(bbox)
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                t = (d + radius) / (2.0 * radius)
                if t >= 1.0:
                    continue
                t = 0.0 if t < 0 else t
                s = 1.0 - t * t * (3.0 - 2.0 * t)
                self._put(y * self.w + x, colour, colour[3] * s)

    def rgba_bytes(self):
        out = bytearray(self.w * self.h * 4)
        for i in range(self.w * self.h):
            a = self.a[i]
            if a <= 1e-6:
                continue
            j = i * 4
            out[j] = min(255, int(self.r[i] / a * 255.0 + 0.5))
            out[j + 1] = min(255, int(self.g[i] / a * 255.0 + 0.5))
            out[j + 2] = min(255, int(self.b[i] / a * 255.0 + 0.5))
            out[j + 3] = min(255, int(a * 255.0 + 0.5))
        return bytes(out)

    def save(self, path):
        write_png(path, self.w, self.h, self.rgba_bytes())


# Shapes ---------------------------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rbox(cx, cy, hw, hh, r):
    def f(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return f


def _seg(px, py, ax, ay, bx, by):
    ex, ey = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    ee = ex * ex + ey * ey
    t = 0.0 if ee == 0 else max(0.0, min(1.0, (wx * ex + wy * ey) / ee))
    return math.hypot(wx - ex * t, wy - ey * t)


def stroke(points, r):
    """A round-capped thick polyline."""
    segs = list(zip(points, points[1:]))

    def f(x, y):
        return min(_seg(x, y, a[0], a[1], b[0], b[1]) for a, b in segs) - r
    return f


def polygon(points):
    n = len(points)

    def f(x, y):
        d = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            vix, viy = points[i]
            vjx, vjy = points[j]
            ex, ey = vjx - vix, vjy - viy
            wx, wy = x - vix, y - viy
            ee = ex * ex + ey * ey
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / ee)) if ee else 0.0
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1 = y >= viy
            c2 = y < vjy
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or not (c1 or c2 or c3):
                s = -s
            j = i
        return s * math.sqrt(d)
    return f


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def intersect(*fs):
    return lambda x, y: max(f(x, y) for f in fs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def rotated(f, angle, cx, cy):
    """The shape f turned by angle (radians, clockwise on screen) about (cx, cy)."""
    c, s = math.cos(angle), math.sin(angle)

    def g(x, y):
        dx, dy = x - cx, y - cy
        return f(cx + dx * c + dy * s, cy - dx * s + dy * c)
    return g


def star(cx, cy, r_out, r_in, angle):
    pts = []
    for k in range(10):
        r = r_out if k % 2 == 0 else r_in
        a = angle + k * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


# --------------------------------------------------------------------------
# Dice
# --------------------------------------------------------------------------

PIPS = {
    1: [(0, 0)],
    2: [(1, -1), (-1, 1)],
    3: [(1, -1), (0, 0), (-1, 1)],
    4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
    5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
    6: [(-1, -1), (-1, 0), (-1, 1), (1, -1), (1, 0), (1, 1)],
}


def draw_die(cv, cx, cy, h, angle=0.0):
    """Rounded white die of half-size h; returns a function that places
    shapes given in the die's own frame (units of h, origin at the face centre)."""
    pad = h * 1.6
    bbox = (cx - pad, cy - pad, cx + pad, cy + pad)
    r = 0.36 * h
    # soft drop shadow, slightly down and to the right
    cv.soft(rotated(rbox(cx + 0.05 * h, cy + 0.08 * h, h, h, r), angle, cx, cy),
            (0.0, 0.0, 0.05, 0.38), 0.11 * h, bbox)
    # grey rim, darker at the bottom
    cv.fill(rotated(rbox(cx, cy, h, h, r), angle, cx, cy),
            vgradient(hexc("#d3d6de"), hexc("#9299a8"), cy - h, cy + h), bbox)
    # white face, a touch higher than the rim so the lower edge reads as depth
    fy = cy - 0.025 * h
    cv.fill(rotated(rbox(cx, fy, 0.92 * h, 0.92 * h, 0.31 * h), angle, cx, cy),
            vgradient(hexc("#ffffff"), hexc("#e9ebf1"), cy - h, cy + h), bbox)

    def place(shape_fn):
        # shape_fn(ox, oy, scale) builds a shape in screen units at the die's frame
        return rotated(shape_fn(cx, fy, h), angle, cx, cy)
    return place, bbox


def draw_pips(cv, place, bbox, face, cx, cy, h):
    step = 0.54
    pr = 0.215 if face == 1 else 0.18
    top, bottom = hexc("#101218"), hexc("#454a58")
    for dx, dy in PIPS[face]:
        px, py = dx * step, dy * step
        shape = place(lambda ox, oy, s, px=px, py=py: circle(ox + px * s, oy + py * s, pr * s))
        # darker at the top edge, as if the pip were sunk into the face
        pcy = cy + py * h
        cv.fill(shape, vgradient(top, bottom, pcy - pr * h, pcy + pr * h), bbox)


def make_dice(out):
    for face in range(1, 7):
        cv = Canvas(128, 128)
        cx, cy, h = 62.0, 62.0, 55.0
        place, bbox = draw_die(cv, cx, cy, h)
        draw_pips(cv, place, bbox, face, cx, cy - 0.025 * h, h)
        cv.save(os.path.join(out, "DiceSides", "%d.png" % face))


# --------------------------------------------------------------------------
# Application icon: a tilted die with a question mark in front of a flame
# --------------------------------------------------------------------------

def flame_points(cx, base_y, height, half_w, lean, n=72):
    """Teardrop outline: round bottom at base_y, tip height above it, tip bent by lean."""
    pts = []
    for k in range(n):
        t = 2 * math.pi * k / n
        x = half_w * math.sin(t) * abs(math.sin(t / 2)) ** 1.4
        u = (1 - math.cos(t)) / 2            # 0 at the tip, 1 at the bottom
        y = base_y - height * (1 - u)
        x += lean * (1 - u) ** 2              # bend the tip sideways
        x += 0.06 * half_w * math.sin(3 * t) * (1 - u)  # a little flicker
        pts.append((cx + x, y))
    return pts


class ScaledCanvas(Canvas):
    """A canvas of size x size pixels that takes the drawing of the 256-unit icon: a unit
    lands on pixel k * unit + shift, so the icon comes out at any size, or smaller within a
    larger square."""

    def __init__(self, size, k, shift=0.0):
        super().__init__(size, size)
        self.k, self.shift = k, shift

    def _at(self, x, y):
        return (x - self.shift) / self.k, (y - self.shift) / self.k

    def _box(self, bbox):
        if bbox is not None:
            bbox = tuple(v * self.k + self.shift for v in bbox)
        return super()._box(bbox)

    def fill(self, sdf, colour, bbox=None, ss=4):
        f = colour
        if callable(colour):
            def f(x, y):
                return colour(*self._at(x, y))
        super().fill(lambda x, y: sdf(*self._at(x, y)) * self.k, f, bbox, ss)

    def soft(self, sdf, colour, radius, bbox=None):
        super().soft(lambda x, y: sdf(*self._at(x, y)) * self.k, colour, radius * self.k, bbox)


def make_icon(out):
    cv = Canvas(256, 256)
    draw_icon(cv)
    cv.save(os.path.join(out, "icons", "dicedare.png"))


def make_web_icons(out):
    """The web app's icons: the game's icon at 192 and 512 pixels, and a maskable one, whose
    background fills the whole square and whose drawing stays inside the middle 80 % that
    every mask shape keeps."""
    for size in (192, 512):
        cv = ScaledCanvas(size, size / 256.0)
        draw_icon(cv)
        cv.save(os.path.join(out, "icon-%d.png" % size))
    size = 512
    inner = 0.72
    cv = ScaledCanvas(size, inner * size / 256.0, (1 - inner) * size / 2)
    top, bottom = hexc("#6d28d9"), hexc("#f43f5e")
    reach = 256.0 / inner
    edge = -(reach - 256.0) / 2
    cv.fill(lambda x, y: -1.0, lambda x, y: mix(top, bottom, min(1.0, max(0.0, (
        0.35 * (x - edge) + 0.65 * (y - edge)) / reach))))
    draw_icon(cv)
    cv.save(os.path.join(out, "icon-maskable-512.png"))


def draw_icon(cv):
    S = 256
    bg = rbox(128, 128, 120, 120, 46)
    top, bottom = hexc("#6d28d9"), hexc("#f43f5e")
    cv.fill(bg, lambda x, y: mix(top, bottom, (0.35 * x + 0.65 * y) / S))
    # warm glow behind the flame, kept inside the rounded square
    glow = (1.0, 0.85, 0.3, 0.35)
    cv.soft(circle(128, 100, 40), glow, 45, (8, 8, 248, 248))

    # flame layers, outside in: (colour, [(centre x, base y, height, half width, lean)])
    layers = (
        (hexc("#ea580c"), [(128, 186, 172, 92, 12), (80, 176, 116, 40, -26), (176, 176, 104, 38, 24)]),
        (hexc("#f97316"), [(128, 186, 150, 76, 9), (86, 178, 92, 30, -18), (170, 178, 82, 28, 16)]),
        (hexc("#fbbf24"), [(128, 186, 120, 56, 6)]),
        (hexc("#fef08a"), [(128, 186, 88, 34, 3)]),
    )
    for col, tongues in layers:
        shapes, xs, ys = [], [], []
        for fx, base, height, half_w, lean in tongues:
            pts = flame_points(fx, base, height, half_w, lean)
            shapes.append(polygon(pts))
            xs += [q[0] for q in pts]
            ys += [q[1] for q in pts]
        cv.fill(intersect(union(*shapes), bg), col,
                (min(xs) - 2, min(ys) - 2, max(xs) + 2, max(ys) + 2))

    cx, cy, h = 128.0, 166.0, 58.0
    angle = math.radians(-11)
    place, bbox = draw_die(cv, cx, cy, h, angle)

    def question(ox, oy, s):
        acx, acy, R = ox, oy - 0.24 * s, 0.30 * s
        pts = []
        for k in range(25):
            a = math.radians(200 + k * (405 - 200) / 24.0)
            pts.append((acx + R * math.cos(a), acy + R * math.sin(a)))
        pts += [(ox, oy + 0.10 * s), (ox, oy + 0.27 * s)]
        return union(stroke(pts, 0.105 * s), circle(ox, oy + 0.56 * s, 0.12 * s))

    qm = place(question)
    # a faint darker copy below gives the glyph some weight
    cv.fill(place(lambda ox, oy, s: question(ox + 0.02 * s, oy + 0.035 * s, s)),
            (0.35, 0.0, 0.1, 0.25), bbox)
    cv.fill(qm, vgradient(hexc("#f43f5e"), hexc("#be123c"), cy - 0.7 * h, cy + 0.7 * h), bbox)


# --------------------------------------------------------------------------
# Language badges, 64x40: simple geometric flags on a rounded badge
# --------------------------------------------------------------------------

LW, LH = 64, 40


def _rgb(s):
    return hexc(s)[:3]


def _line_dist(x, y, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    return abs(dy * (x - x0) - dx * (y - y0)) / math.hypot(dx, dy)


def flag_none(x, y):
    grey, light, line = _rgb("#6b7280"), _rgb("#d5dbe3"), _rgb("#6b7280")
    cx, cy, r = 32.0, 20.0, 14.0
    d = math.hypot(x - cx, y - cy)
    if d > r:
        return grey
    if d > r - 1.6:
        return _rgb("#eef1f5")
    # meridians and parallels of a little globe
    if abs(y - cy) < 0.8 or abs(x - cx) < 0.8:
        return line
    e = math.hypot((x - cx) / 6.5, (y - cy) / r)
    if abs(e - 1.0) * 6.5 < 0.8:
        return line
    if abs(abs(y - cy) - 7.5) < 0.7:
        return line
    return light


def flag_english(x, y):
    blue, red, white = _rgb("#012169"), _rgb("#c8102e"), _rgb("#ffffff")
    if abs(y - 20) < 3.5 or abs(x - 32) < 3.5:
        return red
    if abs(y - 20) < 6.5 or abs(x - 32) < 6.5:
        return white
    d = min(_line_dist(x, y, 0, 0, 64, 40), _line_dist(x, y, 0, 40, 64, 0))
    if d < 1.8:
        return red
    if d < 4.5:
        return white
    return blue


def flag_turkish(x, y):
    red, white = _rgb("#e30a17"), _rgb("#ffffff")
    if math.hypot(x - 24, y - 20) < 10 and math.hypot(x - 26.6, y - 20) >= 8:
        return white
    if star(37.5, 20, 5.2, 2.1, math.pi)(x, y) < 0:
        return white
    return red


def _vertical3(a, b, c):
    a, b, c = _rgb(a), _rgb(b), _rgb(c)
    return lambda x, y: a if x < LW / 3 else b if x < 2 * LW / 3 else c


def _horizontal3(a, b, c):
    a, b, c = _rgb(a), _rgb(b), _rgb(c)
    return lambda x, y: a if y < LH / 3 else b if y < 2 * LH / 3 else c


def flag_chinese(x, y):
    # the character 中 ("middle", as in 中文, Chinese) in gold on red: a box with a stroke
    # through it, which reads as Chinese at a glance without taking a side on any flag
    red, gold = _rgb("#d62828"), _rgb("#ffd23f")
    cx, cy = LW / 2, LH / 2
    box_w, box_h, t = 13.0, 8.0, 3.0        # half sizes of the box, stroke width
    on_box = (abs(x - cx) <= box_w + t / 2 and abs(y - cy) <= box_h + t / 2 and
              (abs(abs(x - cx) - box_w) <= t / 2 or abs(abs(y - cy) - box_h) <= t / 2))
    on_stem = abs(x - cx) <= t * 0.6 and abs(y - cy) <= 16.0
    return gold if on_box or on_stem else red


def flag_japanese(x, y):
    return _rgb("#bc002d") if math.hypot(x - 32, y - 20) < 12 else _rgb("#ffffff")


def flag_greek(x, y):
    blue, white = _rgb("#0d5eaf"), _rgb("#ffffff")
    sh = LH / 9.0
    if x < 5 * sh and y < 5 * sh:
        return white if abs(x - 2.5 * sh) < sh / 2 or abs(y - 2.5 * sh) < sh / 2 else blue
    return blue if int(y / sh) % 2 == 0 else white


def flag_portuguese(x, y):
    # Brazil's: the cards and texts are written in Brazilian Portuguese (você, celular, topar),
    # so the badge says which Portuguese they speak
    green, yellow, blue, white = (_rgb("#009c3b"), _rgb("#ffdf00"), _rgb("#002776"),
                                  _rgb("#ffffff"))
    cx, cy = LW / 2, LH / 2
    if math.hypot(x - cx, y - cy) < 8.5:
        # the white band across the blue globe, bowed upwards
        return white if abs(math.hypot(x - cx + 4, y - cy - 22) - 23) < 1.3 else blue
    if abs(x - cx) / 27 + abs(y - cy) / 16.5 <= 1:
        return yellow
    return green


def flag_spanish(x, y):
    return _rgb("#f1bf00") if 10 <= y < 30 else _rgb("#aa151b")


# Each language's badge by the code of its text file; the badges are numbered by the language
# index, in the order of the languages of data/game_tables.json.
LANG_FLAGS = {
    "en": flag_english,
    "tr": flag_turkish,
    "fr": _vertical3("#0055a4", "#ffffff", "#ef4135"),
    "it": _vertical3("#009246", "#ffffff", "#ce2b37"),
    "de": _horizontal3("#000000", "#dd0000", "#ffce00"),
    "zh": flag_chinese,
    "ja": flag_japanese,
    "ru": _horizontal3("#ffffff", "#0039a6", "#d52b1e"),
    "el": flag_greek,
    "pt": flag_portuguese,
    "es": flag_spanish,
}


def language_codes():
    path = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data",
                        "game_tables.json")
    with open(path, encoding="utf-8") as f:
        return [row["code"] for row in json.load(f)["languages"]]


def make_lang_icons(out):
    badge = rbox(LW / 2, LH / 2, LW / 2 - 0.5, LH / 2 - 0.5, 6)
    codes = language_codes()
    missing = [c for c in codes if c not in LANG_FLAGS]
    if missing:
        sys.exit("make_assets: no badge for the language(s) %s" % ", ".join(missing))
    for idx, pattern in enumerate([flag_none] + [LANG_FLAGS[c] for c in codes]):
        cv = Canvas(LW, LH)
        cv.fill_pattern(badge, pattern)
        # a light gloss over the upper half
        cv.fill(intersect(badge, lambda x, y: y - LH * 0.45),
                lambda x, y: (1.0, 1.0, 1.0, 0.16 * (1 - y / (LH * 0.45))))
        # thin dark outline so light flags stand out on light panels
        cv.fill(lambda x, y: abs(badge(x, y) + 0.6) - 0.6, (0.08, 0.09, 0.12, 0.45))
        cv.save(os.path.join(out, "icons", "lang", "%d.png" % idx))


# --------------------------------------------------------------------------
# Intro video
# --------------------------------------------------------------------------

VW, VH, FPS, SECONDS = 640, 360, 25, 3

FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
]

# 5x7 block letters for the title card when drawtext is not available
GLYPHS = {
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "&": ["01100", "10010", "10100", "01000", "10101", "10010", "01101"],
    " ": ["00000"] * 7,
}


def run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        sys.stderr.write(r.stderr.decode("utf-8", "replace"))
        raise SystemExit("ffmpeg failed: " + " ".join(cmd))


def ffmpeg_has(ffmpeg, kind, name):
    r = subprocess.run([ffmpeg, "-hide_banner", "-" + kind], stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL)
    for line in r.stdout.decode("utf-8", "replace").splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[1] == name:
            return True
    return False


def block_title_card(path):
    """640x360 title card drawn here: gradient and block letters."""
    cv = Canvas(VW, VH)
    top, bottom = hexc("#3b1a78"), hexc("#b0245e")
    cv.fill(lambda x, y: -1.0, vgradient(top, bottom, 0, VH), ss=1)
    text = "DICE & DARE"
    cell, gap = 8.0, 1.0
    adv = 6 * cell
    x0 = (VW - (len(text) * adv - cell)) / 2.0
    y0 = 150.0
    cells = []
    for k, ch in enumerate(text):
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    cells.append((x0 + k * adv + col * cell, y0 + row * cell))
    for (x, y) in cells:
        shape = rbox(x + cell / 2 + 3, y + cell / 2 + 3, cell / 2 - gap / 2, cell / 2 - gap / 2, 1.5)
        cv.fill(shape, (0, 0, 0, 0.35), (x, y, x + cell + 4, y + cell + 4))
    for (x, y) in cells:
        shape = rbox(x + cell / 2, y + cell / 2, cell / 2 - gap / 2, cell / 2 - gap / 2, 1.5)
        cv.fill(shape, hexc("#ffffff"), (x - 1, y - 1, x + cell + 1, y + cell + 1))
    write_png(path, VW, VH, cv.rgba_bytes())


def make_video(out, ffmpeg, tmp):
    dest = os.path.join(out, "video", "intro.ogv")
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    if not ffmpeg_has(ffmpeg, "encoders", "libtheora"):
        raise SystemExit("ffmpeg has no libtheora encoder")
    font = next((f for f in FONTS if os.path.exists(f)), None)
    use_drawtext = font is not None and ffmpeg_has(ffmpeg, "filters", "drawtext")
    dur = str(SECONDS)
    # dice roll in from both sides while spinning, eased to a stop at 0.9 s
    ease = "(1-pow(1-min(t/0.9,1),3))"
    dice_in = ["-loop", "1", "-framerate", str(FPS), "-t", dur,
               "-i", os.path.join(out, "DiceSides", "6.png"),
               "-loop", "1", "-framerate", str(FPS), "-t", dur,
               "-i", os.path.join(out, "DiceSides", "3.png")]
    # pad with transparency first so the rotation never samples the image border
    spin = ("format=rgba,scale=92:92,pad=130:130:19:19:color=black@0,"
            "rotate=a='%s*(1-%s)*6.2832':c=none" % ("%s", ease))
    if use_drawtext:
        bg = ("color=c=black:s=%dx%d:r=%d:d=%s,format=gbrp,"
              "geq=r='70+110*Y/H+25*sin(2*PI*(X/W*0.7+T/3))':"
              "g='22+18*Y/H':"
              "b='120-20*Y/H+25*cos(2*PI*(X/W*0.7+T/3))'" % (VW, VH, FPS, dur))
        inputs = ["-f", "lavfi", "-i", bg] + dice_in
        fe = font.replace("\\", "/").replace(":", "\\:")
        title = ("drawtext=fontfile='%s':text='Dice & Dare':fontsize=76:fontcolor=white:"
                 "shadowcolor=black@0.45:shadowx=3:shadowy=4:"
                 "x=(w-text_w)/2:y=178:alpha='min(max((t-0.5)/0.6,0),1)'" % fe)
        sub = ("drawtext=fontfile='%s':text='truth or dare  -  2 to 4 players':fontsize=26:"
               "fontcolor=0xffe9a8:x=(w-text_w)/2:y=276:alpha='min(max((t-1.1)/0.5,0),1)'" % fe)
        text = title + "," + sub + ","
    else:
        card = os.path.join(tmp, "title.png")
        block_title_card(card)
        inputs = ["-loop", "1", "-framerate", str(FPS), "-t", dur, "-i", card] + dice_in
        text = ""
    graph = (
        "[0:v]format=rgba,fade=t=in:st=0:d=0.3[bg];"
        "[1:v]" + spin % "-1" + "[d1];"
        "[2:v]" + spin % "1" + "[d2];"
        "[bg][d1]overlay=x='-130+(320-112+130)*" + ease + "':y=40:eval=frame[b1];"
        "[b1][d2]overlay=x='W-(-130+(320-112+130)*" + ease + ")-w':y=40:eval=frame,"
        + text +
        # no fade-out: the menu keeps showing the last frame, which must be the bright title
        "format=yuv420p[v]")
    cmd = ([ffmpeg, "-hide_banner", "-loglevel", "error", "-y"] + inputs +
           ["-filter_complex", graph, "-map", "[v]", "-an", "-r", str(FPS),
            "-frames:v", str(FPS * SECONDS),
            "-c:v", "libtheora", "-q:v", "6", "-flags:v", "+bitexact"] + BITEXACT + [dest])
    run(cmd)
    return "libtheora" + (" (title via drawtext)" if use_drawtext else " (block-letter title)")


# --------------------------------------------------------------------------
# Audio
# --------------------------------------------------------------------------

SR = 44100


def write_wav(path, channels, frames):
    """frames: list of per-channel float lists in -1..1."""
    n = len(frames[0])
    data = bytearray()
    for i in range(n):
        for ch in range(channels):
            v = max(-1.0, min(1.0, frames[ch][i]))
            data += struct.pack("<h", int(round(v * 32767)))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(data))


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def intro_jingle():
    """A rising C major arpeggio landing on a soft chord, with a ping-pong echo."""
    n = int(SR * SECONDS)
    L = [0.0] * n
    R = [0.0] * n

    def note(key, start, length, amp, pan, decay):
        f = midi(key)
        w = 2 * math.pi * f / SR
        s0 = int(start * SR)
        m = min(int(length * SR), n - s0)
        gl, gr = math.cos(pan * math.pi / 2), math.sin(pan * math.pi / 2)
        rel = 0.08 * SR
        for k in range(m):
            t = k / SR
            env = min(1.0, t / 0.006) * math.exp(-t / decay) * min(1.0, (m - k) / rel)
            ph = w * k
            v = (math.sin(ph) + 0.32 * math.sin(2 * ph) + 0.10 * math.sin(3 * ph)
                 + 0.04 * math.sin(5 * ph)) * env * amp
            L[s0 + k] += v * gl
            R[s0 + k] += v * gr

    # arpeggio C5 E5 G5 C6 E6, panned left to right
    for i, key in enumerate((72, 76, 79, 84, 88)):
        note(key, 0.05 + i * 0.17, 1.2, 0.30, 0.25 + 0.12 * i, 0.35)
    # bass and final chord
    note(48, 0.05, 2.9, 0.35, 0.5, 1.1)
    for key, pan in ((60, 0.35), (64, 0.65), (67, 0.45), (72, 0.55), (79, 0.5)):
        note(key, 0.95, 2.0, 0.16, pan, 0.9)

    # ping-pong echo for a little space
    d = int(0.19 * SR)
    for i in range(d, n):
        L[i] += 0.26 * R[i - d]
        R[i] += 0.26 * L[i - d]

    peak = max(max(abs(v) for v in L), max(abs(v) for v in R))
    g = 0.70 / peak
    fade = int(0.3 * SR)
    for i in range(n):
        k = g * min(1.0, (n - 1 - i) / fade)
        L[i] *= k
        R[i] *= k
    return L, R


def click_sound():
    """Short, soft tick: a damped high partial, a low body and a breath of noise."""
    n = int(0.060 * SR)
    rng = random.Random(20240101)
    lp = 0.0
    out = []
    for k in range(n):
        t = k / SR
        lp += 0.22 * (rng.uniform(-1.0, 1.0) - lp)
        v = (0.50 * math.sin(2 * math.pi * 1900 * t) * math.exp(-t / 0.0035)
             + 0.45 * math.sin(2 * math.pi * 640 * t) * math.exp(-t / 0.011)
             + 0.35 * lp * math.exp(-t / 0.0025))
        v *= min(1.0, t / 0.0006) * min(1.0, (n - 1 - k) / (0.008 * SR))
        out.append(v)
    peak = max(abs(v) for v in out)
    return [v * 0.45 / peak for v in out]


def _tone(n_samples, freq_at, amp_at, partials=((1, 1.0),)):
    """A tone whose frequency and amplitude follow functions of time (seconds)."""
    out = []
    phase = 0.0
    for k in range(n_samples):
        t = k / SR
        phase += 2 * math.pi * freq_at(t) / SR
        v = sum(a * math.sin(m * phase) for m, a in partials)
        out.append(v * amp_at(t))
    return out


def _add(dst, src, at):
    s0 = int(at * SR)
    for k, v in enumerate(src):
        if s0 + k < len(dst):
            dst[s0 + k] += v


def _normalised(samples, peak_to):
    peak = max(abs(v) for v in samples) or 1.0
    fade = int(0.01 * SR)
    n = len(samples)
    return [v * peak_to / peak * min(1.0, (n - 1 - i) / fade) for i, v in enumerate(samples)]


def _chime(key, length, decay, amp=1.0):
    f = midi(key)
    return _tone(int(length * SR), lambda t: f,
                 lambda t: amp * min(1.0, t / 0.004) * math.exp(-t / decay),
                 ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05)))


def roll_sound():
    """Dice rattling in a cup: a run of short knocks, each a little brighter or duller."""
    rng = random.Random(7)
    out = [0.0] * int(0.62 * SR)
    t = 0.0
    while t < 0.52:
        f = rng.uniform(900, 2400)
        knock = _tone(int(0.035 * SR), lambda x, f=f: f * (1 - 0.3 * x / 0.035),
                      lambda x: math.exp(-x / 0.006) * (0.6 + 0.4 * rng.random()),
                      ((1, 1.0), (1.7, 0.5)))
        _add(out, knock, t)
        t += rng.uniform(0.025, 0.07)
    return _normalised(out, 0.5)


def step_sound():
    """A soft wooden tock for each square a token lands on."""
    out = _tone(int(0.09 * SR), lambda t: 620 - 1800 * t,
                lambda t: min(1.0, t / 0.002) * math.exp(-t / 0.018), ((1, 1.0), (2.6, 0.25)))
    return _normalised(out, 0.45)


def card_sound():
    """A card slid onto the table: a swish of filtered noise and a light flick."""
    rng = random.Random(11)
    n = int(0.32 * SR)
    out, lp, bp = [], 0.0, 0.0
    for k in range(n):
        t = k / SR
        x = rng.uniform(-1.0, 1.0)
        cut = 0.05 + 0.35 * (t / 0.32)
        lp += cut * (x - lp)
        bp += 0.5 * (lp - bp)
        env = math.sin(math.pi * min(1.0, t / 0.3)) ** 1.5
        out.append((lp - bp) * env)
    _add(out, _tone(int(0.05 * SR), lambda t: 2600, lambda t: 0.25 * math.exp(-t / 0.01)), 0.24)
    return _normalised(out, 0.5)


def done_sound():
    """Done: two bright notes going up."""
    out = [0.0] * int(0.6 * SR)
    _add(out, _chime(76, 0.5, 0.16), 0.0)
    _add(out, _chime(81, 0.5, 0.22), 0.09)
    return _normalised(out, 0.55)


def not_done_sound():
    """Not done: a soft sliding-down wah."""
    out = _tone(int(0.5 * SR), lambda t: 392 * 2 ** (-7 / 12 * min(1.0, t / 0.35)),
                lambda t: min(1.0, t / 0.02) * math.exp(-t / 0.22),
                ((1, 1.0), (2, 0.3), (3, 0.18)))
    return _normalised(out, 0.45)


def power_up_sound():
    """A power-up: a quick rising sweep of notes."""
    out = [0.0] * int(0.6 * SR)
    for i, key in enumerate((72, 76, 79, 84, 88)):
        _add(out, _chime(key, 0.3, 0.09, 0.8), i * 0.055)
    return _normalised(out, 0.5)


def win_sound():
    """The win: a short fanfare landing on a bright chord."""
    out = [0.0] * int(1.7 * SR)
    for i, key in enumerate((67, 72, 76)):
        _add(out, _chime(key, 0.3, 0.12), i * 0.12)
    for key in (72, 76, 79, 84):
        _add(out, _chime(key, 1.3, 0.5, 0.7), 0.38)
    return _normalised(out, 0.6)


GAME_SOUNDS = [("roll", roll_sound), ("step", step_sound), ("card", card_sound),
               ("done", done_sound), ("not_done", not_done_sound),
               ("power_up", power_up_sound), ("win", win_sound)]


def make_game_sounds(out, ffmpeg, tmp):
    """The sounds of a turn, mono Vorbis in Ogg."""
    for name, make in GAME_SOUNDS:
        wav = os.path.join(tmp, name + ".wav")
        write_wav(wav, 1, [make()])
        dest = os.path.join(out, "audio", name + ".ogg")
        run([ffmpeg, "-hide_banner", "-loglevel", "error", "-y", "-i", wav,
             "-c:a", "libvorbis", "-q:a", "2", "-flags:a", "+bitexact"] + BITEXACT + [dest])


def make_audio(out, ffmpeg, tmp):
    click = os.path.join(out, "audio", "click.wav")
    write_wav(click, 1, [click_sound()])
    L, R = intro_jingle()
    if ffmpeg_has(ffmpeg, "encoders", "libvorbis"):
        wav = os.path.join(tmp, "intro.wav")
        write_wav(wav, 2, [L, R])
        dest = os.path.join(out, "audio", "intro.ogg")
        run([ffmpeg, "-hide_banner", "-loglevel", "error", "-y", "-i", wav,
             "-c:a", "libvorbis", "-q:a", "4", "-flags:a", "+bitexact"] + BITEXACT + [dest])
        make_game_sounds(out, ffmpeg, tmp)
        return "libvorbis"
    write_wav(os.path.join(out, "audio", "intro.wav"), 2, [L, R])
    print("warning: ffmpeg has no libvorbis; wrote audio/intro.wav instead", file=sys.stderr)
    return "none (WAV kept)"


# --------------------------------------------------------------------------

def main():
    ap = argparse.ArgumentParser(description="Rebuild the Dice & Dare assets.")
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"), help="assets folder")
    ap.add_argument("--ffmpeg", default=shutil.which("ffmpeg") or "ffmpeg", help="ffmpeg binary")
    args = ap.parse_args()
    out = os.path.abspath(args.out)

    make_dice(out)
    make_icon(out)
    make_lang_icons(out)
    with tempfile.TemporaryDirectory(prefix="dicedare-assets-") as tmp:
        venc = make_video(out, args.ffmpeg, tmp)
        aenc = make_audio(out, args.ffmpeg, tmp)

    total = 0
    for base, _, files in sorted(os.walk(out)):
        for name in sorted(files):
            p = os.path.join(base, name)
            size = os.path.getsize(p)
            total += size
            print("%8d  %s" % (size, os.path.relpath(p, out)))
    print("%8d  total   (video: %s, audio: %s)" % (total, venc, aenc))


if __name__ == "__main__":
    main()
