"""The launcher backdrop: 1536 x 1024 RGBA, its alpha is the window outline.

Everything is in picture pixels (window coordinates x 1.6).  What the
program puts on top, and what the art under it is drawn for:
  * vista window, teal particles rise ... x 65..414, y 150..910
  * title banner swept by light ......... x 570..1130, y 123..195
  * news panel (light parchment) ........ x 845..1379, y 306..514
  * status texts ........................ x 456..1328, y 531..566
  * progress groove ..................... x 430..1333, y 578..602
  * radio labels ........................ x 576..1200, y 622..661
  * window buttons ("-", "x") ........... x 1294..1389, y 165..206
  * four dark button plaques ............ y 720..774 at x 234, 438, 994, 1203
  * gold start plaque ................... x 670..936, y 701..792, warm glow at (802, 745)
  * gem socket, core light .............. (801, 848)
"""

import math

import numpy as np
from PIL import ImageFont

import paint as P
import vista as V

W, H = 1536, 1024
TITLE = "Vemra Oskel Tiralo"
TITLE_FONT = "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyrepagella-bold.otf"

VISTA = (56, 420, 176, 910)          # x0, x1, y where the arch starts, bottom
VISTA_APEX = 100
BOARD = (440, 226, 1452, 690)
NEWS = (845, 306, 1379, 514)
GROOVE = (430, 578, 1333, 602)
START = (660, 694, 946, 800)
PLAQUES = [(228, 714, 412, 780), (433, 714, 617, 780), (988, 714, 1172, 780), (1197, 714, 1380, 780)]
WINBTNS = [(1294, 165, 1336, 207), (1347, 165, 1389, 207)]
GEM = (801, 848)
BANNER = (560, 121, 1140, 197)
SEAL = (1398, 600)
LEDGE_BOTTOM = 836
CORBELS = list(range(470, 600, 44)) + list(range(1000, 1440, 44))
RIGHT_BANDS = (240, 470, 700)


def required_files():
    return [TITLE_FONT]


# ------------------------------------------------------------------ outline

def _arch(x0, x1, base, apex, steps=48):
    """Points of a pointed arch from (x0, base) over the apex to (x1, base)."""
    cx, half, rise = (x0 + x1) / 2, (x1 - x0) / 2, base - apex
    pts = []
    for t in np.linspace(0, 1, steps):
        px = x0 + t * (x1 - x0)
        u = 1 - abs(px - cx) / half
        pts.append((px, base - rise * (1 - (1 - u) ** 1.7)))
    return pts


def _pinnacle(m, x0, top, w, base, tip):
    m.rect((x0, top, x0 + w, base))
    m.poly([(x0 - 3, top + 4), (x0 + w / 2, tip), (x0 + w + 3, top + 4)])
    m.rect((x0 - 3, top, x0 + w + 3, top + 8))


def outline_mask(ss=4):
    """The launcher's outline (alpha), anti-aliased."""
    m = P.Mask(W, H, ss)
    # main slab: upper bar, board area and the button ledge
    m.rrect((24, 152, 1515, LEDGE_BOTTOM + 2), 18)
    # corbels under the ledge
    for x0 in CORBELS:
        m.poly([(x0, LEDGE_BOTTOM - 4), (x0 + 22, LEDGE_BOTTOM - 4), (x0 + 18, LEDGE_BOTTOM + 12),
                (x0 + 11, LEDGE_BOTTOM + 18), (x0 + 4, LEDGE_BOTTOM + 12)])
    # left tower around the vista: arched cap, side pinnacles and a spire
    m.rrect((19, 130, 452, 929), 12)
    m.poly([(30, 136)] + _arch(30, 436, 136, 50) + [(436, 136)])
    _pinnacle(m, 15, 80, 34, 140, 40)
    _pinnacle(m, 416, 80, 34, 140, 40)
    m.poly([(228, 62), (237, 1), (246, 62)])
    m.circle(237, 40, 10)
    for cy in (300, 560, 820):
        m.rrect((11, cy - 14, 30, cy + 14), 3)
    # central crest behind the title banner
    m.rect((476, 120, 1236, 160))
    m.poly([(476, 122)] + _arch(476, 1236, 122, 40) + [(1236, 122)])
    m.poly([(845, 50), (856, 1), (867, 50)])
    m.circle(856, 36, 12)
    _pinnacle(m, 484, 76, 36, 130, 30)
    _pinnacle(m, 1190, 76, 36, 130, 30)
    # right section: battlements and the corner tower
    for i in range(5):
        x0 = 1250 + i * 40
        m.rect((x0, 128, x0 + 24, 160))
    m.rrect((1460, 84, 1521, 929), 10)
    _pinnacle(m, 1466, 48, 52, 96, 8)
    for cy in RIGHT_BANDS:
        m.rrect((1510, cy - 11, 1528, cy + 11), 3)
    # pendant under the start button holding the gem socket
    m.poly([(622, LEDGE_BOTTOM - 4), (982, LEDGE_BOTTOM - 4), (966, 900), (918, 929), (684, 929), (636, 900)])
    return m.get()


# ------------------------------------------------------------------ materials

