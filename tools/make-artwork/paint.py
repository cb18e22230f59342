"""Small raster toolkit for the artwork generator (numpy + Pillow).

Images are float32 numpy arrays: colour layers are H x W x 3 in 0..255,
masks and height maps are H x W in 0..1.  Everything is deterministic:
randomness always comes from numpy's legacy RandomState with a fixed seed.
"""

import functools
import math

import numpy as np
from PIL import Image, ImageDraw


def rng(seed):
    return np.random.RandomState(seed)


# ---------------------------------------------------------------- filters

def _box1(a, r, axis):
    k = 2 * r + 1
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    c = np.cumsum(np.pad(a, pad, mode="edge"), axis=axis, dtype=np.float64)
    hi = [slice(None)] * a.ndim
    lo = [slice(None)] * a.ndim
    hi[axis] = slice(k, None)
    lo[axis] = slice(None, -k)
    return ((c[tuple(hi)] - c[tuple(lo)]) / k).astype(np.float32)


def bbox(a, margin=0):
    """(y0, y1, x0, x1) around the non-zero part of a 2-D array, or None."""
    nz = a > 1e-6
    rows = np.flatnonzero(nz.any(axis=1))
    if rows.size == 0:
        return None
    cols = np.flatnonzero(nz[rows[0]:rows[-1] + 1].any(axis=0))
    h, w = a.shape[:2]
    return (max(0, rows[0] - margin), min(h, rows[-1] + 1 + margin),
            max(0, cols[0] - margin), min(w, cols[-1] + 1 + margin))


def _blur_core(a, r):
    out = a.astype(np.float32)
    for _ in range(3):
        out = _box1(out, r, 0)
        out = _box1(out, r, 1)
    return out


def blur(a, sigma):
    """Approximate Gaussian blur (three box passes per axis).

    Only the neighbourhood of the non-zero part of a 2-D array is processed."""
    r = int(round((math.sqrt(4 * sigma * sigma + 1) - 1) / 2))
    if r < 1:
        return a.astype(np.float32)
    if a.ndim == 2:
        bb = bbox(a, 3 * r + 3)
        if bb is None:
            return np.zeros(a.shape, np.float32)
        y0, y1, x0, x1 = bb
        if (y1 - y0) * (x1 - x0) < a.size * 0.8:
            out = np.zeros(a.shape, np.float32)
            out[y0:y1, x0:x1] = _blur_core(a[y0:y1, x0:x1], r)
            return out
    return _blur_core(a, r)


def shift(a, dx, dy):
    """Translate by whole pixels, filling with zeros."""
    out = np.zeros_like(a)
    h, w = a.shape[:2]
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    out[yd, xd] = a[ys, xs]
    return out


def shade(height, strength=1.0, light=(-0.55, -0.8)):
    """Directional light on a height map: >0 lit, <0 in shadow (roughly -1..1)."""
    gy, gx = np.gradient(height)
    lx, ly = light
    return np.clip((-(gx * lx) - (gy * ly)) * strength, -1.5, 1.5)


def bevel(mask, width, strength=None, light=(-0.55, -0.8)):
    """Rounded bevel shading for a soft mask; width in pixels."""
    h = blur(mask, width)
    if strength is None:
        strength = 2.2 * width
    return shade(h, strength, light) * mask


def _morph(a, r, reduce):
    """Grey-scale erosion/dilation by about r pixels (octagonal element);
    keeps anti-aliased edges soft.  Fractional radii blend the last step."""
    steps = int(math.ceil(r))
    if steps <= 0:
        return a.astype(np.float32)
    bb = bbox(a if reduce is np.maximum else (a > 0).astype(np.float32), steps + 2)
    out_full = np.zeros(a.shape, np.float32) if reduce is np.maximum else a.astype(np.float32).copy()
    if bb is None:
        return out_full
    y0, y1, x0, x1 = bb
    m = a[y0:y1, x0:x1].astype(np.float32)
    for i in range(steps):
        p = np.pad(m, 1, mode="edge")
        nb = reduce(reduce(reduce(p[1:-1, 1:-1], p[:-2, 1:-1]), reduce(p[2:, 1:-1], p[1:-1, :-2])), p[1:-1, 2:])
        if i % 2 == 1:
            nb = reduce(reduce(nb, p[:-2, :-2]), reduce(reduce(p[:-2, 2:], p[2:, :-2]), p[2:, 2:]))
        frac = r - i
        m = nb if frac >= 1 else m + (nb - m) * frac
    out_full[y0:y1, x0:x1] = m
    return out_full


def erode(mask, r):
    """Shrink a soft mask by about r pixels."""
    return _morph(mask, r, np.minimum)


def grow(mask, r):
    """Expand a soft mask by about r pixels."""
    return _morph(mask, r, np.maximum)


# ---------------------------------------------------------------- noise

