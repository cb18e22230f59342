"""The launcher's emblem: a gold-rimmed medallion holding a cut teal gem.

Used for the window icon (512 px, transparent corners), the small opaque
48 px icon and every image of the Windows .ico file.
"""

import io
import math
import struct

import numpy as np
from PIL import Image, ImageFilter

import paint as P

TEAL_STOPS = [(0.0, (4, 38, 40)), (0.3, (10, 92, 88)), (0.55, (26, 160, 140)),
              (0.8, (90, 228, 196)), (1.0, (215, 255, 240))]


def _gem_facets(cx, cy, rx, ry):
    """Facet polygons of an elongated brilliant cut, with a light level each."""
    top, bot = (cx, cy - ry), (cx, cy + ry)
    left, right = (cx - rx, cy), (cx + rx, cy)
    t = 0.42
    tl, tr = (cx - rx * t, cy - ry * t), (cx + rx * t, cy - ry * t)
    bl, br = (cx - rx * t, cy + ry * t), (cx + rx * t, cy + ry * t)
    table = [tl, tr, br, bl]
    return [
        ([top, tr, tl], 0.95),
        ([top, right, tr], 0.7),
        ([right, br, tr], 0.5),
        ([right, bot, br], 0.32),
        ([bot, bl, br], 0.2),
        ([bot, left, bl], 0.35),
        ([left, tl, bl], 0.62),
        ([left, top, tl], 0.85),
        (table, 0.6),
    ]


def draw_gem(img, cx, cy, rx, ry, w, h, ss=4, stops=TEAL_STOPS, glow=True):
    """Paint a faceted gem into img (HxWx3 float) and return its mask."""
    x, y = P.grid(w, h)
    outline = P.draw_mask(w, h, lambda m: m.poly([(cx, cy - ry), (cx + rx, cy),
                                                  (cx, cy + ry), (cx - rx, cy)]), ss)
    if glow:
        halo = np.exp(-(P.radial(w, h, cx, cy, rx * 1.9, ry * 1.5) ** 2) * 2.2)
        P.screen_add(img, (40, 160, 140), halo * 0.55)
    P.over(img, (3, 20, 22), P.blur(outline, max(1, rx * 0.06)) * 0.8)
    for pts, level in _gem_facets(cx, cy, rx, ry):
        fm = P.draw_mask(w, h, lambda m: m.poly(pts), ss)
        # gentle gradient inside each facet, brighter toward the upper left
        g = level + 0.12 * (-(x - cx) / rx - (y - cy) / ry) * 0.5
        P.over(img, P.ramp(g, stops), fm)
    # facet edges
    edges = np.zeros((h, w), np.float32)
    lw = max(0.6, rx * 0.025)
    for pts, _ in _gem_facets(cx, cy, rx, ry):
        edges = np.maximum(edges, P.draw_mask(w, h, lambda m: m.line(pts + [pts[0]], lw), ss))
    P.over(img, (200, 255, 236), edges * outline * 0.35)
    # inner fire and a sparkle on the upper-left facet
    core = np.exp(-(P.radial(w, h, cx - rx * 0.15, cy - ry * 0.2, rx * 0.5, ry * 0.35) ** 2) * 3)
    P.screen_add(img, (120, 255, 220), core * outline * 0.35)
    sx, sy = cx - rx * 0.28, cy - ry * 0.42
    d = P.radial(w, h, sx, sy, rx * 0.09, ry * 0.09)
    star = np.exp(-d * d * 2) + 0.6 * np.exp(-(((x - sx) / (rx * 0.45)) ** 2) - (((y - sy) / (rx * 0.03 + 0.5)) ** 2)) \
        + 0.6 * np.exp(-(((y - sy) / (ry * 0.3)) ** 2) - (((x - sx) / (rx * 0.03 + 0.5)) ** 2))
    P.screen_add(img, (255, 255, 255), np.clip(star, 0, 1) * 0.9)
    return outline


