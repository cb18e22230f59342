"""Small ornaments for the launcher skin: two light rays and two plates.

    tia1.png      96 x 96  warm gold sunburst, transparent around it
    tia2.png      96 x 96  teal glint with a gold heart, transparent around it
    banquyen.png 160 x 24  dark plaque in a gold frame, teal lozenge in the middle
    since.png     96 x 24  parchment plate in a gold frame, engraved rule

The rays are light, not objects: their colour is the light's hue and their
alpha its strength, so they brighten whatever lies under them.
"""

import math

import numpy as np

import paint as P
from backdrop import gold, inner_shadow, octagon, ring_of

TEAL = P.hexcol("#7df9d2")
TEXT_GOLD = P.hexcol("#f4cf8f")


def _supersampled(w, h, fn, ss=4):
    """Evaluate fn(x, y) at ss x ss points per pixel (output-pixel units) and average."""
    x, y = P.grid(w * ss, h * ss)
    v = fn((x + 0.5) / ss, (y + 0.5) / ss)
    return v.reshape(h, ss, w, ss).mean(axis=(1, 3))


def _spike(along, across, length, width):
    """A light streak along one axis: thin, brightest at its root, fading to a point."""
    t = np.clip(1 - np.abs(along) / length, 0, 1)
    return np.exp(-(across / (width * t + 0.35)) ** 2) * t * t


def _light(intensity, stops):
    """RGBA picture of a light: hue from the stops, alpha from the strength."""
    a = np.clip(intensity, 0, 1)
    rgb = P.ramp(a, stops)
    rgb[a < 0.5 / 255] = 0  # clean, well-compressing surroundings
    return P.to_image(rgb, a)


def make_sunburst(size=96, seed=17):
    """tia1: a fan of soft gold rays round a bright core."""
    c = size / 2.0
    r_max = c - 2
    rs = P.rng(seed)
    rays = []
    for k in range(14):
        ang = 2 * math.pi * k / 14 + rs.uniform(-0.07, 0.07)
        length = r_max * (rs.uniform(0.88, 1.0) if k % 2 == 0 else rs.uniform(0.5, 0.66))
        rays.append((ang, length, rs.uniform(0.75, 1.0)))

    def field(x, y):
        dx, dy = x - c, y - c
        r = np.sqrt(dx * dx + dy * dy)
        a = np.arctan2(dy, dx)
        total = np.zeros_like(r)
        for ang, length, strength in rays:
            da = np.angle(np.exp(1j * (a - ang)))
            along, across = r * np.cos(da), r * np.sin(da)
            ray = _spike(along, across, length, 0.6 + 0.06 * along) * (along > 0)
            total = np.maximum(total, ray * strength * 0.85)
        core = np.exp(-(r / 5.0) ** 2)
        halo = 0.3 * np.exp(-(r / (size * 0.2)) ** 2)
        return total + core + halo * (1 - core)

    stops = [(0.0, (214, 140, 40)), (0.3, (236, 180, 92)), (0.6, tuple(TEXT_GOLD)), (0.9, (255, 240, 204)),
             (1.0, (255, 252, 238))]
    return _light(_supersampled(size, size, field), stops)


def make_glint(size=96):
    """tia2: a four-pointed teal glint with shorter diagonal spikes and a warm heart."""
    c = size / 2.0
    long_, short = c - 2, (c - 2) * 0.48
    diag = math.sqrt(0.5)

    def field(x, y):
        dx, dy = x - c, y - c
        r = np.sqrt(dx * dx + dy * dy)
        u, v = (dx + dy) * diag, (dx - dy) * diag
        cross = np.maximum(_spike(dx, dy, long_, 1.6), _spike(dy, dx, long_, 1.6))
        xs = np.maximum(_spike(u, v, short, 1.1), _spike(v, u, short, 1.1)) * 0.7
        halo = 0.45 * np.exp(-(r / (size * 0.13)) ** 2)
        return np.maximum(cross, xs) + halo

    def heart(x, y):
        return np.exp(-((x - c) ** 2 + (y - c) ** 2) / 16.0)

    strength = _supersampled(size, size, field)
    warm = _supersampled(size, size, heart)
    a = np.clip(strength + warm * 0.6, 0, 1)
    rgb = P.ramp(np.clip(strength, 0, 1), [(0.0, (28, 150, 130)), (0.4, tuple(TEAL)), (0.8, (214, 255, 242)),
                                          (1.0, (250, 255, 252))])
    P.over(rgb, (255, 226, 150), warm * 0.85)
    rgb[a < 0.5 / 255] = 0
    return P.to_image(rgb, a)