def stone(seed):
    base = P.fbm(W, H, seed, base=200, octaves=7)
    fine = P.fbm(W, H, seed + 1, base=12, octaves=3)
    t = 0.25 + 0.35 * base + 0.18 * fine
    img = P.ramp(t, [(0, (26, 22, 22)), (0.4, (52, 44, 40)), (0.7, (78, 66, 56)), (1, (112, 96, 80))])
    # masonry joints, staggered courses
    x, y = P.grid(W, H)
    course = 46.0
    row = np.floor(y / course)
    jy = np.abs(((y + 0.5) % course) - 0.5)
    jx = np.abs((((x + (row % 2) * 44) % 88) - 0.5))
    joint = np.clip(1.6 - np.minimum(jy, jx), 0, 1)
    joint *= 0.6 + 0.4 * fine
    P.multiply(img, 1 - 0.5 * joint)
    # joints catch light on their lower edge
    P.screen_add(img, (26, 22, 18), np.clip(1.6 - np.abs(((y - 1.5) % course)), 0, 1) * 0.6)
    return img


def wood(seed):
    _, y = P.grid(W, H)
    grain = P.fbm(W, H, seed, base=220, octaves=6, stretch=(10.0, 1.0))
    warp = P.fbm(W, H, seed + 1, base=120, octaves=4)
    rings = 0.5 + 0.5 * np.sin((y + 60 * warp) / 3.1 + grain * 12)
    fine = P.fbm(W, H, seed + 2, base=8, octaves=2, stretch=(12.0, 1.0))
    t = 0.25 + 0.3 * grain + 0.14 * rings + 0.12 * fine
    return P.ramp(t, [(0, (22, 12, 8)), (0.4, (52, 30, 18)), (0.7, (84, 52, 30)), (1, (120, 80, 46))])


def parchment(seed):
    mott = P.fbm(W, H, seed, base=180, octaves=6)
    fib = P.fbm(W, H, seed + 1, base=24, octaves=3, stretch=(5.0, 1.0))
    fine = P.fbm(W, H, seed + 2, base=4, octaves=2)
    t = 0.72 + 0.14 * mott + 0.06 * fib + 0.06 * fine
    img = P.ramp(t, [(0, (150, 112, 66)), (0.6, (216, 192, 148)), (0.8, (236, 222, 186)), (1, (250, 242, 218))])
    # a few faint stains
    stains = np.clip((P.fbm(W, H, seed + 3, base=90, octaves=4) - 0.78) * 5, 0, 1)
    P.multiply(img, 1 - 0.10 * stains)
    return img


def gold(mask, width, boost=0.0, light=(-0.55, -0.8)):
    """Polished gold colour for a shape, shaded by its rounded profile.

    Computed only around the shape; zero elsewhere."""
    out = np.zeros(mask.shape + (3,), np.float32)
    bb = P.bbox(mask, 2)
    if bb is None:
        return out
    y0, y1, x0, x1 = bb
    h = P.blur(mask, width)[y0:y1, x0:x1]
    lit = P.shade(h, width * 2.6, light)
    out[y0:y1, x0:x1] = P.ramp(0.56 + 0.42 * lit + boost, P.GOLD)
    return out


def put_gold(img, mask, width=2.0, boost=0.0, shadow=0.55, sd=(2, 3)):
    if shadow:
        P.over(img, (10, 6, 2), P.shift(P.blur(mask, 2.5), sd[0], sd[1]) * shadow)
    P.over(img, gold(mask, width, boost), mask)


def drop_shadow(img, mask, dx=5, dy=8, sigma=7, strength=0.7):
    P.over(img, (6, 4, 2), P.shift(P.blur(mask, sigma), dx, dy) * strength)


def inner_shadow(img, mask, dx=4, dy=6, sigma=6, strength=0.6):
    s = np.clip(mask - P.shift(P.blur(mask, sigma), dx, dy), 0, 1)
    P.over(img, (4, 3, 2), s * strength)


def ring_of(mask, width):
    return np.clip(mask - P.erode(mask, width), 0, 1)


def rrect_mask(box, r, ss=4):
    return P.draw_mask(W, H, lambda m: m.rrect(box, r), ss)


def frame_ring(box, r, width, ss=4):
    x0, y0, x1, y1 = box
    outer = rrect_mask(box, r, ss)
    inner = rrect_mask((x0 + width, y0 + width, x1 - width, y1 - width), max(0, r - width), ss)
    return np.clip(outer - inner, 0, 1)


# ------------------------------------------------------------------ details

def octagon(box, cut):
    x0, y0, x1, y1 = box
    return [(x0 + cut, y0), (x1 - cut, y0), (x1, y0 + cut), (x1, y1 - cut),
            (x1 - cut, y1), (x0 + cut, y1), (x0, y1 - cut), (x0, y0 + cut)]


def stud(img, cx, cy, r, teal=False):
    m = P.draw_mask(W, H, lambda mm: mm.circle(cx, cy, r))
    P.over(img, (8, 5, 2), P.shift(P.blur(m, 1.5), 1, 2) * 0.7)
    if teal:
        P.over(img, P.ramp(0.45 + 0.6 * P.shade(P.blur(m, r * 0.45), r * 1.2), [(0, (2, 30, 30)), (0.5, (20, 130, 115)), (1, (190, 255, 235))]), m)
        ring = ring_of(P.draw_mask(W, H, lambda mm: mm.circle(cx, cy, r + 2.5)), 2.5)
        P.over(img, gold(ring, 1.2), ring)
    else:
        P.over(img, gold(m, r * 0.45), m)


