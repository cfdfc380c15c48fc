"""The Staunton knight: a horse's head and neck on the common foot.

The horse is built from closed parts that overlap, as a carver's pieces are glued: the neck
lofted through level slices, the head lofted through slices across its own slanting axis (so
the jaw can overhang the throat, which level slices cannot show), the ears, the eyes set in
their hollows, and the mane in carved locks down the back of the neck. The head looks toward
+z; the game turns White's knights by -90 degrees and Black's by +90, so that each side's
knights look to that side's left, across the board, and both players see their profiles.

Sizes are in the pawn's units (the pawn is 1.0 tall). The model must not reach further from
its axis than 0.378, the knight's reach before this head, so that picking and the layout of
the window, which allow for that reach, stay as they are.
"""

import math

import numpy as np

from geometry import Mesh, lathe, loft

REACH = 0.378   # the furthest any point may lie from the axis across the board, either way
ANGLE = math.radians(46)   # the head's axis, below the horizontal
POLL = np.array([-0.06, 1.048])   # (forward, up): where the head's axis starts, behind the ears
LENGTH = 0.63   # along the axis, from the poll to the tip of the muzzle

# The head's axis and the two directions across it in the (forward, up) plane: toward the face
# (up and forward: forehead, nose) and toward the jaw (down and back: jowls, chin).
AXIS = np.array([math.cos(ANGLE), -math.sin(ANGLE)])
FACE = np.array([math.sin(ANGLE), math.cos(ANGLE)])


def smoothstep(a, b, t):
    t = min(1.0, max(0.0, (t - a) / (b - a)))
    return t * t * (3 - 2 * t)


def signed_pow(c, e):
    return math.copysign(abs(c) ** e, c)


def point(forward, up, side):
    """A model point: forward is +z, side is x."""
    return (side, up, forward)


# The neck's level slices: height, front (chest, throat), back (the line the mane sits on),
# half-width. The neck leans forward as it rises, and its top lies within the head.
NECK = [
    (0.140, 0.240, -0.250, 0.205),
    (0.220, 0.275, -0.262, 0.186),
    (0.310, 0.272, -0.262, 0.162),
    (0.400, 0.230, -0.250, 0.140),
    (0.480, 0.150, -0.232, 0.122),
    (0.560, 0.075, -0.210, 0.110),
    (0.650, 0.035, -0.185, 0.102),
    (0.760, 0.020, -0.150, 0.096),
    (0.880, 0.010, -0.110, 0.090),
    (0.990, 0.000, -0.075, 0.072),
]


def neck(m, shift):
    """The neck through its level slices: round at the chest, narrowing to the crest behind."""
    contours = []
    n = 18
    for y, front, back, w in NECK:
        centre, half = 0.5 * (front + back), 0.5 * (front - back)
        pts = []
        for j in range(n):
            th = 2 * math.pi * j / n
            f = centre + half * signed_pow(math.cos(th), 0.75)
            t = (front - f) / (front - back)   # 0 at the chest, 1 at the crest
            width = w * (1.0 - 0.55 * smoothstep(0.55, 1.0, t))
            pts.append(point(f + shift, y, width * signed_pow(math.sin(th), 0.7)))
        contours.append(np.array(pts))
    loft(m, contours, end_apex=np.array(point(-0.025 + shift, 1.0, 0.0)))


