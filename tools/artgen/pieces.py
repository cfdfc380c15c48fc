"""The six Staunton-style piece models.

Units: the pawn is 1.0 tall, which is the one square the game scales it to; the other pieces
keep their heights relative to it (rook 1.1, knight 1.2, bishop 1.4, queen 1.7, king 1.9).
Every piece stands on y = 0 with +y up. The knight's head and the bishop's cut face -x; the
game turns both by 90 degrees so that they look across the board.
"""

import math

import numpy as np

from geometry import Mesh, annular_block, check_closed, lathe, loft, prism

H = "hard"


def base(r, top_step):
    """The foot shared by the lathe pieces: a flat bottom, a crisp upright edge, a rounded bead
    and a crisp step in to the cove. Returns profile points up to the step."""
    return [
        (0.0, 0.0),
        (r, 0.0, H),
        (r, 0.055 * r / 0.34, H),
        (r * 0.93, 0.09 * r / 0.34),
        (r * 0.85, 0.118 * r / 0.34),
        (r * 0.76, top_step, H),
    ]


def ball(mesh, cy, radius, n, rings):
    prof = [(0.0, cy - radius)]
    for i in range(1, rings):
        a = -math.pi / 2 + math.pi * i / rings
        prof.append((radius * math.cos(a), cy + radius * math.sin(a)))
    prof.append((0.0, cy + radius))
    lathe(mesh, prof, n)


def pawn():
    m = Mesh()
    yc, rb = 0.785, 0.215
    head = [(rb * math.cos(math.radians(a)), yc + rb * math.sin(math.radians(a)))
            for a in (-58, -32, -8, 16, 40, 64)]
    # Eighteen segments round and a dense ball: with the game's tight specular highlight,
    # evenly shaped triangles on the ball give a round glint instead of a streak.
    lathe(m, [
        (0.0, 0.0), (0.28, 0.0, H), (0.28, 0.05, H), (0.205, 0.115, H),
        (0.125, 0.19), (0.092, 0.33), (0.175, 0.478, H), (0.10, 0.53),
    ] + head + [(0.0, 1.0)], 18)
    return m


def rook():
    m = Mesh()
    ro, ri = 0.262, 0.195
    lathe(m, base(0.34, 0.135) + [
        (0.20, 0.19), (0.178, 0.30), (0.20, 0.66), (0.224, 0.715, H),
        (0.262, 0.745, H), (0.262, 0.79, H), (0.244, 0.806, H),
        (ro, 0.822, H), (ro, 0.955, H), (ri, 0.955, H), (ri, 0.905, H), (0.0, 0.905),
    ], 24)
    # Six merlons round the top; the gaps between them are the crenels.
    for k in range(6):
        a0 = 2 * math.pi * k / 6 + math.radians(2)
        a1 = a0 + math.radians(38)
        annular_block(m, ri, ro, a0, a1, 0.950, 1.10, 2)
    return m


def bishop():
    m = Mesh()
    lathe(m, base(0.33, 0.13) + [
        (0.17, 0.20), (0.122, 0.35), (0.094, 0.76), (0.178, 0.812, H),
        (0.178, 0.838, H), (0.10, 0.87), (0.0, 0.875),
    ], 24)
    mitre(m)
    ball(m, 1.345, 0.048, 12, 3)
    return m


