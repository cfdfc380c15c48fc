"""Mesh building blocks for the piece models: lathes, lofts through contours, prisms.

Every builder adds one closed part to a Mesh. Crisp edges are made by giving the faces on
either side their own vertices, so the game's smoothing (which only averages the faces that
share a vertex) never rounds them off. Parts are checked for outward winding as they are added.
"""

import math

import numpy as np


class Mesh:
    def __init__(self):
        self.verts = []   # list of (x, y, z)
        self.faces = []   # list of (a, b, c), 0-based, counter-clockwise seen from outside

    def add_vertex(self, p):
        self.verts.append((float(p[0]), float(p[1]), float(p[2])))
        return len(self.verts) - 1

    def part(self):
        return Part(self)

    def write_obj(self, path, comment):
        used = sorted({i for f in self.faces for i in f})
        remap = {old: new for new, old in enumerate(used)}
        lines = ["# " + c for c in comment]
        for old in used:
            x, y, z = self.verts[old]
            lines.append("v %.5f %.5f %.5f" % (x, y, z))
        for a, b, c in self.faces:
            lines.append("f %d %d %d" % (remap[a] + 1, remap[b] + 1, remap[c] + 1))
        with open(path, "w", newline="\n") as f:
            f.write("\n".join(lines) + "\n")


class Part:
    """Faces added through a Part are one closed surface; close() checks and fixes its winding."""

    def __init__(self, mesh):
        self.mesh = mesh
        self.first = len(mesh.faces)

    def tri(self, a, b, c):
        if a == b or b == c or a == c:
            return
        self.mesh.faces.append((a, b, c))

    def quad(self, a, b, c, d):
        self.tri(a, b, c)
        self.tri(a, c, d)

    def close(self):
        faces = self.mesh.faces[self.first:]
        v = np.array(self.mesh.verts)
        vol = 0.0
        for a, b, c in faces:
            vol += np.dot(v[a], np.cross(v[b], v[c]))
        if vol < 0:
            self.mesh.faces[self.first:] = [(a, c, b) for a, b, c in faces]
        for a, b, c in self.mesh.faces[self.first:]:
            area = np.linalg.norm(np.cross(v[b] - v[a], v[c] - v[a]))
            assert area > 1e-9, "degenerate triangle"
        return abs(vol) / 6.0


def ring(mesh, r, y, n):
    if r <= 1e-9:
        return [mesh.add_vertex((0.0, y, 0.0))] * n
    return [mesh.add_vertex((r * math.cos(2 * math.pi * j / n), y, r * math.sin(2 * math.pi * j / n)))
            for j in range(n)]


def lathe(mesh, profile, n):
    """A solid of revolution about +y with n segments round.

    profile: list of (r, y) from the bottom of the axis to its top; an entry (r, y, 'hard')
    ends one smoothing group and starts the next there, giving a crisp rim.
    """
    part = mesh.part()
    bands = []
    prev = None
    for p in profile:
        cur = ring(mesh, p[0], p[1], n)
        if prev is not None:
            bands.append((prev, cur))
        hard = len(p) > 2 and p[2] == "hard"
        prev = ring(mesh, p[0], p[1], n) if hard else cur
    for lo, hi in bands:
        for j in range(n):
            k = (j + 1) % n
            part.quad(lo[j], hi[j], hi[k], lo[k])
    part.close()


def loft(mesh, contours, start_apex=None, end_apex=None, smooth_ends=False):
    """Skin a sequence of closed contours (each an (M, 3) array, same M) into one closed part.

    Points equal to the matching point of the previous contour reuse its vertex, so a contour
    that differs from its neighbour only in places (a notch) adds faces only there. The ends
    are closed by fans to their centroid (or to the given apex): with crisp rims, or with
    smooth_ends sharing the contour's vertices, for ends that taper to a point.
    """
    part = mesh.part()
    idx = []
    prev_pts = None
    for c in contours:
        c = np.asarray(c, dtype=float)
        row = []
        for j, p in enumerate(c):
            if prev_pts is not None and np.allclose(p, prev_pts[j], atol=1e-9):
                row.append(idx[-1][j])
            else:
                row.append(mesh.add_vertex(p))
        idx.append(row)
        prev_pts = c
    m = len(idx[0])
    for lo, hi in zip(idx, idx[1:]):
        for j in range(m):
            k = (j + 1) % m
            part.quad(lo[j], hi[j], hi[k], lo[k])
    for row, pts, apex, flip in ((idx[0], contours[0], start_apex, True),
                                 (idx[-1], contours[-1], end_apex, False)):
        centre = np.mean(np.asarray(pts, dtype=float), axis=0) if apex is None else apex
        # A crisp cap gets its own vertices, so the game never smooths across its rim.
        cap = row if smooth_ends else [mesh.add_vertex(p) for p in np.asarray(pts, dtype=float)]
        ci = mesh.add_vertex(centre)
        for j in range(m):
            k = (j + 1) % m
            if flip:
                part.tri(ci, cap[j], cap[k])
            else:
                part.tri(ci, cap[k], cap[j])
    part.close()