# The head's slices across its axis, at a fraction of its length: how far the face reaches
# from the axis (forehead, then the flat of the nose), how far the jaw side reaches (the round
# jowls, then the chin), and the half-width (the cheeks, then the muzzle).
HEAD = [
    (0.03, 0.049, 0.059, 0.058),
    (0.09, 0.086, 0.140, 0.102),
    (0.18, 0.099, 0.205, 0.119),
    (0.29, 0.099, 0.221, 0.123),
    (0.40, 0.095, 0.189, 0.112),
    (0.51, 0.091, 0.140, 0.095),
    (0.63, 0.089, 0.108, 0.089),
    (0.74, 0.089, 0.076, 0.089),
    (0.84, 0.091, 0.043, 0.093),
    (0.93, 0.084, 0.035, 0.091),
    (0.985, 0.054, 0.024, 0.064),
]
HEAD_POINTS = 20
# The eyes: where on the head (fraction of length, and the angle round the slice from the
# face toward the side), and the depth of their hollows.
EYE_AT, EYE_ANGLE, EYE_DEPTH = 0.20, math.radians(62), 0.026
# The nostrils: dents either side of the nose, near the tip.
NOSTRIL_AT, NOSTRIL_ANGLE, NOSTRIL_DEPTH = 0.93, math.radians(40), 0.016
# The lower jaw, apart from the upper lip in front so that the mouth stands open: slices at a
# fraction of the head's length, the jaw's middle (from the axis toward the face, so negative),
# its half-height and half-width.
JAW = [
    (0.56, -0.060, 0.040, 0.070),
    (0.68, -0.068, 0.040, 0.070),
    (0.79, -0.080, 0.036, 0.066),
    (0.88, -0.092, 0.030, 0.058),
    (0.93, -0.098, 0.022, 0.046),
]


def head_point(u, along_face, side, shift):
    fy = POLL + u * LENGTH * AXIS + along_face * FACE
    return point(fy[0] + shift, fy[1], side)


def hollow(u, ang, at, angle, depth, length, spread):
    """How far a rounded dent centred at (at, angle) pushes the surface in at (u, ang); ang is
    the angle from the face toward either side, so the dent is on both."""
    return depth * math.exp(-((u - at) / length) ** 2 - ((ang - angle) / spread) ** 2)


def head_surface(face, jaw, w, th):
    """The undented slice at angle th (0 toward the face, pi toward the jaw): the distance
    toward the face and the distance sideways."""
    c, s = math.cos(th), math.sin(th)
    reach = face if c >= 0 else jaw
    width = w * (1.0 - 0.25 * max(c, 0.0))   # the flat of the face is narrower than the cheeks
    return reach * signed_pow(c, 0.8), width * signed_pow(s, 0.75)


def head(m, shift):
    """The head along its slanting axis, with the eyes' hollows and the nostrils pressed into
    its slices, and the lower jaw as a part of its own below the muzzle."""
    contours = []
    for u, face, jaw, w in HEAD:
        pts = []
        for j in range(HEAD_POINTS):
            th = 2 * math.pi * j / HEAD_POINTS
            a, b = head_surface(face, jaw, w, th)
            ang = min(th, 2 * math.pi - th)
            dent = hollow(u, ang, EYE_AT, EYE_ANGLE, EYE_DEPTH, 0.06, 0.30)
            dent += hollow(u, ang, NOSTRIL_AT, NOSTRIL_ANGLE, NOSTRIL_DEPTH, 0.04, 0.35)
            scale = max(0.0, 1.0 - dent / max(1e-6, math.hypot(a, b)))
            pts.append(head_point(u, a * scale, b * scale, shift))
        contours.append(np.array(pts))
    start = head_point(0.0, 0.0, 0.0, shift)
    end = head_point(1.0, 0.01, 0.0, shift)
    loft(m, contours, start_apex=np.array(start), end_apex=np.array(end), smooth_ends=True)

    # The lower jaw and chin, its back end within the head.
    contours = []
    for u, middle, half, w in JAW:
        pts = []
        for j in range(12):
            th = 2 * math.pi * j / 12
            pts.append(head_point(u, middle + half * signed_pow(math.cos(th), 0.8),
                                  w * signed_pow(math.sin(th), 0.8), shift))
        contours.append(np.array(pts))
    loft(m, contours, end_apex=np.array(head_point(0.955, -0.098, 0.0, shift)), smooth_ends=True)