def round_gem(img, cx, cy, r):
    """A round brilliant-cut teal gem."""
    x, y = P.grid(W, H)
    a = np.arctan2(y - cy, x - cx)
    d = np.sqrt((x - cx) ** 2 + (y - cy) ** 2) / r
    disc = P.draw_mask(W, H, lambda m: m.circle(cx, cy, r))
    seg = np.floor((a + math.pi) / (math.pi / 8)) % 16
    facet = (np.sin(seg * 2.7) * 0.5 + 0.5) * 0.35
    table = d < 0.52
    lightdir = -np.cos(a + 2.2) * 0.25
    t = np.where(table, 0.62 + 0.15 * (1 - d), 0.3 + facet + lightdir * (d > 0.52))
    t = t + 0.25 * np.exp(-((x - cx + r * 0.3) ** 2 + (y - cy + r * 0.35) ** 2) / (r * r * 0.08))
    P.over(img, P.ramp(t, [(0, (2, 26, 28)), (0.35, (10, 96, 90)), (0.6, (36, 178, 152)), (0.85, (130, 240, 210)), (1, (235, 255, 248))]), disc)
    edges = np.clip(1.5 - np.abs(d - 0.52) * r, 0, 1) + np.clip(1 - np.abs(((a + math.pi) % (math.pi / 8)) - 0.0) * r * 0.7, 0, 1) * (d > 0.52)
    P.over(img, (200, 255, 235), np.clip(edges, 0, 1) * disc * 0.3)
    spark = P.radial(W, H, cx - r * 0.35, cy - r * 0.4, r * 0.12)
    P.screen_add(img, (255, 255, 255), np.exp(-spark ** 2) * 0.9)
    return disc


def filigree_corner(m, x, y, sxn, syn, size):
    """A gold corner bracket with a scroll, pointing into the corner (sxn, syn = +-1)."""
    s = size
    m.poly([(x, y), (x + sxn * s, y), (x + sxn * (s - 6), y + syn * 6), (x + sxn * 10, y + syn * 6),
            (x + sxn * 6, y + syn * 10), (x + sxn * 6, y + syn * (s - 6)), (x, y + syn * s)])
    # scroll curl
    cx, cy = x + sxn * (s * 0.45), y + syn * (s * 0.45)
    m.line(m.arc_poly(cx, cy, s * 0.22, s * 0.22, 0, 300, 30), 3.0)
    m.circle(x + sxn * s, y + 3 * syn, 4)
    m.circle(x + 3 * sxn, y + syn * s, 4)


# ------------------------------------------------------------------ pieces

def paint_vista(img):
    x0, x1, ys, y1 = VISTA
    box = (x0 - 2, VISTA_APEX - 2, x1 + 2, y1 + 2)
    scene = V.make_vista(box[2] - box[0], box[3] - box[1])
    full = np.zeros_like(img)
    full[box[1]:box[3], box[0]:box[2]] = scene
    opening = P.draw_mask(W, H, lambda m: m.poly([(x0, y1), (x0, ys)] + _arch(x0, x1, ys, VISTA_APEX) + [(x1, ys), (x1, y1)]))
    P.over(img, full, opening)
    inner_shadow(img, opening, 6, 9, 9, 0.75)
    # moulding: dark reveal, then gold bead, then carved stone lip
    m1 = P.draw_mask(W, H, lambda m: m.poly([(x0 - 12, y1 + 6), (x0 - 12, ys)] + _arch(x0 - 12, x1 + 12, ys, VISTA_APEX - 14) + [(x1 + 12, ys), (x1 + 12, y1 + 6)]))
    lip = np.clip(m1 - opening, 0, 1)
    g = ring_of(P.grow(opening, 2.0), 5.5)
    P.over(img, (12, 8, 6), P.shift(P.blur(lip, 3), 3, 5) * 0.5 * (1 - opening))
    P.over(img, gold(lip, 4.0, -0.08), lip)
    P.over(img, (30, 18, 8), g * 0.5)
    # keystone with a gem at the apex
    kx = (x0 + x1) / 2
    ks = P.draw_mask(W, H, lambda m: m.poly([(kx - 22, VISTA_APEX - 30), (kx + 22, VISTA_APEX - 30), (kx + 14, VISTA_APEX + 10), (kx - 14, VISTA_APEX + 10)]))
    drop_shadow(img, ks, 3, 5, 4, 0.7)
    P.over(img, gold(ks, 3.0), ks)
    stud(img, kx, VISTA_APEX - 12, 8, teal=True)


def paint_board(img, seed):
    x0, y0, x1, y1 = BOARD
    outer = rrect_mask((x0, y0, x1, y1), 14)
    drop_shadow(img, outer, 7, 11, 10, 0.8)
    inner_box = (x0 + 10, y0 + 10, x1 - 10, y1 - 10)
    inner = rrect_mask(inner_box, 6)
    frame = np.clip(outer - inner, 0, 1)
    P.over(img, gold(frame, 3.0), frame)
    # engraved line on the frame
    eng = frame_ring((x0 + 4, y0 + 4, x1 - 4, y1 - 4), 10, 1.4)
    P.over(img, (70, 40, 10), eng * 0.6)
    par = parchment(seed)
    x, y = P.grid(W, H)
    # burnt/aged edges
    d = np.minimum(np.minimum(x - inner_box[0], inner_box[2] - x), np.minimum(y - inner_box[1], inner_box[3] - y))
    edge = np.clip(1 - d / 46, 0, 1) ** 1.6 * (0.7 + 0.3 * P.fbm(W, H, seed + 9, base=30, octaves=3))
    P.multiply(par, 1 - 0.32 * edge)
    P.over(img, par, inner)
    inner_shadow(img, inner, 3, 5, 5, 0.55)
    return inner


