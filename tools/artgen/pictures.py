"""The game's pictures: granite for the two kinds of square, the backdrop, the menu panel and
the two logos. All are drawn from seeded noise with NumPy and PIL, so they come out the same
on every run.
"""

import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

import pieces

FONT = os.path.join(os.path.dirname(__file__), "..", "..", "fonts", "CHAUCER.TTF")


# ---- noise ---------------------------------------------------------------------------------

def value_noise(rng, size, cells):
    """Smooth noise in [0, 1] that wraps around, from a cells x cells lattice (bicubic)."""
    lattice = rng.random((cells, cells)).astype(np.float32)
    tiled = np.tile(lattice, (3, 3))
    big = Image.fromarray(tiled, mode="F").resize((size * 3, size * 3), Image.BICUBIC)
    return np.clip(np.asarray(big, dtype=np.float64)[size:2 * size, size:2 * size], 0, 1)


def fbm(rng, size, base_cells, octaves, gain=0.5):
    total = np.zeros((size, size))
    amp, norm, cells = 1.0, 0.0, base_cells
    for _ in range(octaves):
        total += amp * value_noise(rng, size, cells)
        norm += amp
        amp *= gain
        cells *= 2
        if cells > size:
            break
    return total / norm


def crystals(rng, size, cell):
    """Voronoi crystals on a jittered grid: for each pixel, the id of its nearest seed and the
    distance to the seed's cell edge (roughly), as the grains of a granite."""
    n = size // cell
    seeds = (np.stack(np.meshgrid(np.arange(n), np.arange(n), indexing="ij"), -1)
             + rng.random((n, n, 2))) * cell
    ys, xs = np.mgrid[0:size, 0:size].astype(np.float64)
    gi, gj = (ys // cell).astype(int), (xs // cell).astype(int)
    best = np.full((size, size), 1e9)
    second = np.full((size, size), 1e9)
    ident = np.zeros((size, size), dtype=np.int64)
    for di in (-1, 0, 1):
        for dj in (-1, 0, 1):
            ci, cj = (gi + di) % n, (gj + dj) % n
            sy = seeds[ci, cj, 0] + ((gi + di) - ci) * cell
            sx = seeds[ci, cj, 1] + ((gj + dj) - cj) * cell
            d = np.hypot(ys - sy, xs - sx)
            closer = d < best
            second = np.where(closer, best, np.minimum(second, d))
            ident = np.where(closer, ci * n + cj, ident)
            best = np.where(closer, d, best)
    return ident, second - best


def save_jpeg(arr, path):
    img = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8))
    img.save(path, "JPEG", quality=90, optimize=True, subsampling=0)
    print("  %-10s %dx%d %7d bytes" % (os.path.basename(path), img.width, img.height,
                                         os.path.getsize(path)))


# ---- granite -------------------------------------------------------------------------------