def _plate(w, h, body, ornament):
    """An octagonal plate with a rounded gold frame, two rivets and a sunk face.

    body(y) gives the face colour (h x w x 3) from the vertical position 0..1;
    ornament(img, face) paints onto the face."""
    box = (0.5, 0.5, w - 0.5, h - 0.5)
    outer = P.draw_mask(w, h, lambda m: m.poly(octagon(box, 6)))
    img = gold(outer, 1.6)
    face_box = (4, 3.5, w - 4, h - 3.5)
    face = P.draw_mask(w, h, lambda m: m.poly(octagon(face_box, 4)))
    _, y = P.grid(w, h)
    P.over(img, body(np.clip((y - face_box[1]) / (face_box[3] - face_box[1]), 0, 1)), face)
    inner_shadow(img, face, 1, 1, 1.2, 0.7)
    P.over(img, (60, 34, 8), ring_of(face, 0.8) * 0.6)
    ornament(img, face)
    for cx in (2.6, w - 2.6):
        rivet = P.draw_mask(w, h, lambda m: m.circle(cx, h / 2, 1.7))
        P.over(img, (40, 22, 6), P.grow(rivet, 0.8) * 0.6)
        P.over(img, gold(rivet, 0.8, 0.1), rivet)
    img[outer < 0.5 / 255] = 0
    return P.to_image(img, outer)


def _lozenge(img, cx, cy, rx, ry):
    """A small teal gem cut as a lozenge, with a thin gold rim."""
    h, w = img.shape[:2]
    rim = P.draw_mask(w, h, lambda m: m.poly([(cx, cy - ry - 1.2), (cx + rx + 1.6, cy), (cx, cy + ry + 1.2),
                                             (cx - rx - 1.6, cy)]))
    gem = P.draw_mask(w, h, lambda m: m.poly([(cx, cy - ry), (cx + rx, cy), (cx, cy + ry), (cx - rx, cy)]))
    P.over(img, gold(rim, 0.8, 0.05), rim)
    x, y = P.grid(w, h)
    lit = 0.62 - 0.3 * ((x - cx) / rx + (y - cy) / ry) * 0.5
    P.over(img, P.ramp(lit, [(0, (4, 46, 44)), (0.45, (20, 140, 122)), (0.7, tuple(TEAL)), (1, (230, 255, 246))]), gem)
    P.screen_add(img, (255, 255, 255), np.exp(-((x - cx + rx * 0.3) ** 2 + (y - cy + ry * 0.35) ** 2) / 1.2) * gem * 0.7)


def make_copyright_plate(w=160, h=24, seed=61):
    """banquyen: a dark plaque like the launcher's buttons, a gold rule with a teal lozenge."""
    grain = P.fbm(w, h, seed, base=40, octaves=3, stretch=(6.0, 1.0))

    def body(v):
        return P.ramp(0.28 + 0.3 * (1 - v) + 0.12 * grain, [(0, (14, 8, 6)), (0.5, (36, 22, 16)), (1, (72, 46, 30))])

    def ornament(img, face):
        cx, cy = w / 2.0, h / 2.0
        rule = P.Mask(w, h)
        for sgn in (-1, 1):
            rule.line([(cx + sgn * 11, cy), (cx + sgn * (w / 2 - 22), cy)], 1.0)
            rule.circle(cx + sgn * (w / 2 - 20), cy, 1.5)
            # a pinched bow either side of the gem: a cup on the rule, a cap under it
            rule.line(rule.arc_poly(cx + sgn * 18, cy - 3.6, 5.5, 3.2, 15, 165, 16), 0.9)
            rule.line(rule.arc_poly(cx + sgn * 18, cy + 3.6, 5.5, 3.2, 195, 345, 16), 0.9)
        rm = rule.get() * face
        P.over(img, (8, 4, 2), P.shift(rm, 0, 1) * 0.6)
        P.over(img, gold(rm, 0.6, 0.12), rm)
        _lozenge(img, cx, cy, 6, 5)

    return _plate(w, h, body, ornament)


def make_since_plate(w=96, h=24, seed=67):
    """since: a parchment plate with an engraved brown rule and a teal dot."""
    mott = P.fbm(w, h, seed, base=48, octaves=4)

    def body(v):
        return P.ramp(0.7 + 0.16 * mott - 0.12 * v, [(0, (150, 112, 66)), (0.6, (216, 192, 148)), (0.8, (236, 222, 186)),
                                                     (1, (250, 242, 218))])

    def ornament(img, face):
        cx, cy = w / 2.0, h / 2.0
        rule = P.Mask(w, h)
        for sgn in (-1, 1):
            rule.line([(cx + sgn * 6, cy), (cx + sgn * (w / 2 - 16), cy)], 0.9)
            rule.circle(cx + sgn * (w / 2 - 14.5), cy, 1.3)
        rm = rule.get() * face
        P.over(img, (255, 248, 226), P.shift(rm, 0, 1) * 0.5 * (1 - rm))
        P.over(img, (110, 76, 44), rm * 0.9)
        _lozenge(img, cx, cy, 3.6, 3.6)

    return _plate(w, h, body, ornament)


def make_ornaments():
    """{file name: RGBA image} for the four ornaments."""
    return {
        "tia1.png": make_sunburst(),
        "tia2.png": make_glint(),
        "banquyen.png": make_copyright_plate(),
        "since.png": make_since_plate(),
    }