def paint_map(img, seed):
    """Faded ink map with a compass rose on the left part of the parchment."""
    box = (462, 244, 826, 510)
    bw, bh = box[2] - box[0], box[3] - box[1]
    n = P.fbm(bw, bh, seed, base=110, octaves=6)
    fall = P.radial(bw, bh, bw * 0.48, bh * 0.52, bw * 0.62, bh * 0.62)
    f = P.blur(n - 0.55 * fall ** 2, 1.0)
    t = 0.22
    land = np.clip((f - t) * 60 + 0.5, 0, 1)
    gy, gx = np.gradient(land)
    coast = np.clip(np.sqrt(gx * gx + gy * gy) * 2.2, 0, 1)
    hatch = np.zeros_like(f)
    for k, fade in ((1, 0.55), (2, 0.35), (3, 0.2)):
        lvl = t - 0.028 * k
        hatch = np.maximum(hatch, np.clip(1 - np.abs(f - lvl) / 0.0035, 0, 1) * fade)
    ink = np.maximum(coast, hatch * (land < 0.5))
    # relief hachures on high ground
    high = np.clip((f - t - 0.1) * 8, 0, 1)
    frame_m = P.Mask(bw, bh)
    r = P.rng(seed)
    for _ in range(70):
        px, py = r.randint(8, bw - 8), r.randint(8, bh - 8)
        if high[py, px] > 0.5:
            frame_m.line([(px - 7, py + 4), (px, py - 5), (px + 7, py + 4)], 1.6)
        elif land[py, px] > 0.9 and r.rand() < 0.5:
            frame_m.circle(px, py, 2.2)
    # a dotted route and a destination mark
    route = [(bw * 0.2, bh * 0.7), (bw * 0.32, bh * 0.55), (bw * 0.45, bh * 0.6), (bw * 0.58, bh * 0.42), (bw * 0.66, bh * 0.32)]
    for (ax, ay), (bx, by) in zip(route, route[1:]):
        steps = int(math.hypot(bx - ax, by - ay) / 9)
        for i in range(steps):
            u = (i + 0.25) / steps
            v = (i + 0.6) / steps
            frame_m.line([(ax + (bx - ax) * u, ay + (by - ay) * u), (ax + (bx - ax) * v, ay + (by - ay) * v)], 1.8)
    ex, ey = route[-1]
    frame_m.line([(ex - 6, ey - 6), (ex + 6, ey + 6)], 2.6)
    frame_m.line([(ex - 6, ey + 6), (ex + 6, ey - 6)], 2.6)
    # map border: double rule
    frame_m.rect((0, 0, bw, 2)).rect((0, bh - 2, bw, bh)).rect((0, 0, 2, bh)).rect((bw - 2, 0, bw, bh))
    frame_m.rect((6, 6, bw - 6, 7)).rect((6, bh - 7, bw - 6, bh - 6)).rect((6, 6, 7, bh - 6)).rect((bw - 7, 6, bw - 6, bh - 6))
    marks = frame_m.get()
    # compass rose
    cm = P.Mask(bw, bh)
    light = P.Mask(bw, bh)
    cx, cy, R = bw - 62, 62, 44
    cm.line(cm.arc_poly(cx, cy, R * 0.78, R * 0.78, 0, 360, 72), 1.6)
    cm.line(cm.arc_poly(cx, cy, R * 0.7, R * 0.7, 0, 360, 72), 1.0)
    for i in range(8):
        a = math.radians(i * 45 - 90)
        L = R if i % 2 == 0 else R * 0.58
        wdt = R * (0.16 if i % 2 == 0 else 0.12)
        tip = (cx + L * math.cos(a), cy + L * math.sin(a))
        left = (cx + wdt * math.cos(a - math.pi / 2), cy + wdt * math.sin(a - math.pi / 2))
        right = (cx + wdt * math.cos(a + math.pi / 2), cy + wdt * math.sin(a + math.pi / 2))
        cm.poly([(cx, cy), left, tip])
        light.poly([(cx, cy), right, tip])
        cm.line([(cx, cy), right, tip], 1.0)
    cm.poly([(cx - 5, cy - R - 16), (cx - 5, cy - R - 6), (cx - 2.5, cy - R - 6), (cx - 2.5, cy - R - 12), (cx + 2.5, cy - R - 6),
             (cx + 5, cy - R - 6), (cx + 5, cy - R - 16), (cx + 2.5, cy - R - 16), (cx + 2.5, cy - R - 10), (cx - 2.5, cy - R - 16)])
    rose = cm.get()
    rose_light = light.get()
    region = img[box[1]:box[3], box[0]:box[2]]
    P.multiply(region, 1 - 0.06 * land)
    P.over(region, (150, 120, 70), land * 0.12)
    P.over(region, (196, 150, 84), rose_light * 0.5)
    P.over(region, (92, 58, 30), np.clip(np.maximum(np.maximum(ink, marks), rose), 0, 1) * 0.62)