def prism(mesh, outline, z0, z1):
    """A flat solid: a simple polygon in the x-y plane (counter-clockwise), extruded from z0 to z1.

    Every face has its own vertices, so all its edges are crisp. The caps are fans from the
    polygon's first vertex, which needs the outline to be star-shaped around that vertex.
    """
    part = mesh.part()
    pts = [np.array(p, dtype=float) for p in outline]
    n = len(pts)
    for z, front in ((z1, True), (z0, False)):
        ids = [mesh.add_vertex((p[0], p[1], z)) for p in pts]
        centre = np.mean(pts, axis=0)
        ci = mesh.add_vertex((centre[0], centre[1], z))
        for j in range(n):
            k = (j + 1) % n
            if front:
                part.tri(ci, ids[j], ids[k])
            else:
                part.tri(ci, ids[k], ids[j])
    for j in range(n):
        k = (j + 1) % n
        a = mesh.add_vertex((pts[j][0], pts[j][1], z0))
        b = mesh.add_vertex((pts[k][0], pts[k][1], z0))
        c = mesh.add_vertex((pts[k][0], pts[k][1], z1))
        d = mesh.add_vertex((pts[j][0], pts[j][1], z1))
        part.quad(a, b, c, d)
    part.close()


def annular_block(mesh, r_in, r_out, a0, a1, y0, y1, steps):
    """A block of an annulus between angles a0 and a1 (radians): a merlon of a turret."""
    part = mesh.part()

    def pt(r, a, y):
        return (r * math.cos(a), y, r * math.sin(a))

    angs = [a0 + (a1 - a0) * i / steps for i in range(steps + 1)]
    # Outer and inner curved faces: smooth within themselves.
    for r in (r_out, r_in):
        lo = [mesh.add_vertex(pt(r, a, y0)) for a in angs]
        hi = [mesh.add_vertex(pt(r, a, y1)) for a in angs]
        for i in range(steps):
            part.quad(lo[i], hi[i], hi[i + 1], lo[i + 1])
    # Top and bottom.
    for y in (y1, y0):
        o = [mesh.add_vertex(pt(r_out, a, y)) for a in angs]
        n = [mesh.add_vertex(pt(r_in, a, y)) for a in angs]
        for i in range(steps):
            part.quad(o[i], n[i], n[i + 1], o[i + 1])
    # The two cut ends.
    for a in (a0, a1):
        p = [mesh.add_vertex(pt(r_in, a, y0)), mesh.add_vertex(pt(r_out, a, y0)),
             mesh.add_vertex(pt(r_out, a, y1)), mesh.add_vertex(pt(r_in, a, y1))]
        part.quad(*p)
    # The faces above are wound either way; turn each to face away from the block's centre,
    # which works because a merlon spans a small angle.
    _orient_convexish(mesh, part, pt((r_in + r_out) / 2, (a0 + a1) / 2, (y0 + y1) / 2))
    part.close()


def _orient_convexish(mesh, part, centre):
    v = np.array(mesh.verts)
    c = np.array(centre)
    faces = mesh.faces[part.first:]
    fixed = []
    for a, b, cc in faces:
        n = np.cross(v[b] - v[a], v[cc] - v[a])
        mid = (v[a] + v[b] + v[cc]) / 3
        fixed.append((a, b, cc) if np.dot(n, mid - c) > 0 else (a, cc, b))
    mesh.faces[part.first:] = fixed


def check_closed(mesh):
    """Asserts that, with vertices welded by position, every edge is used once in each direction:
    the surfaces are closed and consistently wound."""
    key = {}
    weld = []
    for v in mesh.verts:
        k = tuple(round(c, 5) for c in v)
        weld.append(key.setdefault(k, len(key)))
    edges = {}
    for f in mesh.faces:
        w = [weld[i] for i in f]
        for a, b in ((w[0], w[1]), (w[1], w[2]), (w[2], w[0])):
            edges[(a, b)] = edges.get((a, b), 0) + 1
    bad = [e for e, n in edges.items() if n != 1 or edges.get((e[1], e[0]), 0) != 1]
    assert not bad, "open or inconsistently wound surface: %d bad edges" % len(bad)