def granite(seed, palette, weights, clustered, base_mix, specks):
    """A polished granite: a mosaic of mineral grains at two sizes over a cloudy ground, with
    fine specks. palette: RGB of each mineral; weights: how common each is; clustered: the
    minerals that gather in drifts (the rest of the time their grain takes mineral 0);
    specks: (colour, share) pairs for single bright or dark crystals."""
    size = 512
    rng = np.random.default_rng(seed)
    weights = np.asarray(weights, dtype=float) / np.sum(weights)
    palette = np.asarray(palette, dtype=float)
    drift = fbm(rng, size, 6, 4)
    img = np.zeros((size, size, 3))
    for cell, share in ((16, 0.55), (8, 0.45)):
        ident, edge = crystals(rng, size, cell)
        n = (size // cell) ** 2
        kind = rng.choice(len(palette), size=n, p=weights)
        # Each grain looks up the drift at one of its pixels (the first found).
        flat = ident.ravel()
        first = np.full(n, 0)
        first[flat[::-1]] = np.arange(flat.size)[::-1]
        here = drift.ravel()[first]
        for k in clustered:
            kind[(kind == k) & (here < 0.5)] = 0
        tint = 1.0 + 0.18 * (rng.random(n) - 0.5)
        layer = (palette[kind] * tint[:, None])[ident]
        layer *= (0.93 + 0.07 * np.clip(edge / 2.0, 0, 1))[..., None]
        img += share * layer
    cloud = fbm(rng, size, 4, 5)
    img *= (base_mix[0] + base_mix[1] * cloud)[..., None]
    # Polish softens the grain edges a little.
    pic = Image.fromarray(np.clip(img, 0, 255).astype(np.uint8)).filter(ImageFilter.GaussianBlur(0.7))
    img = np.asarray(pic, dtype=float)
    for colour, share in specks:
        mask = rng.random((size, size)) > 1.0 - share
        img[mask] = img[mask] * 0.3 + np.asarray(colour) * 0.7
    img += (rng.random((size, size, 1)) - 0.5) * 6
    return img


def write_granites(out):
    dark = granite(
        seed=11,
        palette=[(30, 30, 34), (45, 44, 49), (68, 67, 74), (100, 98, 106), (20, 20, 23)],
        weights=[40, 26, 16, 8, 18],
        clustered=[3],
        base_mix=(0.86, 0.28),
        specks=[((190, 165, 120), 0.003), ((150, 150, 160), 0.004)])
    light = granite(
        seed=12,
        palette=[(246, 243, 236), (230, 226, 219), (192, 190, 192), (244, 229, 210),
                 (134, 132, 137), (44, 42, 48)],
        weights=[40, 24, 12, 9, 7, 8],
        clustered=[4, 5],
        base_mix=(0.96, 0.06),
        specks=[((40, 38, 42), 0.004)])
    save_jpeg(dark, os.path.join(out, "black.jpg"))
    save_jpeg(light, os.path.join(out, "white.jpg"))


# ---- backdrop ------------------------------------------------------------------------------

def write_back(out):
    """A calm, dark room: deep slate fading to black at the edges, with a soft glow where the
    board sits and a faint woven texture so the gradient does not band."""
    size = 1024
    rng = np.random.default_rng(21)
    ys, xs = np.mgrid[0:size, 0:size].astype(np.float64) / size
    # The board covers the middle and lower part of the window; light it from above.
    glow = np.exp(-(((xs - 0.5) / 0.45) ** 2 + ((ys - 0.36) / 0.3) ** 2))
    vignette = np.clip(1.0 - 0.75 * (((xs - 0.5) / 0.62) ** 2 + ((ys - 0.45) / 0.62) ** 2), 0, 1)
    cloud = fbm(rng, size, 3, 6)
    weave = 0.5 + 0.5 * np.sin(xs * size * 0.9) * np.sin(ys * size * 0.9)
    lum = 0.05 + 0.25 * glow + 0.05 * vignette + 0.05 * (cloud - 0.5) + 0.008 * weave
    # Fade to near black at the borders, which meet the black bars of a wide window.
    border = np.clip(np.minimum(np.minimum(xs, 1 - xs), np.minimum(ys, 1 - ys)) / 0.2, 0, 1)
    lum *= 0.35 + 0.65 * border * border * (3 - 2 * border)
    base = np.array([0.50, 0.62, 0.78])
    warm = np.array([0.85, 0.72, 0.55])
    colour = base[None, None, :] * (1 - glow[..., None] * 0.25) + warm * glow[..., None] * 0.25
    img = lum[..., None] * colour * 255 * 1.25
    img += (rng.random((size, size, 1)) - 0.5) * 3
    save_jpeg(img, os.path.join(out, "back.jpg"))


# ---- menu panel ----------------------------------------------------------------------------

def write_menu(out):
    """Warm parchment with a double rule and a chequered corner motif; light enough for the
    half-transparent black menu text."""
    size = 512
    rng = np.random.default_rng(31)
    ys, xs = np.mgrid[0:size, 0:size].astype(np.float64) / size
    fibre = fbm(rng, size, 8, 5)
    streaks = value_noise(rng, size, 64)
    edge = np.clip(((xs - 0.5) / 0.5) ** 4 + ((ys - 0.5) / 0.5) ** 4, 0, 1)
    lum = 0.96 - 0.06 * (fibre - 0.5) - 0.03 * (streaks - 0.5) - 0.14 * edge
    paper = np.array([244, 234, 212], dtype=float)
    img = lum[..., None] * paper[None, None, :]
    pic = Image.fromarray(np.clip(img, 0, 255).astype(np.uint8))
    d = ImageDraw.Draw(pic)
    ink = (120, 92, 58)
    for inset, width in ((8, 3), (14, 1)):
        d.rectangle([inset, inset, size - 1 - inset, size - 1 - inset], outline=ink, width=width)
    # Small chequered squares in the corners, as on a board's edge.
    for cx, cy in ((9, 9), (size - 10, 9), (9, size - 10), (size - 10, size - 10)):
        for i in range(2):
            for j in range(2):
                x0, y0 = cx - 6 + 6 * i, cy - 6 + 6 * j
                fill = ink if (i + j) % 2 == 0 else (236, 224, 198)
                d.rectangle([x0, y0, x0 + 5, y0 + 5], fill=fill)
    img = np.asarray(pic, dtype=float)

    # A faint knight pressed into the paper in the lower right, clear of the menu text.
    def mark(dr, k):
        pts = knight_outline()
        dr.polygon([((418 + x * 140) * k, (468 - y * 140) * k) for x, y in pts], fill=255)

    watermark = draw_mask((size, size), mark)
    img *= (1 - 0.07 * watermark)[..., None]
    img += (rng.random((size, size, 1)) - 0.5) * 4
    save_jpeg(img, os.path.join(out, "menu.jpg"))


# ---- logos ---------------------------------------------------------------------------------

def knight_outline():
    """The knight model's side view as a closed polygon in model units (y up, the horse looking
    toward -x), traced from the slices its head is lofted through, with the carved mane and
    the foot, and rounded by two rounds of corner cutting."""
    sl = pieces.KNIGHT_SLICES
    shift = pieces.KNIGHT_HEAD_SHIFT
    front = [(f + shift, y) for y, f, b, wf, wm in sl]
    ear = [(-0.065 + shift, 1.122), (-0.03 + shift, 1.215), (-0.005 + shift, 1.125)]
    ys = [s_[0] for s_ in sl]
    backs = [s_[2] for s_ in sl]
    mane = []
    for k, y in enumerate(np.linspace(1.075, 0.30, 13)):
        x = float(np.interp(y, ys, backs)) + shift
        tall = 0.0 if k in (0, 12) else (0.045 if k % 2 == 0 else 0.012)
        mane.append((x + tall, y))
    foot = [(0.245, 0.165), (0.26, 0.135), (0.29, 0.118), (0.34, 0.07), (0.34, 0.0),
            (-0.34, 0.0), (-0.34, 0.07), (-0.29, 0.118), (-0.26, 0.135), (-0.245, 0.165)]
    pts = front + ear + mane + foot
    for _ in range(2):
        cut = []
        for a, b in zip(pts, pts[1:] + pts[:1]):
            cut.append((0.75 * a[0] + 0.25 * b[0], 0.75 * a[1] + 0.25 * b[1]))
            cut.append((0.25 * a[0] + 0.75 * b[0], 0.25 * a[1] + 0.75 * b[1]))
        pts = cut
    return pts


def metal(mask, top, bottom):
    """Fills a mask with a vertical metal gradient and a bright band near the top edge."""
    h, w = mask.shape
    t = np.linspace(0, 1, h)[:, None]
    band = np.exp(-((t - 0.28) / 0.1) ** 2)
    col = (np.asarray(top)[None, None, :] * (1 - t[..., None]) + np.asarray(bottom) * t[..., None])
    col = col + band[..., None] * 60
    return col * mask[..., None]


def draw_mask(size, draw_fn, scale=4):
    big = Image.new("L", (size[0] * scale, size[1] * scale), 0)
    draw_fn(ImageDraw.Draw(big), scale)
    return np.asarray(big.resize(size, Image.LANCZOS), dtype=np.float64) / 255.0


def write_logo(out):
    w, h = 1024, 512
    gold_top, gold_bottom = (255, 226, 150), (150, 96, 30)
    font = ImageFont.truetype(FONT, 138 * 4)
    text = "Tarn Chess"

    def words(d, s):
        box = d.textbbox((0, 0), text, font=font)
        tw = box[2] - box[0]
        d.text(((w * s - tw) / 2 - box[0] + 92 * s, 168 * s - box[1]), text, font=font, fill=255)

    def knight(d, s):
        # Mirrored, so that the horse looks at the words.
        pts = knight_outline()
        scale, ox, oy = 225, 150, 378
        d.polygon([((ox - x * scale) * s, (oy - y * scale) * s) for x, y in pts], fill=255)
        ex, ey = ox - (-0.2 + pieces.KNIGHT_HEAD_SHIFT) * scale, oy - 0.975 * scale
        d.ellipse([(ex - 7) * s, (ey - 5) * s, (ex + 7) * s, (ey + 5) * s], fill=0)

    left, right = 268, 950

    def rules(d, s):
        d.rectangle([left * s, 340 * s, right * s, 342 * s], fill=255)
        d.rectangle([left * s, 376 * s, right * s, 378 * s], fill=255)

    def squares(light, d, s):
        step = (right - left) / 24
        for i in range(24):
            for j in range(2):
                if (i + j) % 2 == (0 if light else 1):
                    x0, y0 = left + i * step, 348 + j * 11
                    d.rectangle([x0 * s, y0 * s, (x0 + step) * s - 1, (y0 + 11) * s - 1], fill=255)

    text_mask = draw_mask((w, h), words)
    knight_mask = draw_mask((w, h), knight)
    rule_mask = draw_mask((w, h), rules)
    light_mask = draw_mask((w, h), lambda d, s: squares(True, d, s))
    dark_mask = draw_mask((w, h), lambda d, s: squares(False, d, s))
    img = metal(text_mask, gold_top, gold_bottom)
    img += metal(knight_mask, (235, 238, 245), (110, 118, 135)) * (1 - text_mask[..., None])
    img += metal(rule_mask, (220, 190, 120), (150, 110, 50)) * 0.9
    img += metal(light_mask, (225, 200, 140), (170, 130, 70)) * 0.9
    img += dark_mask[..., None] * np.array([70, 48, 22])
    # A soft shadow under everything, as if the mark stood a little off the black.
    shade = np.maximum.reduce([text_mask, knight_mask, rule_mask, light_mask, dark_mask])
    blur = np.asarray(Image.fromarray((shade * 255).astype(np.uint8)).filter(
        ImageFilter.GaussianBlur(9)), dtype=float) / 255.0
    glow = np.roll(np.roll(blur, 6, axis=0), 4, axis=1) * (1 - shade)
    img += glow[..., None] * np.array([40, 30, 12])
    save_jpeg(img, os.path.join(out, "logo.jpg"))


def write_tarn(out):
    """The product mark: a ring holding a mountain and its reflection in a still lake."""
    s = 256

    def ring(d, k):
        c = s * k / 2
        d.ellipse([c - 118 * k, c - 118 * k, c + 118 * k, c + 118 * k], fill=255)
        d.ellipse([c - 104 * k, c - 104 * k, c + 104 * k, c + 104 * k], fill=0)

    def peaks(d, k):
        pts = [(40, 140), (100, 62), (124, 92), (150, 50), (216, 140)]
        d.polygon([(x * k, y * k) for x, y in pts], fill=255)

    def water(d, k):
        for i, y in enumerate(range(152, 206, 9)):
            inset = 36 + i * 10
            d.rectangle([inset * k, y * k, (s - inset) * k, (y + 4) * k], fill=255)

    ring_mask = draw_mask((s, s), ring)
    peak_mask = draw_mask((s, s), peaks)
    water_mask = draw_mask((s, s), water)
    img = metal(ring_mask, (255, 226, 150), (150, 96, 30))
    img += metal(peak_mask, (240, 244, 250), (120, 135, 160))
    img += water_mask[..., None] * np.array([90, 140, 190])
    save_jpeg(img, os.path.join(out, "tarn.jpg"))


def write_all(out):
    os.makedirs(out, exist_ok=True)
    write_granites(out)
    write_back(out)
    write_menu(out)
    write_logo(out)
    write_tarn(out)