def paint_news(img):
    x0, y0, x1, y1 = NEWS
    box = (x0 - 10, y0 - 8, x1 + 10, y1 + 8)
    m = rrect_mask(box, 4)
    P.over(img, (60, 34, 14), P.shift(P.blur(m, 3), 2, 3) * 0.25)
    light = P.ramp(0.88 + 0.06 * P.fbm(W, H, 71, base=60, octaves=4), [(0, (200, 180, 140)), (0.9, (246, 238, 214)), (1, (252, 248, 232))])
    P.over(img, light, m)
    P.over(img, (120, 86, 52), frame_ring(box, 4, 1.6) * 0.9)
    P.over(img, (150, 112, 72), frame_ring((box[0] + 5, box[1] + 5, box[2] - 5, box[3] - 5), 2, 1.0) * 0.7)
    # header flourish above the panel
    fl = P.Mask(W, H)
    cx, cy = (x0 + x1) / 2, 276
    fl.rect((cx - 230, cy - 0.8, cx - 22, cy + 0.8)).rect((cx + 22, cy - 0.8, cx + 230, cy + 0.8))
    fl.poly([(cx - 14, cy), (cx, cy - 10), (cx + 14, cy), (cx, cy + 10)])
    for sgn in (-1, 1):
        fl.circle(cx + sgn * 236, cy, 3.5)
        fl.line(fl.arc_poly(cx + sgn * 40, cy - 7, 14, 7, 0, 180, 16) if sgn < 0 else fl.arc_poly(cx + sgn * 40, cy - 7, 14, 7, 0, 180, 16), 1.6)
    fm = fl.get()
    P.over(img, (110, 70, 36), fm * 0.75)
    dm = P.draw_mask(W, H, lambda mm: mm.poly([(cx - 9, cy), (cx, cy - 6), (cx + 9, cy), (cx, cy + 6)]))
    P.over(img, (30, 150, 130), dm * 0.9)


def paint_groove(img):
    x0, y0, x1, y1 = GROOVE
    bez_box = (x0 - 8, y0 - 7, x1 + 8, y1 + 7)
    bez = rrect_mask(bez_box, 12)
    drop_shadow(img, bez, 2, 4, 4, 0.6)
    P.over(img, gold(bez, 2.6, -0.05), bez)
    chan = rrect_mask((x0, y0, x1, y1), 7)
    x, y = P.grid(W, H)
    # recessed channel: dark at the top (in shadow), warm parchment glow below
    t = np.clip((y - y0) / (y1 - y0), 0, 1)
    c = P.ramp(t, [(0, (22, 16, 10)), (0.35, (58, 44, 30)), (1, (112, 90, 62))])
    P.over(img, c, chan)
    inner_shadow(img, chan, 2, 3, 3, 0.75)
    # faint tick marks along the channel
    ticks = ((np.abs(((x - x0) % 45.1) - 22.5) > 21.8) * (np.abs(y - (y0 + y1) / 2) < 4)).astype(np.float32)
    P.over(img, (150, 120, 80), ticks * chan * 0.35)
    # end caps
    for ex in (x0 - 10, x1 + 10):
        stud(img, ex, (y0 + y1) / 2, 6)


def paint_banner(img, seed):
    bx0, by0, bx1, by1 = BANNER
    # tails folded behind
    tails = P.Mask(W, H)
    tails.poly([(bx0 + 10, by0 + 14), (bx0 - 62, by0 + 14), (bx0 - 40, (by0 + by1) / 2 + 12), (bx0 - 62, by1 + 10), (bx0 + 10, by1 + 10)])
    tails.poly([(bx1 - 10, by0 + 14), (bx1 + 62, by0 + 14), (bx1 + 40, (by0 + by1) / 2 + 12), (bx1 + 62, by1 + 10), (bx1 - 10, by1 + 10)])
    tm = tails.get()
    drop_shadow(img, tm, 4, 6, 5, 0.7)
    x, y = P.grid(W, H)
    cloth = P.fbm(W, H, seed, base=6, octaves=2, stretch=(1.0, 1.0))
    tail_col = P.ramp(0.3 + 0.25 * np.clip((y - by0) / (by1 - by0), 0, 1) + 0.1 * cloth, [(0, (4, 30, 32)), (1, (20, 80, 78))])
    P.over(img, tail_col, tm)
    # folds: dark triangles where the ribbon turns back
    folds = P.Mask(W, H)
    folds.poly([(bx0 + 10, by1 + 10), (bx0 - 6, by1), (bx0 + 10, by1 - 4)])
    folds.poly([(bx1 - 10, by1 + 10), (bx1 + 6, by1), (bx1 - 10, by1 - 4)])
    P.over(img, (2, 14, 16), folds.get())
    # main band with a gentle wave
    body = P.Mask(W, H)
    top = [(xx, by0 + 3 * math.sin((xx - bx0) / (bx1 - bx0) * math.pi * 2)) for xx in np.linspace(bx0, bx1, 40)]
    bot = [(xx, by1 + 3 * math.sin((xx - bx0) / (bx1 - bx0) * math.pi * 2)) for xx in np.linspace(bx1, bx0, 40)]
    body.poly(top + bot)
    bm = body.get()
    drop_shadow(img, bm, 4, 7, 6, 0.75)
    wave = np.cos((x - bx0) / (bx1 - bx0) * math.pi * 2)
    v = np.clip((y - by0) / (by1 - by0), 0, 1)
    t = 0.45 + 0.18 * wave - 0.25 * (v - 0.5) ** 2 * 4 + 0.05 * cloth
    P.over(img, P.ramp(t, [(0, (2, 22, 24)), (0.4, (10, 62, 62)), (0.7, (24, 104, 98)), (1, (70, 160, 144))]), bm)
    # gold borders along both edges
    brd = P.Mask(W, H)
    for yy in (by0 + 7, by1 - 9):
        pts = [(xx, yy + 3 * math.sin((xx - bx0) / (bx1 - bx0) * math.pi * 2)) for xx in np.linspace(bx0 + 6, bx1 - 6, 60)]
        brd.line(pts, 2.6)
    bmk = brd.get() * bm
    P.over(img, gold(bmk, 1.0, 0.05), bmk)
    # lettering
    paint_title(img, (bx0 + bx1) / 2, (by0 + by1) / 2 + 2, bx1 - bx0 - 70)