def mitre(m):
    """The bishop's egg-shaped mitre with its slanting cut on the -x side.

    The egg is sliced by planes tilted about the x axis; each slice is a closed contour, and the
    slices inside the cut are clipped by the plane x = xCut, which leaves a clean straight slot.
    """
    y0, y1, yc, rmax = 0.84, 1.315, 1.03, 0.162

    def radius(y):
        if y <= y0 or y >= y1:
            return 0.0
        if y < yc:
            u = (yc - y) / (yc - y0)
            return rmax * (1 - u * u) ** 0.5
        u = (y - yc) / (y1 - yc)
        return rmax * (1 - u ** 1.7) ** 0.62

    def inside(p):
        return math.hypot(p[0], p[2]) <= radius(p[1])

    alpha = math.radians(38)
    n = np.array([0.0, math.cos(alpha), math.sin(alpha)])
    e1 = np.array([1.0, 0.0, 0.0])
    e2 = np.array([0.0, -math.sin(alpha), math.cos(alpha)])

    # The extent of the egg along n, from a dense sampling of its surface.
    ys = np.linspace(y0, y1, 400)
    angs = np.linspace(0, 2 * math.pi, 90, endpoint=False)
    dots = [radius(y) * (n[2] * math.sin(a)) + y * n[1] for y in ys for a in angs]
    smin, smax = min(dots), max(dots)

    def contour(s, xcut=None):
        base_pt = s * n
        us = np.linspace(-1.6, 1.6, 6401)
        ins = [u for u in us if inside(base_pt + u * e2)]
        c = base_pt + 0.5 * (ins[0] + ins[-1]) * e2
        pts = []
        for j in range(16):
            th = 2 * math.pi * j / 16
            d = math.cos(th) * e1 + math.sin(th) * e2
            lo, hi = 0.0, 0.6
            for _ in range(40):
                mid = 0.5 * (lo + hi)
                if inside(c + mid * d):
                    lo = mid
                else:
                    hi = mid
            p = c + lo * d
            if xcut is not None and p[0] < xcut and d[0] < 0:
                p = c + ((xcut - c[0]) / d[0]) * d
            pts.append(p)
        return np.array(pts)

    scut, gap, xcut = 0.88, 0.034, -0.015
    s_lo, s_hi = scut - gap / 2, scut + gap / 2
    span = smax - smin
    ts = [0.012, 0.06, 0.15, 0.27, 0.40, 0.53, 0.80, 0.90, 0.96, 0.988]
    below = [smin + t * span for t in ts if smin + t * span < s_lo - 0.01]
    above = [smin + t * span for t in ts if smin + t * span > s_hi + 0.01]
    contours = [contour(s) for s in below]
    contours += [contour(s_lo), contour(s_lo, xcut), contour(s_hi, xcut), contour(s_hi)]
    contours += [contour(s) for s in above]

    def extreme(sign):
        best = None
        for y in ys:
            for a in angs:
                p = np.array([0.0, y, radius(y) * math.sin(a)])
                p[0] = radius(y) * math.cos(a)
                if best is None or sign * np.dot(p, n) > sign * np.dot(best, n):
                    best = p
        return best

    loft(m, contours, start_apex=extreme(-1), end_apex=extreme(1), smooth_ends=True)


def queen():
    m = Mesh()
    lathe(m, base(0.36, 0.145) + [
        (0.19, 0.225), (0.132, 0.40), (0.102, 0.72), (0.096, 0.96), (0.19, 1.02, H),
        (0.19, 1.045, H), (0.105, 1.085), (0.0, 1.09),
    ], 24)
    crown(m)
    ball(m, 1.645, 0.052, 12, 3)
    return m


def crown(m):
    """The queen's coronet: a flared cup whose rim rises into eight points round a domed top."""
    n = 24
    part_rows = [
        (0.09, 1.07, 0.0), (0.125, 1.22, 0.0), (0.178, 1.355, 0.0, H),
        (0.208, 1.415, 1.0, H), (0.17, 1.40, 0.92, H), (0.145, 1.43, 0.0),
        (0.10, 1.51, 0.0), (0.05, 1.565, 0.0),
    ]
    part = m.part()

    def lift(j):
        # Eight points: the rim peaks every third segment and dips to a valley between.
        ph = (j % 3) / 3.0
        return (0.5 + 0.5 * math.cos(2 * math.pi * ph)) ** 1.6 * 0.095

    rows = []
    prev = None
    for row in part_rows:
        r, y, w = row[0], row[1], row[2]
        cur = []
        for j in range(n):
            a = 2 * math.pi * j / n
            yy = y + w * lift(j)
            cur.append(m.add_vertex((r * math.cos(a), yy, r * math.sin(a))))
        if prev is not None:
            rows.append((prev, cur))
        prev = cur
        if len(row) > 3:
            prev = [m.add_vertex(m.verts[i]) for i in cur]
    bottom = m.add_vertex((0.0, 1.07, 0.0))
    top = m.add_vertex((0.0, 1.585, 0.0))
    for lo, hi in rows:
        for j in range(n):
            k = (j + 1) % n
            part.quad(lo[j], hi[j], hi[k], lo[k])
    first, last = rows[0][0], prev
    for j in range(n):
        k = (j + 1) % n
        part.tri(bottom, first[j], first[k])
        part.tri(top, last[k], last[j])
    part.close()