def value_noise(w, h, cell, seed):
    cell = max(2, int(cell))
    gw, gh = w // cell + 4, h // cell + 4
    g = rng(seed).rand(gh, gw).astype(np.float32)
    im = Image.fromarray(g, mode="F").resize((gw * cell, gh * cell), Image.BICUBIC)
    a = np.asarray(im, dtype=np.float32)
    return a[cell:cell + h, cell:cell + w]


def _frozen(fn):
    """Cache a pure array-returning function; results are read-only."""
    cached = functools.lru_cache(maxsize=64)(fn)

    @functools.wraps(fn)
    def wrapper(*args, **kw):
        out = cached(*args, **{k: tuple(v) if isinstance(v, list) else v for k, v in kw.items()})
        out.flags.writeable = False
        return out
    return wrapper


@_frozen
def fbm(w, h, seed, base=256, octaves=6, gain=0.5, stretch=(1.0, 1.0)):
    """Fractal value noise normalised to 0..1; stretch=(sx, sy) elongates."""
    total = np.zeros((h, w), np.float32)
    amp, norm, cell = 1.0, 0.0, float(base)
    sx, sy = stretch
    for i in range(octaves):
        if cell < 2:
            break
        if sx == 1.0 and sy == 1.0:
            n = value_noise(w, h, cell, seed * 31 + i)
        else:
            cw, ch = max(4, int(w / sx)), max(4, int(h / sy))
            n = value_noise(cw, ch, cell, seed * 31 + i)
            n = np.asarray(Image.fromarray(n, "F").resize((w, h), Image.BILINEAR))
        total += n * amp
        norm += amp
        amp *= gain
        cell /= 2
    total /= norm
    lo, hi = np.percentile(total, 0.5), np.percentile(total, 99.5)
    return np.clip((total - lo) / (hi - lo + 1e-6), 0, 1)


def noise1d(n, seed, base=64, octaves=5, gain=0.5):
    """1-D fractal noise (length n) in roughly -1..1."""
    r = rng(seed)
    x = np.arange(n, dtype=np.float32)
    out = np.zeros(n, np.float32)
    amp, cell = 1.0, float(base)
    for _ in range(octaves):
        pts = r.rand(int(n / cell) + 3) * 2 - 1
        t = x / cell
        i = np.floor(t).astype(int)
        f = t - i
        f = f * f * (3 - 2 * f)
        out += amp * (pts[i] * (1 - f) + pts[i + 1] * f)
        amp *= gain
        cell = max(1.0, cell / 2)
    return out


# ---------------------------------------------------------------- masks