def paint_title(img, cx, cy, max_w):
    big, small = 58, 44
    fb = ImageFont.truetype(TITLE_FONT, big * 4)
    fs = ImageFont.truetype(TITLE_FONT, small * 4)
    track = 4.0
    pieces = []
    for word in TITLE.split(" "):
        for i, ch in enumerate(word.upper()):
            f = fb if i == 0 else fs
            pieces.append((ch, f, f.getlength(ch) / 4))
        pieces.append((" ", fs, fs.getlength(" ") / 4 + 6))
    pieces.pop()
    total = sum(p[2] for p in pieces) + track * (len(pieces) - 1)
    scale = min(1.0, max_w / total)
    if scale < 1.0:
        fb = ImageFont.truetype(TITLE_FONT, int(big * 4 * scale))
        fs = ImageFont.truetype(TITLE_FONT, int(small * 4 * scale))
        pieces = [(ch, fb if f is pieces[0][1] else fs, adv * scale) for ch, f, adv in pieces]
        track *= scale
        total = sum(p[2] for p in pieces) + track * (len(pieces) - 1)
    m = P.Mask(W, H)
    xx = cx - total / 2
    for ch, f, adv in pieces:
        m.text((xx, cy), ch, f, anchor="ls")
        xx += adv + track
    letters = m.get()
    # the baseline sits at cy; move letters so their caps are centred on cy
    cap = fs.getbbox("H", anchor="ls")
    dy = int(round(-(cap[1] / 4) / 2))
    letters = P.shift(letters, 0, dy)
    outline = P.grow(letters, 2.2)
    P.over(img, (0, 0, 0), P.shift(P.blur(outline, 3), 3, 4) * 0.7)
    P.over(img, (34, 18, 4), outline)
    _, y = P.grid(W, H)
    gl = gold(letters, 1.3, 0.0)
    vert = np.clip((y - (cy - 24)) / 40, 0, 1)
    sheen = P.ramp(0.95 - 0.55 * vert, P.GOLD)
    P.over(img, gl * 0.55 + sheen * 0.45, letters)


def paint_plaque(img, box, dark=True):
    cut = 10
    outer = P.draw_mask(W, H, lambda m: m.poly(octagon(box, cut)))
    drop_shadow(img, outer, 4, 7, 6, 0.85)
    P.over(img, gold(outer, 2.2), outer)
    x0, y0, x1, y1 = box
    inner_box = (x0 + 5, y0 + 5, x1 - 5, y1 - 5)
    inner = P.draw_mask(W, H, lambda m: m.poly(octagon(inner_box, cut - 3)))
    _, y = P.grid(W, H)
    v = np.clip((y - y0) / (y1 - y0), 0, 1)
    grain = P.fbm(W, H, 93, base=80, octaves=4, stretch=(6, 1))
    body = P.ramp(0.3 + 0.25 * (1 - v) + 0.15 * grain, [(0, (14, 8, 6)), (0.5, (36, 22, 16)), (1, (72, 46, 30))])
    P.over(img, body, inner)
    inner_shadow(img, inner, 2, 3, 3, 0.8)
    # top highlight line
    hl = np.clip(inner - P.shift(inner, 0, 2), 0, 1)
    P.screen_add(img, (60, 44, 20), hl * 0.6)
    # rivets at the ends
    cy = (y0 + y1) / 2
    stud(img, x0 + 2, cy, 4)
    stud(img, x1 - 2, cy, 4)