def king():
    m = Mesh()
    lathe(m, base(0.38, 0.16) + [
        (0.205, 0.25), (0.143, 0.44), (0.108, 0.80), (0.102, 1.06), (0.205, 1.125, H),
        (0.205, 1.15, H), (0.118, 1.20), (0.155, 1.34), (0.205, 1.43, H),
        (0.205, 1.455, H), (0.15, 1.49), (0.075, 1.525, H), (0.062, 1.525, H),
        (0.062, 1.60, H), (0.0, 1.60),
    ], 24)
    # A cross pattee: arms flaring out to their ends, facing the players.
    w0, w1, arm, cy, top = 0.028, 0.058, 0.118, 1.755, 1.90
    outline = [
        (w0, 1.585), (w1 * 0.8, cy - w0 - 0.05), (w0, cy - w0), (arm, cy - w1), (arm, cy + w1),
        (w0, cy + w0), (w1, top), (-w1, top), (-w0, cy + w0), (-arm, cy + w1), (-arm, cy - w1),
        (-w0, cy - w0), (-w1 * 0.8, cy - w0 - 0.05), (-w0, 1.585),
    ]
    prism(m, outline, -0.034, 0.034)
    return m


def knight():
    m = Mesh()
    lathe(m, base(0.34, 0.135) + [
        (0.235, 0.15), (0.218, 0.165, H), (0.0, 0.165),
    ], 24)
    # The neck rises from the back of the foot and the head reaches out over its front, set so
    # that the model's bounding box is centred on the foot: the game centres models by their
    # bounding box, and a lopsided one would push the foot off the middle of its square.
    h = Mesh()
    head(h)
    first = len(m.verts)
    for v in h.verts:
        m.add_vertex((v[0] + KNIGHT_HEAD_SHIFT, v[1], v[2]))
    m.faces += [(a + first, b + first, c + first) for a, b, c in h.faces]
    return m


KNIGHT_HEAD_SHIFT = 0.075
KNIGHT_WIDTH = 1.12


def smoothstep(a, b, t):
    t = min(1.0, max(0.0, (t - a) / (b - a)))
    return t * t * (3 - 2 * t)


# The horse's side view, slice by slice: height, front x (chest, throat, jaw, muzzle, face),
# back x (the line of the mane), half-width at the front and the widest half-width.
KNIGHT_SLICES = [
    (0.120, -0.205, 0.228, 0.150, 0.172),
    (0.220, -0.226, 0.240, 0.140, 0.165),
    (0.320, -0.240, 0.242, 0.128, 0.150),
    (0.420, -0.220, 0.234, 0.112, 0.136),
    (0.500, -0.170, 0.222, 0.098, 0.122),
    (0.570, -0.112, 0.206, 0.090, 0.112),
    (0.625, -0.160, 0.190, 0.084, 0.118),
    (0.672, -0.285, 0.175, 0.074, 0.130),
    (0.712, -0.405, 0.162, 0.066, 0.138),
    (0.760, -0.468, 0.148, 0.066, 0.140),
    (0.825, -0.472, 0.130, 0.068, 0.134),
    (0.885, -0.415, 0.108, 0.072, 0.124),
    (0.950, -0.318, 0.080, 0.078, 0.110),
    (1.015, -0.222, 0.045, 0.082, 0.096),
    (1.070, -0.150, 0.005, 0.072, 0.078),
    (1.105, -0.095, -0.030, 0.044, 0.046),
]