def make_emblem(size=512, ss=4):
    """RGBA emblem with a transparent surround."""
    w = h = size
    s = size / 512.0
    c = size / 2.0
    x, y = P.grid(w, h)
    img = np.zeros((h, w, 3), np.float32)

    r_out, r_in = 238 * s, 190 * s
    disc = P.draw_mask(w, h, lambda m: m.circle(c, c, r_out), ss)
    inner = P.draw_mask(w, h, lambda m: m.circle(c, c, r_in), ss)
    ring = np.clip(disc - inner, 0, 1)

    # gold ring with a rounded profile, engraved beads and a dark groove
    height = P.blur(ring, 10 * s)
    lit = P.shade(height, 26 * s)
    base = 0.58 + 0.35 * lit + 0.06 * (1 - (y / h))
    ang = np.arctan2(y - c, x - c)
    rad = np.sqrt((x - c) ** 2 + (y - c) ** 2)
    beads = np.clip(np.cos(ang * 24) * 0.5 + 0.5, 0, 1) ** 6
    mid = np.exp(-((rad - (r_out + r_in) / 2) / (7 * s)) ** 2)
    base += 0.16 * beads * mid
    groove = np.exp(-((rad - (r_in + 8 * s)) / (2.2 * s)) ** 2) + np.exp(-((rad - (r_out - 7 * s)) / (2.0 * s)) ** 2)
    base -= 0.28 * groove
    P.over(img, P.ramp(base, P.GOLD), ring)

    # deep teal enamel field with a radial sheen and a guilloche pattern
    field = P.ramp(0.12 + 0.28 * (1 - np.clip(rad / r_in, 0, 1)) + 0.05 * np.cos(rad / (5.5 * s)),
                   [(0.0, (4, 18, 22)), (0.25, (8, 52, 56)), (0.45, (18, 96, 92)), (1.0, (60, 170, 150))])
    P.over(img, field, inner)
    inner_shadow = np.clip(inner - P.shift(P.blur(inner, 8 * s), int(6 * s), int(8 * s)), 0, 1)
    P.over(img, (0, 8, 10), inner_shadow * 0.8)

    # four-pointed gold star behind the gem
    def star(m, rlong, rshort):
        pts = []
        for i in range(16):
            a = math.radians(i * 22.5 - 90)
            rr = rlong if i % 4 == 0 else (rshort if i % 2 == 0 else rshort * 0.55)
            pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
        m.poly(pts)
    st = P.draw_mask(w, h, lambda m: star(m, 178 * s, 70 * s), ss)
    P.over(img, (0, 0, 0), P.shift(P.blur(st, 5 * s), int(4 * s), int(6 * s)) * 0.6 * inner)
    sl = P.shade(P.blur(st, 5 * s), 16 * s)
    # a ridge along each arm: lit on one side, dark on the other
    ridge = np.where(np.abs(x - c) < np.abs(y - c), np.sign(x - c), np.sign(y - c)) * -0.18
    P.over(img, P.ramp(0.6 + 0.35 * sl + ridge, P.GOLD), st)

    # the gem with a gold bezel
    bez = P.draw_mask(w, h, lambda m: m.poly([(c, c - 134 * s), (c + 96 * s, c), (c, c + 134 * s), (c - 96 * s, c)]), ss)
    P.over(img, (0, 0, 0), P.shift(P.blur(bez, 6 * s), int(4 * s), int(7 * s)) * 0.55)
    P.over(img, P.ramp(0.55 + 0.5 * P.shade(P.blur(bez, 4 * s), 14 * s), P.GOLD), bez)
    draw_gem(img, c, c, 82 * s, 118 * s, w, h, ss, glow=False)

    # rim rivets at the diagonals
    for k in range(4):
        a = math.radians(45 + 90 * k)
        rx_, ry_ = c + (r_out + r_in) / 2 * math.cos(a), c + (r_out + r_in) / 2 * math.sin(a)
        dot = P.draw_mask(w, h, lambda m: m.circle(rx_, ry_, 13 * s), ss)
        P.over(img, (40, 20, 6), P.grow(dot, 2 * s) * 0.7)
        P.over(img, P.ramp(0.5 + 0.7 * P.shade(P.blur(dot, 4 * s), 12 * s), TEAL_STOPS), dot)

    # outer dark edge line so the emblem reads on light backgrounds
    edge = np.clip(disc - P.erode(disc, 2.5 * s), 0, 1)
    P.over(img, (40, 22, 6), edge * 0.85)
    return P.to_image(img, disc)


def small_versions(master, size):
    """Downscale with a touch of sharpening so small sizes stay crisp."""
    im = master.resize((size, size), Image.LANCZOS)
    if size <= 48:
        rgb = im.convert("RGB").filter(ImageFilter.UnsharpMask(radius=1, percent=60, threshold=0))
        rgba = rgb.convert("RGBA")
        rgba.putalpha(im.getchannel("A"))
        im = rgba
    return im


def make_opaque_icon(master, size=48):
    """Square, fully opaque icon: the emblem on a dark carved tile."""
    w = h = size * 4
    bg = P.ramp(1 - P.radial(w, h, w * 0.45, h * 0.4, w * 0.8), [(0, (18, 14, 12)), (0.6, (46, 34, 26)), (1, (70, 52, 36))])
    tile = P.to_image(bg).convert("RGBA")
    em = master.resize((int(w * 0.96), int(h * 0.96)), Image.LANCZOS)
    off = (w - em.size[0]) // 2
    tile.alpha_composite(em, (off, off))
    out = tile.resize((size, size), Image.LANCZOS).convert("RGB")
    out = out.filter(ImageFilter.UnsharpMask(radius=1, percent=50, threshold=0))
    out = out.convert("RGBA")
    out.putalpha(255)
    return out


ICO_SIZES = (16, 24, 32, 48, 64, 128, 256)


def _dib_entry(im):
    """32-bpp BGRA DIB (bottom-up) with its 1-bpp AND mask, as stored in .ico files."""
    w, h = im.size
    a = np.asarray(im.convert("RGBA"), np.uint8)
    bgra = a[::-1, :, [2, 1, 0, 3]].tobytes()
    row = ((w + 31) // 32) * 4
    mask = bytearray()
    for yy in range(h - 1, -1, -1):
        bits = np.packbits(a[yy, :, 3] == 0)
        mask += bits.tobytes() + b"\0" * (row - len(bits))
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(bgra) + len(mask), 0, 0, 0, 0)
    return header + bgra + bytes(mask)


def write_ico(master, path):
    """Write an .ico holding every size in ICO_SIZES at 32 bpp.

    Sizes up to 128 are stored as classic DIBs, 256 as PNG (as Windows does)."""
    blobs = []
    for sz in ICO_SIZES:
        im = small_versions(master, sz)
        if sz >= 256:
            buf = io.BytesIO()
            im.save(buf, format="PNG", optimize=False, compress_level=9)
            blobs.append(buf.getvalue())
        else:
            blobs.append(_dib_entry(im))
    out = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for sz, blob in zip(ICO_SIZES, blobs):
        b = 0 if sz >= 256 else sz
        out += struct.pack("<BBBBHHII", b, b, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(out + b"".join(blobs))


def check_ico(path):
    """Parse the ICONDIR back; returns [(size, bpp), ...]."""
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert reserved == 0 and kind == 1
    entries = []
    for i in range(count):
        bw, bh, _, _, planes, bpp, size, off = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        assert off + size <= len(data)
        entries.append((bw or 256, bpp))
    return entries