class Mask:
    """Anti-aliased mask drawn with PIL at `ss`x supersampling.

    Coordinates are in output pixels (floats allowed).  Drawing is recorded
    and replayed only over the area actually drawn, which keeps small
    shapes on a large canvas cheap."""

    def __init__(self, w, h, ss=4):
        self.w, self.h, self.ss = w, h, ss
        self.ops = []
        self.ext = [math.inf, math.inf, -math.inf, -math.inf]

    def _grow(self, x0, y0, x1, y1):
        e = self.ext
        e[0], e[1] = min(e[0], x0), min(e[1], y0)
        e[2], e[3] = max(e[2], x1), max(e[3], y1)

    def _pts(self, pts, pad=0.0):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self._grow(min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)

    def poly(self, pts, fill=255):
        pts = [(float(x), float(y)) for x, y in pts]
        self._pts(pts)
        self.ops.append(("polygon", pts, {"fill": fill}))
        return self

    def ellipse(self, box, fill=255):
        self._pts([box[:2], box[2:]])
        self.ops.append(("ellipse", box, {"fill": fill}))
        return self

    def circle(self, cx, cy, r, fill=255):
        return self.ellipse((cx - r, cy - r, cx + r, cy + r), fill)

    def rect(self, box, fill=255):
        self._pts([box[:2], box[2:]])
        self.ops.append(("rectangle", box, {"fill": fill}))
        return self

    def rrect(self, box, r, fill=255):
        self._pts([box[:2], box[2:]])
        self.ops.append(("rounded_rectangle", box, {"fill": fill, "radius": r}))
        return self

    def line(self, pts, width, fill=255):
        pts = [(float(x), float(y)) for x, y in pts]
        self._pts(pts, width)
        self.ops.append(("line", pts, {"fill": fill, "width": width}))
        return self

    def arc_poly(self, cx, cy, rx, ry, a0, a1, steps=48):
        return [(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
                for a in np.linspace(a0, a1, steps)]

    def text(self, xy, s, font, fill=255, anchor="la"):
        x, y = xy
        b = font.getbbox(s, anchor=anchor)
        k = self.ss
        self._grow(x + b[0] / k - 2, y + b[1] / k - 2, x + b[2] / k + 2, y + b[3] / k + 2)
        self.ops.append(("text", (x, y), {"text": s, "font": font, "fill": fill, "anchor": anchor}))
        return self

    def get(self):
        out = np.zeros((self.h, self.w), np.float32)
        if not self.ops:
            return out
        x0 = max(0, int(math.floor(self.ext[0])) - 2)
        y0 = max(0, int(math.floor(self.ext[1])) - 2)
        x1 = min(self.w, int(math.ceil(self.ext[2])) + 3)
        y1 = min(self.h, int(math.ceil(self.ext[3])) + 3)
        if x1 <= x0 or y1 <= y0:
            return out
        s = self.ss
        im = Image.new("L", ((x1 - x0) * s, (y1 - y0) * s), 0)
        d = ImageDraw.Draw(im)
        for kind, geo, kw in self.ops:
            if kind in ("polygon", "line"):
                pts = [((x - x0) * s, (y - y0) * s) for x, y in geo]
                if kind == "polygon":
                    d.polygon(pts, fill=kw["fill"])
                else:
                    d.line(pts, fill=kw["fill"], width=max(1, int(round(kw["width"] * s))), joint="curve")
            elif kind == "text":
                d.text(((geo[0] - x0) * s, (geo[1] - y0) * s), kw["text"], font=kw["font"],
                       fill=kw["fill"], anchor=kw["anchor"])
            else:
                bx0, by0, bx1, by1 = geo
                b = [(bx0 - x0) * s, (by0 - y0) * s, (bx1 - x0) * s - 1, (by1 - y0) * s - 1]
                if kind == "rounded_rectangle":
                    d.rounded_rectangle(b, radius=kw["radius"] * s, fill=kw["fill"])
                else:
                    getattr(d, kind)(b, fill=kw["fill"])
        small = im.resize((x1 - x0, y1 - y0), Image.BOX)
        out[y0:y1, x0:x1] = np.asarray(small, dtype=np.float32) / 255.0
        return out


def draw_mask(w, h, fn, ss=4):
    m = Mask(w, h, ss)
    fn(m)
    return m.get()


# ---------------------------------------------------------------- colour

def col(c):
    return np.array(c[:3], np.float32)


def hexcol(s):
    s = s.lstrip("#")
    return np.array([int(s[i:i + 2], 16) for i in (0, 2, 4)], np.float32)


def ramp(t, stops):
    """Map t (array 0..1) through [(pos, (r,g,b)), ...] colour stops."""
    t = np.clip(t, 0, 1)
    xs = [p for p, _ in stops]
    out = np.empty(t.shape + (3,), np.float32)
    for ch in range(3):
        out[..., ch] = np.interp(t, xs, [c[ch] for _, c in stops])
    return out


GOLD = [(0.0, (48, 26, 8)), (0.25, (118, 74, 24)), (0.5, (190, 138, 52)),
        (0.7, (228, 184, 92)), (0.86, (250, 226, 150)), (1.0, (255, 250, 222))]
BRONZE = [(0.0, (30, 18, 10)), (0.3, (86, 54, 28)), (0.55, (146, 98, 50)),
          (0.8, (200, 150, 86)), (1.0, (246, 214, 160))]


def over(img, colour, alpha):
    """Alpha-composite `colour` (array HxWx3 or rgb triple) onto img in place."""
    if not isinstance(colour, np.ndarray) or colour.ndim == 1:
        colour = col(colour)
    alpha = np.asarray(alpha, np.float32)
    if alpha.ndim == 2 and alpha.shape == img.shape[:2]:
        bb = bbox(alpha)
        if bb is None:
            return img
        y0, y1, x0, x1 = bb
        view = img[y0:y1, x0:x1]
        a = np.clip(alpha[y0:y1, x0:x1], 0, 1)[..., None]
        c = colour[y0:y1, x0:x1] if colour.ndim == 3 else colour
        view *= (1 - a)
        view += c * a
        return img
    a = np.clip(alpha, 0, 1)[..., None]
    img *= (1 - a)
    img += colour * a
    return img


def multiply(img, factor, mask=None):
    f = factor if mask is None else 1 + (factor - 1) * mask
    img *= f[..., None] if np.ndim(f) == 2 else f
    return img


def screen_add(img, colour, amount):
    """Additive light: img += colour * amount."""
    img += col(colour) * np.clip(amount, 0, None)[..., None]
    return img


def radial(w, h, cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    x, y = grid(w, h)
    return np.sqrt(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2)


@functools.lru_cache(maxsize=8)
def _grid(w, h):
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    x.flags.writeable = False
    y.flags.writeable = False
    return x, y


def grid(w, h):
    return _grid(w, h)


def to_image(rgb, alpha=None):
    rgb = np.clip(rgb + 0.5, 0, 255).astype(np.uint8)
    if alpha is None:
        return Image.fromarray(rgb, "RGB")
    a = np.clip(alpha * 255 + 0.5, 0, 255).astype(np.uint8)
    return Image.fromarray(np.dstack([rgb, a]), "RGBA")


def save_png(im, path):
    # No text/time chunks: identical bytes on every run.
    im.save(path, format="PNG", optimize=False, compress_level=9)