def head(m):
    """The horse's head and neck, lofted through horizontal slices, with ears, eyes and a
    carved mane.

    Each slice is a rounded contour from the front (-x) to the back of the neck (+x), narrow at
    the muzzle and widest at the cheeks, pinched to a crest where the mane runs.
    """
    npts = 18
    contours = []
    for y, f, b, wf, wm in KNIGHT_SLICES:
        c, a = 0.5 * (f + b), 0.5 * (b - f)
        pts = []
        for j in range(npts):
            th = 2 * math.pi * j / npts
            cu, su = math.cos(th), math.sin(th)
            x = c - a * math.copysign(abs(cu) ** 0.7, cu)
            t = (x - f) / (b - f)
            w = (wf + (wm - wf) * smoothstep(0.0, 0.6, t)) * KNIGHT_WIDTH
            w *= 1.0 - 0.5 * smoothstep(0.75, 1.0, t)
            pts.append((x, y, w * math.copysign(abs(su) ** 0.6, su)))
        contours.append(np.array(pts))
    loft(m, contours, end_apex=np.array([-0.065, 1.122, 0.0]), smooth_ends=True)

    # Ears: tapering cones leaning back and a little out.
    for side in (-1, 1):
        ear = []
        for y, x, zc, r in ((1.05, -0.075, 0.042, 0.040), (1.13, -0.058, 0.058, 0.033),
                            (1.18, -0.040, 0.070, 0.018)):
            pts = []
            for j in range(6):
                th = 2 * math.pi * j / 6
                pts.append((x + r * 1.15 * math.cos(th), y, side * zc + r * 0.8 * math.sin(th)))
            ear.append(np.array(pts))
        loft(m, ear, start_apex=np.array([-0.075, 1.02, side * 0.035]),
             end_apex=np.array([-0.026, 1.215, side * 0.078]), smooth_ends=True)

    # Eyes: small domes on either cheek, below and in front of the ears.
    for side in (-1, 1):
        eye = Mesh()
        ball(eye, 0.0, 0.026, 8, 3)
        for v in eye.verts:
            m.add_vertex((v[0] * 1.3 - 0.2, v[1] + 0.975, side * (0.072 * KNIGHT_WIDTH + v[2] * 0.6)))
        first = len(m.verts) - len(eye.verts)
        part = m.part()
        for a, b, cc in eye.faces:
            part.tri(first + a, first + b, first + cc)
        part.close()

    # The mane: a crest along the back of the neck, lofted through cross-sections that
    # alternate between tall and low, so it stands in carved locks seen from the side and
    # reads as one ridge from behind.
    ys = [sl[0] for sl in KNIGHT_SLICES]
    backs = [sl[2] for sl in KNIGHT_SLICES]
    stations = np.linspace(0.30, 1.075, 13)
    contours = []
    for k, y in enumerate(stations):
        x = float(np.interp(y, ys, backs))
        dx = float(np.interp(y + 0.01, ys, backs) - np.interp(y - 0.01, ys, backs)) / 0.02
        out = np.array([1.0, -dx, 0.0])
        out /= np.linalg.norm(out)
        tall = 0.052 if k % 2 == 0 else 0.022
        if k in (0, len(stations) - 1):
            tall = 0.012
        width = 0.034 - 0.012 * (y - 0.3) / 0.8
        centre = np.array([x, y, 0.0]) - out * 0.03
        pts = []
        for j in range(6):
            th = 2 * math.pi * j / 6
            u, v = math.cos(th), math.sin(th)
            reach = tall + 0.03 if u > 0 else 0.03
            pts.append(centre + out * reach * u + np.array([0, 0, width * v]))
        contours.append(np.array(pts))
    loft(m, contours)


def build_all():
    models = {
        "pawn": pawn(), "rook": rook(), "knight": knight(),
        "bishop": bishop(), "queen": queen(), "king": king(),
    }
    for name, mesh in models.items():
        check_closed(mesh)
    return models