def paint_start(img):
    x0, y0, x1, y1 = START
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    # wings behind the plaque
    wings = P.Mask(W, H)
    wings.poly([(x0 + 10, cy - 26), (x0 - 34, cy - 6), (x0 - 48, cy), (x0 - 34, cy + 6), (x0 + 10, cy + 26)])
    wings.poly([(x1 - 10, cy - 26), (x1 + 34, cy - 6), (x1 + 48, cy), (x1 + 34, cy + 6), (x1 - 10, cy + 26)])
    wm = wings.get()
    drop_shadow(img, wm, 3, 5, 4, 0.6)
    P.over(img, gold(wm, 2.5, -0.12), wm)
    outer = P.draw_mask(W, H, lambda m: m.poly(octagon(box_expand(START, 0), 22)))
    drop_shadow(img, outer, 6, 10, 9, 0.9)
    P.over(img, gold(outer, 4.0, -0.05), outer)
    inner_box = box_expand(START, -9)
    inner = P.draw_mask(W, H, lambda m: m.poly(octagon(inner_box, 16)))
    _, y = P.grid(W, H)
    v = np.clip((y - y0) / (y1 - y0), 0, 1)
    d = P.radial(W, H, cx, cy - 6, (x1 - x0) * 0.55, (y1 - y0) * 0.6)
    t = 0.9 - 0.22 * d - 0.12 * v
    face = P.ramp(t, P.GOLD)
    brushed = P.fbm(W, H, 55, base=60, octaves=3, stretch=(12, 1))
    P.multiply(face, 0.95 + 0.08 * brushed)
    P.over(img, face, inner)
    inner_shadow(img, inner, 2, 3, 3, 0.55)
    # engraved inner border
    eng = P.draw_mask(W, H, lambda m: m.poly(octagon(box_expand(START, -15), 12)))
    ring = ring_of(eng, 1.4)
    P.over(img, (110, 64, 10), ring * 0.7)
    P.over(img, (255, 240, 190), P.shift(ring, 1, 1) * 0.4 * (1 - ring))
    # gems at the wing tips
    stud(img, x0 - 40, cy, 7, teal=True)
    stud(img, x1 + 40, cy, 7, teal=True)


def box_expand(b, d):
    return (b[0] - d, b[1] - d, b[2] + d, b[3] + d)


def paint_gem_socket(img):
    cx, cy = GEM
    plate = P.draw_mask(W, H, lambda m: m.poly(octagon((cx - 60, cy - 50, cx + 60, cy + 50), 26)))
    drop_shadow(img, plate, 3, 6, 6, 0.7)
    P.over(img, gold(plate, 3.0, -0.2), plate)
    ring = P.draw_mask(W, H, lambda m: m.circle(cx, cy, 40))
    drop_shadow(img, ring, 2, 4, 4, 0.6)
    P.over(img, gold(ring, 4.5, 0.02), ring)
    seat = P.draw_mask(W, H, lambda m: m.circle(cx, cy, 32))
    P.over(img, (6, 10, 10), seat)
    round_gem(img, cx, cy, 29)
    # four prongs
    for a in (45, 135, 225, 315):
        px, py = cx + 30 * math.cos(math.radians(a)), cy + 30 * math.sin(math.radians(a))
        stud(img, px, py, 4.2)


def paint_winbtns(img):
    x0 = WINBTNS[0][0] - 12
    x1 = WINBTNS[1][2] + 12
    y0 = WINBTNS[0][1] - 10
    y1 = WINBTNS[0][3] + 10
    outer = rrect_mask((x0, y0, x1, y1), 14)
    drop_shadow(img, outer, 4, 6, 5, 0.8)
    P.over(img, gold(outer, 2.5), outer)
    inner = rrect_mask((x0 + 5, y0 + 5, x1 - 5, y1 - 5), 10)
    P.over(img, (26, 16, 12), inner)
    for b in WINBTNS:
        s = P.draw_mask(W, H, lambda m: m.circle((b[0] + b[2]) / 2, (b[1] + b[3]) / 2, 21))
        P.over(img, (10, 6, 4), s)
        r = ring_of(s, 2.0)
        P.over(img, gold(r, 1.0, -0.15), r * 0.9)
        inner_shadow(img, s, 2, 3, 3, 0.7)


def paint_seal(img):
    cx, cy = SEAL
    r = P.rng(5)
    pts = []
    for i in range(28):
        a = i / 28 * 2 * math.pi
        rr = 30 + r.uniform(-3, 3)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    blob = P.draw_mask(W, H, lambda m: m.poly(pts))
    drop_shadow(img, blob, 2, 4, 4, 0.5)
    h = P.blur(blob, 5)
    lit = P.shade(h, 14)
    P.over(img, P.ramp(0.45 + 0.5 * lit, [(0, (50, 4, 6)), (0.5, (140, 20, 22)), (1, (236, 110, 100))]), blob)
    inner = P.draw_mask(W, H, lambda m: m.circle(cx, cy, 20))
    P.over(img, (90, 8, 12), ring_of(inner, 1.6) * 0.8)
    emb = P.draw_mask(W, H, lambda m: m.poly([(cx, cy - 13), (cx + 9, cy), (cx, cy + 13), (cx - 9, cy)]))
    P.over(img, (100, 10, 14), emb * 0.7)
    P.screen_add(img, (90, 40, 40), np.clip(emb - P.shift(emb, 1, 1), 0, 1) * 0.6)
    # ribbon tails under the seal
    rb = P.Mask(W, H)
    rb.poly([(cx - 10, cy + 22), (cx - 22, cy + 54), (cx - 12, cy + 48), (cx - 6, cy + 58), (cx + 2, cy + 24)])
    rb.poly([(cx + 4, cy + 22), (cx + 18, cy + 52), (cx + 24, cy + 42), (cx + 30, cy + 48), (cx + 14, cy + 20)])
    rm = rb.get() * (1 - blob)
    P.over(img, (14, 74, 70), rm)


