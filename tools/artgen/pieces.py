"""The six Staunton-style piece models.

Units: the pawn is 1.0 tall, which is the one square the game scales it to; the other pieces
keep their heights relative to it (rook 1.1, knight 1.2, bishop 1.4, queen 1.7, king 1.9).
Every piece stands on y = 0 with +y up. The bishop's cut faces -x and the knight's head +z
(tools/artgen/knight.py); the game turns both by 90 degrees, so that the bishops' cuts face
the opponent and the knights look to their own side's left.
"""

import math

import numpy as np

import knight as knight_model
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
    # A cross pattee: arms flaring out to their ends, facing the players, and a second one
    # across it, so that the cross shows as a cross from every side the board is turned to
    # (a flat one seen edge-on is a post) and from above as a plus.
    w0, w1, arm, cy, top = 0.028, 0.058, 0.118, 1.755, 1.90
    outline = [
        (w0, 1.585), (w1 * 0.8, cy - w0 - 0.05), (w0, cy - w0), (arm, cy - w1), (arm, cy + w1),
        (w0, cy + w0), (w1, top), (-w1, top), (-w0, cy + w0), (-arm, cy + w1), (-arm, cy - w1),
        (-w0, cy - w0), (-w1 * 0.8, cy - w0 - 0.05), (-w0, 1.585),
    ]
    prism(m, outline, -0.034, 0.034)
    across = Mesh()
    prism(across, outline, -0.034, 0.034)
    first = len(m.verts)
    for x, y, z in across.verts:
        m.add_vertex((z, y, -x))   # a quarter turn about the upright axis keeps the winding
    m.faces += [(a + first, b + first, c + first) for a, b, c in across.faces]
    return m


def knight():
    return knight_model.knight(base(0.34, 0.135) + [(0.235, 0.15), (0.218, 0.165, H), (0.0, 0.165)])


def build_all():
    models = {
        "pawn": pawn(), "rook": rook(), "knight": knight(),
        "bishop": bishop(), "queen": queen(), "king": king(),
    }
    for name, mesh in models.items():
        check_closed(mesh)
    return models