def eyes(m, shift):
    """A round eye in each hollow, standing a little out of it under the brow."""
    row = [float(np.interp(EYE_AT, [r[0] for r in HEAD], [r[k] for r in HEAD])) for k in (1, 2, 3)]
    a, b = head_surface(*row, EYE_ANGLE)
    for side in (-1, 1):
        eye = Mesh()
        r = 0.026
        prof = [(0.0, -r)] + [(r * math.cos(t), r * math.sin(t))
                              for t in (-math.pi / 4, 0.0, math.pi / 4)] + [(0.0, r)]
        lathe(eye, prof, 8)
        first = len(m.verts)
        for x, y, z in eye.verts:
            # The lathe's axis becomes the sideways direction, flattened into a lens whose
            # front stands just out of the hollow.
            m.add_vertex(head_point(EYE_AT + x / LENGTH, a - 0.012 + z, side * (b - 0.016 + 0.5 * y), shift))
        part = m.part()
        for f in eye.faces:
            part.tri(*(first + i for i in f))
        part.close()


def ears(m, shift):
    """Pointed ears rising from the top of the head behind the forehead, leaning back and out."""
    for side in (-1, 1):
        base_fy = POLL + 0.08 * LENGTH * AXIS + 0.055 * FACE
        lean = np.array([-0.38, 1.0]) / math.hypot(0.38, 1.0)
        rings = []
        for t, r, out in ((0.0, 0.034, 0.040), (0.35, 0.032, 0.050), (0.7, 0.020, 0.060)):
            c = base_fy + t * 0.17 * lean
            pts = []
            for j in range(7):
                th = 2 * math.pi * j / 7
                # Flattened front to back, as an ear is.
                pts.append(point(c[0] + shift + 0.55 * r * math.cos(th), c[1], side * out + r * math.sin(th)))
            rings.append(np.array(pts))
        bottom = base_fy - 0.03 * lean
        tip = base_fy + 0.175 * lean
        loft(m, rings, start_apex=np.array(point(bottom[0] + shift, bottom[1], side * 0.035)),
             end_apex=np.array(point(tip[0] + shift, tip[1], side * 0.066)), smooth_ends=True)


def mane(m, shift):
    """The mane: locks carved down the back of the neck from between the ears, tall and low
    in turn, so that it is a serrated crest from the side and one ridge from behind."""
    ys = [s[0] for s in NECK]
    backs = [s[2] for s in NECK]
    stations = np.linspace(0.34, 1.02, 15)
    contours = []
    for k, y in enumerate(stations):
        x = float(np.interp(y, ys, backs))
        dx = float(np.interp(y + 0.01, ys, backs) - np.interp(y - 0.01, ys, backs)) / 0.02
        out = np.array([-1.0, dx])    # away from the neck, backward, in (forward, up)
        out /= np.linalg.norm(out)
        tall = 0.05 if k % 2 == 0 else 0.02
        if k in (0, len(stations) - 1):
            tall = 0.01
        width = 0.036 - 0.012 * (y - 0.34) / 0.7
        centre = np.array([x, y]) - out * 0.035
        pts = []
        for j in range(6):
            th = 2 * math.pi * j / 6
            u, v = math.cos(th), math.sin(th)
            reach = (tall + 0.035) if u > 0 else 0.035
            p = centre + out * reach * u
            pts.append(point(p[0] + shift, p[1], width * v))
        contours.append(np.array(pts))
    loft(m, contours)


def horse(shift):
    m = Mesh()
    neck(m, shift)
    head(m, shift)
    ears(m, shift)
    eyes(m, shift)
    mane(m, shift)
    return m


def knight(base_profile):
    """The whole knight: the common foot and the horse, set so that the model's bounding box is
    centred on the foot (the game centres models by their boxes)."""
    probe = np.array(horse(0.0).verts)
    front, back = probe[:, 2].max(), probe[:, 2].min()
    shift = -0.5 * (front + back)
    assert front + shift <= REACH + 1e-9 and abs(probe[:, 0]).max() <= REACH, "the knight reaches too far"
    m = Mesh()
    lathe(m, base_profile, 24)
    h = horse(shift)
    first = len(m.verts)
    m.verts += h.verts
    m.faces += [(a + first, b + first, c + first) for a, b, c in h.faces]
    return m