def paint_crest(img):
    # medallion at the top of the crest above the banner
    cx, cy = 856, 84
    disc = P.draw_mask(W, H, lambda m: m.circle(cx, cy, 30))
    drop_shadow(img, disc, 3, 5, 5, 0.7)
    P.over(img, gold(disc, 4.0), disc)
    inner = P.draw_mask(W, H, lambda m: m.circle(cx, cy, 22))
    P.over(img, (10, 30, 30), inner)
    round_gem(img, cx, cy, 19)
    # scrolls either side of the medallion
    s = P.Mask(W, H)
    for sgn in (-1, 1):
        pts = [(cx + sgn * (34 + t * 170), cy + 16 - 22 * math.sin(t * math.pi) + 10 * t) for t in np.linspace(0, 1, 40)]
        s.line(pts, 4.0)
        s.line(s.arc_poly(cx + sgn * 214, cy + 12, 12, 12, 0, 360, 30)[:24], 3.0)
        s.circle(cx + sgn * 214, cy + 12, 4)
        for t in (0.25, 0.5, 0.75):
            px = cx + sgn * (34 + t * 170)
            py = cy + 16 - 22 * math.sin(t * math.pi) + 10 * t
            s.poly([(px, py - 4), (px + sgn * 16, py - 16), (px + sgn * 6, py - 2)])
    sm = s.get()
    put_gold(img, sm, 1.5, 0.0, 0.7)


def paint_right_tower(img):
    x0, x1 = 1466, 1516
    cx = (x0 + x1) / 2
    for yy in RIGHT_BANDS:
        band = rrect_mask((x0 - 4, yy - 9, x1 + 8, yy + 9), 4)
        put_gold(img, band, 2.0)
    stud(img, cx, 470, 10, teal=True)
    stud(img, cx, 240, 6)
    stud(img, cx, 700, 6)
    # vertical fluting
    x, y = P.grid(W, H)
    flute = ((np.abs(x - cx) - 12) ** 2 < 3) * (y > 110) * (y < 910)
    P.over(img, (12, 8, 6), flute.astype(np.float32) * 0.6 * (np.abs(y - 240) > 14) * (np.abs(y - 470) > 20) * (np.abs(y - 700) > 14))


def make_backdrop():
    alpha = outline_mask()

    img = stone(3)
    # recessed wooden panel behind the board and the button ledge
    panel = rrect_mask((432, 196, 1466, LEDGE_BOTTOM), 10)
    P.over(img, wood(21), panel)
    inner_shadow(img, panel, 6, 9, 9, 0.8)
    # warm light from the upper middle, darker toward the rim
    light = np.exp(-(P.radial(W, H, 860, 420, 900, 620) ** 2))
    P.multiply(img, 0.72 + 0.45 * light)

    # gold trim following the whole outline, and a dark outer edge
    trim = np.clip(P.erode(alpha, 4) - P.erode(alpha, 11), 0, 1)
    P.over(img, (8, 5, 3), np.clip(P.erode(alpha, 2) - P.erode(alpha, 14), 0, 1) * 0.5)
    P.over(img, gold(trim, 2.0, -0.04), trim)
    edge = np.clip(alpha - P.erode(alpha, 2), 0, 1)
    P.over(img, (30, 18, 8), edge * 0.8)
    # a second thin trim line inside the first
    trim2 = np.clip(P.erode(alpha, 17) - P.erode(alpha, 20), 0, 1)
    P.over(img, gold(trim2, 1.0, -0.1), trim2 * 0.8)

    # gold moulding along the top and bottom of the panel
    for box in ((432, 190, 1466, 200), (432, LEDGE_BOTTOM - 6, 1466, LEDGE_BOTTOM + 4)):
        bar = rrect_mask(box, 4) * alpha
        put_gold(img, bar, 2.0, -0.05, 0.5)

    paint_vista(img)
    paint_crest(img)
    paint_banner(img, 31)
    paint_board(img, 41)
    paint_map(img, 43)
    paint_news(img)
    paint_groove(img)
    paint_seal(img)
    # gold filigree on the board corners
    fm = P.Mask(W, H)
    bx0, by0, bx1, by1 = BOARD
    for (cx_, cy_, sxn, syn) in ((bx0 + 4, by0 + 4, 1, 1), (bx1 - 4, by0 + 4, -1, 1), (bx0 + 4, by1 - 4, 1, -1), (bx1 - 4, by1 - 4, -1, -1)):
        filigree_corner(fm, cx_, cy_, sxn, syn, 44)
    put_gold(img, fm.get(), 1.6, 0.02, 0.6)

    paint_winbtns(img)
    paint_right_tower(img)
    for b in PLAQUES:
        paint_plaque(img, b)
    paint_gem_socket(img)
    paint_start(img)
    # studs along the ledge between the plaques
    for sx_ in (1185,):
        stud(img, sx_, 747, 5)
    for sx_ in CORBELS:
        stud(img, sx_ + 11, LEDGE_BOTTOM - 16, 3.2)

    # final grade: a little grain everywhere, gentle vignette toward the rim
    grain = P.rng(77).rand(H, W).astype(np.float32) - 0.5
    img += grain[..., None] * 5.0
    vig = P.erode(alpha, 40)
    P.multiply(img, 0.86 + 0.14 * P.blur(vig, 30))
    return P.to_image(img, alpha)
