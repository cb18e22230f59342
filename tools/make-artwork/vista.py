"""The scenic vista seen through the launcher's tall arched window:
a twilight valley with snowy peaks, a cliff-top castle, mist, a lake and
pine forest.  Teal particles are animated over it by the program."""

import numpy as np

import paint as P


def _ridge_mask(w, h, ys):
    """Mask that is 1 below the per-column ridge height ys (float, length w)."""
    y = np.arange(h, dtype=np.float32)[:, None]
    return np.clip(y - ys[None, :] + 0.5, 0, 1)


def _pines(m, trees):
    """Draw pine silhouettes: (x, base_y, height, width)."""
    for tx, by, th, tw in trees:
        m.rect((tx - tw * 0.05, by - th * 0.12, tx + tw * 0.05, by + 2))
        tiers = 5
        for i in range(tiers):
            top = by - th + th * 0.16 * i
            bot = top + th * 0.36
            half = tw * (0.18 + 0.16 * i)
            m.poly([(tx, top), (tx + half, bot), (tx + half * 0.35, bot - th * 0.04),
                    (tx - half * 0.35, bot - th * 0.04), (tx - half, bot)])


def make_vista(w, h, seed=11):
    """RGB scene (h x w x 3 float)."""
    r = P.rng(seed)
    x, y = P.grid(w, h)
    horizon = h * 0.60

    # sky: deep teal night above, warm afterglow at the horizon
    t = y / horizon
    sky = P.ramp(t, [(0.0, (8, 26, 40)), (0.3, (18, 56, 74)), (0.62, (52, 110, 120)),
                     (0.82, (170, 160, 128)), (0.95, (238, 196, 132)), (1.0, (250, 214, 150))])
    sun = np.exp(-(P.radial(w, h, w * 0.62, horizon * 0.97, w * 0.55, h * 0.16) ** 2))
    P.screen_add(sky, (120, 80, 30), sun * 0.8)
    img = sky

    # stars in the upper sky
    stars = np.zeros((h, w), np.float32)
    for _ in range(130):
        sx_, sy_ = r.randint(0, w), r.randint(0, int(horizon * 0.55))
        stars[sy_, sx_] = r.uniform(0.3, 1.0) * (1 - sy_ / (horizon * 0.55))
    stars = np.clip(P.blur(stars, 0.7) * 5, 0, 1)
    P.screen_add(img, (200, 240, 235), stars)

    # moon with a halo
    mx, my = w * 0.28, h * 0.17
    halo = np.exp(-(P.radial(w, h, mx, my, 70) ** 2))
    P.screen_add(img, (60, 110, 110), halo * 0.6)
    moon = P.draw_mask(w, h, lambda m: m.circle(mx, my, 22))
    bite = P.draw_mask(w, h, lambda m: m.circle(mx + 11, my - 6, 19))
    crescent = np.clip(moon - bite, 0, 1)
    P.over(img, (236, 250, 236), crescent)
    P.over(img, (40, 80, 90), np.clip(moon - crescent, 0, 1) * 0.25)

    # wispy clouds
    cl = P.fbm(w, h, seed + 1, base=160, octaves=6, stretch=(4.0, 1.0))
    band = np.exp(-((y - h * 0.30) / (h * 0.08)) ** 2) + 0.7 * np.exp(-((y - h * 0.47) / (h * 0.05)) ** 2)
    clouds = np.clip((cl - 0.5) * 2.5, 0, 1) * band
    P.over(img, P.ramp(y / horizon, [(0, (60, 100, 110)), (0.5, (110, 130, 130)), (1, (240, 190, 150))]), clouds * 0.55)

    # far snowy peaks: facets lit from the afterglow on the right, gullies of snow
    xs = np.arange(w, dtype=np.float32)
    peaks = horizon - 50 - 80 * np.abs(P.noise1d(w, seed + 2, base=90, octaves=6, gain=0.55)) \
        - 50 * np.exp(-((xs - w * 0.72) / 46) ** 2)
    far = _ridge_mask(w, h, peaks)
    depth = np.clip((y - peaks[None, :]) / 110, 0, 1)
    # terrain: ridged noise whose crests run down the slopes
    ridged = 1 - np.abs(2 * P.fbm(w, h, seed + 3, base=36, octaves=5, stretch=(1.0, 2.2)) - 1)
    terrain = P.blur(ridged, 1.2) * 30 + P.blur(far, 6) * 40
    gy, gx = np.gradient(terrain)
    facet = np.clip(0.5 + 0.9 * gx - 0.3 * gy, 0, 1)
    rock = P.ramp(facet * (1 - 0.5 * depth), [(0, (18, 32, 46)), (0.45, (44, 64, 82)), (0.8, (98, 106, 118)), (1, (190, 150, 118))])
    snowline = peaks[None, :] + 22 + 46 * ridged * (1 - depth)
    snow = np.clip((snowline - y) / 4, 0, 1) * np.clip((ridged - 0.35) * 3, 0, 1)
    snow_col = P.ramp(facet, [(0, (112, 138, 158)), (0.5, (184, 198, 206)), (1, (252, 232, 208))])
    P.over(rock, snow_col, snow * 0.92)
    P.over(img, rock, far)
    P.over(img, (150, 156, 148), depth * far * 0.5)

    # cliff with the castle of Vemra Oskel
    cliff_x = w * 0.26
    cliff_top = horizon - 20
    cm = P.Mask(w, h)
    cm.poly([(cliff_x - 70, h), (cliff_x - 60, cliff_top + 70), (cliff_x - 44, cliff_top + 30),
             (cliff_x - 30, cliff_top), (cliff_x + 34, cliff_top), (cliff_x + 46, cliff_top + 26),
             (cliff_x + 58, cliff_top + 80), (cliff_x + 70, h)])

    def tower(m, cx, base, tw, th, roof):
        m.rect((cx - tw / 2, base - th, cx + tw / 2, base + 1))
        m.poly([(cx - tw / 2 - 3, base - th + 1), (cx, base - th - roof), (cx + tw / 2 + 3, base - th + 1)])
    tower(cm, cliff_x, cliff_top, 16, 96, 44)
    tower(cm, cliff_x - 22, cliff_top, 12, 58, 26)
    tower(cm, cliff_x + 23, cliff_top, 13, 70, 30)
    tower(cm, cliff_x + 8, cliff_top, 10, 120, 30)
    cm.rect((cliff_x - 30, cliff_top - 34, cliff_x + 32, cliff_top + 1))
    for i in range(7):
        bx = cliff_x - 30 + i * 9
        cm.rect((bx, cliff_top - 40, bx + 5, cliff_top - 33))
    castle = cm.get()
    castle_col = P.ramp(0.2 + 0.5 * y / h + 0.3 * P.fbm(w, h, seed + 13, base=10, octaves=3),
                        [(0, (44, 66, 78)), (1, (18, 32, 38))])
    P.over(img, castle_col, castle)
    # rim light from the afterglow
    rim = np.clip(castle - P.shift(castle, -2, 0), 0, 1) * (y < cliff_top + 60)
    P.screen_add(img, (150, 100, 50), rim * 0.8)
    # lit windows
    for wx, wy in [(0, -70), (0, -50), (-22, -40), (23, -52), (8, -95), (-10, -20), (14, -22)]:
        d = P.radial(w, h, cliff_x + wx, cliff_top + wy, 1.4, 2.0)
        P.screen_add(img, (255, 190, 90), np.exp(-d * d) * 1.0)
        P.screen_add(img, (120, 70, 20), np.exp(-(d / 4) ** 2) * 0.5)

    # mist between the layers
    mist_n = P.fbm(w, h, seed + 4, base=120, octaves=5, stretch=(3.0, 1.0))
    mist = np.exp(-((y - (horizon + 10)) / 26) ** 2) * (0.5 + 0.5 * mist_n)
    P.over(img, (196, 204, 190), mist * 0.75)

    # mid hills, blue-green and forested
    hills = horizon + 40 - 36 * P.noise1d(w, seed + 5, base=120, octaves=5) - 18 * np.exp(-((xs - w * 0.85) / 60) ** 2)
    mid = _ridge_mask(w, h, hills)
    tex = P.fbm(w, h, seed + 6, base=18, octaves=4)
    mid_col = P.ramp(0.3 + 0.4 * tex + 0.2 * np.clip((y - hills[None, :]) / 60, 0, 1),
                     [(0, (56, 92, 92)), (1, (28, 58, 60))])
    pm = P.Mask(w, h)
    trees = []
    for i in range(70):
        tx = r.uniform(0, w)
        trees.append((tx, hills[int(tx) % w] + r.uniform(2, 10), r.uniform(14, 26), r.uniform(8, 13)))
    _pines(pm, trees)
    P.over(img, mid_col, np.maximum(mid, pm.get()))
    mist2 = np.exp(-((y - (hills.mean() + 40)) / 30) ** 2) * (0.4 + 0.6 * mist_n[::-1])
    P.over(img, (180, 196, 186), mist2 * 0.6)

    # lake reflecting the sky
    lake_top = horizon + 120
    lake_bot = lake_top + 110
    lake = np.clip(y - lake_top, 0, 1) * np.clip(lake_bot - y, 0, 1)
    mirror_y = np.clip(2 * lake_top - y, 0, h - 1).astype(int)
    refl = img[mirror_y, np.arange(w)[None, :].repeat(h, 0)] * 0.72
    ripples = 0.5 + 0.5 * np.sin(y * 1.7 + 6 * P.fbm(w, h, seed + 7, base=30, octaves=3, stretch=(6.0, 1.0)))
    refl = refl * (0.94 + 0.08 * ripples[..., None])
    P.over(img, refl, lake)
    glint = np.exp(-((x - w * 0.62) / 40) ** 2) * np.clip((ripples - 0.8) * 5, 0, 1) * lake
    P.screen_add(img, (120, 90, 40), glint * 0.6)
    P.over(img, (190, 200, 190), np.exp(-((y - lake_top) / 6) ** 2) * 0.45)

    # shores and forest
    ground = h - 90 + 24 * P.noise1d(w, seed + 8, base=80, octaves=4)
    fm = P.Mask(w, h)
    fm.poly([(0, lake_top - 20), (w * 0.18, lake_top + 10), (w * 0.36, lake_top + 60),
             (w * 0.30, lake_bot + 10), (0, lake_bot + 40)])
    fm.poly([(w, lake_top - 30), (w * 0.80, lake_top + 6), (w * 0.66, lake_top + 40),
             (w * 0.74, lake_bot + 20), (w, lake_bot + 30)])
    trees = []
    for i in range(26):
        tx = r.uniform(-10, w * 0.33)
        trees.append((tx, lake_top + r.uniform(-5, 40) + 0.1 * tx, r.uniform(40, 80), r.uniform(20, 30)))
    for i in range(22):
        tx = r.uniform(w * 0.72, w + 10)
        trees.append((tx, lake_top + r.uniform(-10, 30), r.uniform(40, 80), r.uniform(20, 30)))
    _pines(fm, trees)
    near_forest = fm.get()
    P.over(img, P.ramp(y / h, [(0, (34, 62, 60)), (1, (14, 30, 30))]), near_forest)
    P.over(img, (150, 170, 160), near_forest * np.exp(-((y - lake_top) / 40) ** 2) * 0.3)

    # dark foreground pines framing the bottom
    gm = P.Mask(w, h)
    gm.poly([(0, h)] + [(xx, float(ground[int(min(xx, w - 1))])) for xx in np.linspace(0, w, 40)] + [(w, h)])
    trees = []
    for i in range(12):
        tx = r.choice([r.uniform(-20, w * 0.22), r.uniform(w * 0.78, w + 20)])
        trees.append((tx, ground[int(np.clip(tx, 0, w - 1))] + 6, r.uniform(120, 200), r.uniform(40, 60)))
    for i in range(6):
        tx = r.uniform(w * 0.2, w * 0.8)
        trees.append((tx, ground[int(np.clip(tx, 0, w - 1))] + 8, r.uniform(30, 60), r.uniform(18, 26)))
    _pines(gm, trees)
    fg = gm.get()
    fg_col = P.ramp(P.fbm(w, h, seed + 9, base=20, octaves=3), [(0, (6, 16, 16)), (1, (18, 34, 30))])
    P.over(img, fg_col, fg)
    # thin rim light on the foreground trees from the sky
    rim = np.clip(fg - P.shift(fg, 0, 2), 0, 1)
    P.screen_add(img, (40, 90, 80), rim * 0.5)

    # low mist over the valley floor
    low = np.exp(-((y - (h - 150)) / 50) ** 2) * (0.3 + 0.7 * P.fbm(w, h, seed + 10, base=100, octaves=4, stretch=(3, 1)))
    P.over(img, (120, 160, 150), low * 0.18)

    # teal magic motes already hanging in the air (the program adds moving ones)
    motes = np.zeros((h, w), np.float32)
    for _ in range(40):
        mx_, my_ = r.randint(4, w - 4), r.randint(int(h * 0.35), h - 10)
        motes[my_, mx_] = r.uniform(0.4, 1.0)
    motes = P.blur(motes, 1.6) * 10
    P.screen_add(img, (60, 200, 160), np.clip(motes, 0, 1))
    return img
