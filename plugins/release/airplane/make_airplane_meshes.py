#!/usr/bin/env python3
"""Writes AirplaneMeshes.cpp beside this script: the display meshes both airplane tools show.

Each piece is built around its own axis from rings, lathes or prisms, wound so that every triangle
faces outward, then stretched axis by axis onto the box it must fill. The right-hand pieces of the
body are mirrored to the left with their winding turned. Coordinates are written with six
significant digits.

Run: python3 make_airplane_meshes.py  (rewrites AirplaneMeshes.cpp)
"""

import math
import os


def fmt(value):
    text = "%.6g" % value
    return "0" if text in ("-0", "0") else text


def rounded(value):
    return float(fmt(value))


class Piece:
    def __init__(self):
        self.vertexes = []
        self.triangles = []

    def vertex(self, point):
        self.vertexes.append(tuple(float(c) for c in point))
        return len(self.vertexes) - 1

    def quad(self, a, b, c, d):
        self.triangles += [(a, b, c), (c, d, a)]

    def fan(self, corners):
        for i in range(1, len(corners) - 1):
            self.triangles.append((corners[0], corners[i], corners[i + 1]))

    def remove(self, triangles):
        for triangle in triangles:
            self.triangles.remove(triangle)

    def stretch_to(self, low, high):
        """Maps the piece's box onto the box from low to high, each axis on its own."""
        for axis in range(3):
            values = [v[axis] for v in self.vertexes]
            lo, hi = min(values), max(values)
            scale = (high[axis] - low[axis]) / (hi - lo)
            for i, v in enumerate(self.vertexes):
                moved = list(v)
                moved[axis] = low[axis] + (v[axis] - lo) * scale
                if abs(moved[axis]) < 1e-12:
                    moved[axis] = 0.0
                self.vertexes[i] = tuple(moved)
        return self

    def face_outward(self):
        """One winding for all triangles, then the one that encloses a positive volume."""
        orient_consistently(self.triangles)
        if signed_volume(self.vertexes, self.triangles) < 0:
            self.triangles = [(a, c, b) for a, b, c in self.triangles]
        return self

    def mirrored(self):
        other = Piece()
        other.vertexes = [(-x, y, z) for x, y, z in self.vertexes]
        other.triangles = [(a, c, b) for a, b, c in self.triangles]
        return other


def orient_consistently(triangles):
    by_edge = {}
    for index, (a, b, c) in enumerate(triangles):
        for edge in ((a, b), (b, c), (c, a)):
            by_edge.setdefault(frozenset(edge), []).append(index)
    done = [False] * len(triangles)
    for start in range(len(triangles)):
        if done[start]:
            continue
        done[start] = True
        queue = [start]
        while queue:
            index = queue.pop()
            a, b, c = triangles[index]
            for u, v in ((a, b), (b, c), (c, a)):
                for other in by_edge[frozenset((u, v))]:
                    if done[other]:
                        continue
                    p, q, r = triangles[other]
                    if (u, v) in ((p, q), (q, r), (r, p)):
                        triangles[other] = (p, r, q)
                    done[other] = True
                    queue.append(other)


def signed_volume(vertexes, triangles):
    used = sorted({i for t in triangles for i in t})
    centre = [sum(vertexes[i][k] for i in used) / len(used) for k in range(3)]
    total = 0.0
    for a, b, c in triangles:
        p, q, r = ([vertexes[i][k] - centre[k] for k in range(3)] for i in (a, b, c))
        total += (p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0]) +
                  p[2] * (q[0] * r[1] - q[1] * r[0]))
    return total / 6


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def scale(a, s):
    return tuple(x * s for x in a)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalized(a):
    length = math.sqrt(sum(x * x for x in a))
    return tuple(x / length for x in a)


def rings_between(piece, rings):
    """The side of a tube through rings of equal size, each ring's points added in turn."""
    indexes = [[piece.vertex(p) for p in ring] for ring in rings]
    for low, high in zip(indexes, indexes[1:]):
        n = len(low)
        for j in range(n):
            piece.quad(low[j], low[(j + 1) % n], high[(j + 1) % n], high[j])
    return indexes


def prism(base, extrusion):
    """The closed prism of the convex polygon base swept along extrusion."""
    piece = Piece()
    rings = rings_between(piece, [base, [add(p, extrusion) for p in base]])
    piece.fan(rings[0])
    piece.fan(rings[1])
    return piece.face_outward()


def lathe(profile, centre, segments=16):
    """A solid of revolution about an axis along x through centre: profile holds (x offset,
    radius) from one flat face to the other, both faces closed by polygons."""
    rings = []
    for dx, radius in profile:
        ring = []
        for k in range(segments):
            angle = 2 * math.pi * k / segments
            ring.append((centre[0] + dx, centre[1] + radius * math.cos(angle),
                         centre[2] + radius * math.sin(angle)))
        rings.append(ring)
    piece = Piece()
    indexes = rings_between(piece, rings)
    piece.fan(indexes[0])
    piece.fan(indexes[-1])
    return piece.face_outward()


def ring_around(point, direction, corners, radius, phase=0.0):
    """corners points on a circle of radius about point, square to direction."""
    d = normalized(direction)
    helper = (1.0, 0.0, 0.0) if abs(d[0]) < 0.9 else (0.0, 1.0, 0.0)
    u = normalized(cross(d, helper))
    v = cross(d, u)
    ring = []
    for k in range(corners):
        angle = phase + 2 * math.pi * k / corners
        ring.append(add(point, add(scale(u, radius * math.cos(angle)), scale(v, radius * math.sin(angle)))))
    return ring


def directions_along(path):
    result = []
    for i in range(len(path)):
        before = path[max(i - 1, 0)]
        after = path[min(i + 1, len(path) - 1)]
        result.append(tuple(b - a for a, b in zip(before, after)))
    return result


def tube(path, corners, radius, phase=0.0):
    piece = Piece()
    rings = [ring_around(p, d, corners, radius, phase) for p, d in zip(path, directions_along(path))]
    return piece, rings_between(piece, rings)


# ---- the body -------------------------------------------------------------------------------

def fuselage():
    """Octagonal rings from the nose to the tail, the top of the last rings drawn up into the fin,
    a point at the nose, a flat tail and an opening below where the wings pass."""
    zs = [-1.45, -1.2, -0.9, -0.5, 0.0, 0.5, 1.0, 1.5, 2.0, 2.4, 2.65, 2.85]
    half_widths = [0.14, 0.2, 0.235, 0.2393, 0.235, 0.22, 0.19, 0.15, 0.11, 0.07, 0.05, 0.03]
    half_heights = [0.14, 0.22, 0.3, 0.34, 0.35, 0.33, 0.3, 0.26, 0.22, 0.17, 0.12, 0.09]
    centres = [-0.14, -0.12, -0.1, -0.08, -0.06, -0.04, -0.02, 0.0, 0.02, 0.05, 0.08, 0.1]
    fin_tops = {9: 0.6, 10: 0.914024, 11: 0.85}
    rings = []
    for i, z in enumerate(zs):
        ring = []
        for k in range(8):
            angle = math.pi / 2 - k * math.pi / 4
            x = round(half_widths[i] * math.cos(angle), 12)
            y = centres[i] + half_heights[i] * math.sin(angle)
            if k == 0 and i in fin_tops:
                y = fin_tops[i]
            ring.append((x, y, z))
        rings.append(ring)
    piece = Piece()
    indexes = rings_between(piece, rings)
    nose = piece.vertex((0.0, -0.143762, -1.54655))
    for j in range(8):
        piece.triangles.append((nose, indexes[0][(j + 1) % 8], indexes[0][j]))
    piece.fan(indexes[-1])
    low, high = indexes[4], indexes[5]
    piece.remove([(low[3], low[4], high[4]), (high[4], high[3], low[3]),
                  (low[4], low[5], high[5]), (high[5], high[4], low[4])])
    piece.face_outward()
    return piece.stretch_to((-0.2393, -0.4321, -1.54655), (0.2393, 0.914024, 2.8498))


def airfoil(leading, trailing, base_y, thickness, shape):
    chord = trailing - leading
    return [(leading + chord * s, base_y + thickness * t) for s, t in shape]


WING_SHAPE = [(0, 0), (0.08, 0.55), (0.25, 0.85), (0.5, 0.75), (0.8, 0.35), (1, 0), (0.7, -0.2),
              (0.35, -0.3), (0.1, -0.2)]
TAIL_SHAPE = [(0, 0), (0.1, 0.6), (0.4, 0.8), (0.75, 0.4), (1, 0), (0.7, -0.3), (0.35, -0.4), (0.1, -0.3)]


def lofted_section(sections):
    piece = Piece()
    indexes = rings_between(piece, sections)
    return piece, indexes


def wing():
    root = [(0.3214, y, z) for z, y in airfoil(-0.558, 0.955, -0.2, 0.18, WING_SHAPE)]
    tip = [(3.227, y, z) for z, y in airfoil(-0.293963, 0.55, 0.24, 0.05, WING_SHAPE)]
    piece, indexes = lofted_section([root, tip])
    piece.fan(indexes[0])
    piece.fan(indexes[1])
    piece.face_outward()
    return piece.stretch_to((0.3214, -0.2525, -0.5581), (3.227, 0.2827, 0.9558))


def main_wheel():
    profile = [(-0.045, 0.05), (-0.045, 0.09), (-0.04, 0.12), (-0.02, 0.1291), (0.02, 0.1291), (0.04, 0.12),
               (0.045, 0.09), (0.045, 0.05)]
    return lathe(profile, (0.7934, -0.6408, -0.36)).stretch_to((0.7437, -0.76991, -0.4891),
                                                                 (0.8431, -0.5117, -0.2309))


def pointed_tube(path, corners, radius):
    piece, indexes = tube(path, corners, radius)
    first = piece.vertex(add(path[0], scale(normalized(directions_along(path)[0]), -radius)))
    last = piece.vertex(add(path[-1], scale(normalized(directions_along(path)[-1]), radius)))
    for j in range(corners):
        piece.triangles.append((first, indexes[0][(j + 1) % corners], indexes[0][j]))
        piece.triangles.append((last, indexes[-1][j], indexes[-1][(j + 1) % corners]))
    return piece.face_outward()


def main_gear_leg():
    path = [(0.855, -0.25, -0.02), (0.83, -0.42, -0.18), (0.79, -0.56, -0.34), (0.735, -0.69, -0.49)]
    return pointed_tube(path, 8, 0.02).stretch_to((0.7123, -0.7135, -0.5155), (0.8745, -0.2321, -0.0023))


def tail_wheel():
    profile = [(-0.0356, 0.03), (-0.0356, 0.065), (-0.02, 0.0924), (0, 0.0924), (0.02, 0.0924), (0.0356, 0.065),
               (0.0356, 0.03)]
    return lathe(profile, (0.0, -0.3423, 2.7929)).stretch_to((-0.0356, -0.4347, 2.7005),
                                                               (0.0356, -0.2499, 2.8853))


def tail_wheel_fork():
    """A square tube bent into a U over the tail wheel, its inner side open along the crown."""
    path = [(-0.045, -0.35, 2.80), (-0.045, -0.29, 2.78), (-0.045, -0.23, 2.75), (-0.045, -0.17, 2.71),
            (-0.03, -0.12, 2.67), (0.0, -0.11, 2.65), (0.03, -0.12, 2.67), (0.045, -0.17, 2.71),
            (0.045, -0.23, 2.75), (0.045, -0.29, 2.78), (0.045, -0.35, 2.80)]
    piece, indexes = tube(path, 4, 0.006, math.pi / 4)
    for segment in range(3, 7):
        low, high = indexes[segment], indexes[segment + 1]
        piece.remove([(low[0], low[1], high[1]), (high[1], high[0], low[0])])
    piece.face_outward()
    return piece.stretch_to((-0.0511, -0.3525, 2.5963), (0.0511, -0.1012, 2.8167))


def stabiliser():
    """A tapering tail plane open where it meets the fuselage."""
    root = [(0.0569, y, z) for z, y in airfoil(2.5214, 2.846, 0.27, 0.05, TAIL_SHAPE)]
    tip = [(0.97, y, z) for z, y in airfoil(2.66, 2.83, 0.28, 0.02, TAIL_SHAPE)]
    piece, indexes = lofted_section([root, tip])
    piece.fan(indexes[0])
    piece.fan(indexes[1])
    r = indexes[0]
    piece.remove([(r[0], r[1], r[2]), (r[0], r[2], r[3]), (r[0], r[3], r[4])])
    piece.face_outward()
    return piece.stretch_to((0.0569, 0.2513, 2.5214), (0.97, 0.3122, 2.846))


def end_plate():
    octagon = [(1.0253, 0.28 + 0.12 * math.cos(a), 2.73 + 0.09 * math.sin(a))
               for a in (math.pi / 8 + k * math.pi / 4 for k in range(8))]
    return prism(octagon, (0.0225, 0, 0)).stretch_to((1.0253, 0.1594, 2.6452), (1.0478, 0.3991, 2.82))


def stabiliser_strut():
    piece, _ = tube([(0.115, -0.035, 2.158), (0.611, 0.192, 2.64)], 6, 0.008)
    piece.face_outward()
    return piece.stretch_to((0.1089, -0.0403, 2.1522), (0.6172, 0.1972, 2.6453))


def mast():
    rings = [[(x, y, z + dz) for x, dz in ((-0.015, -0.05), (0.018, -0.05), (0.018, 0.05), (-0.015, 0.05))]
             for y, z in ((0.4538, 0.47), (0.65, 0.46), (0.8496, 0.45))]
    rings[2] = [(x * 0.6, y, z) for x, y, z in rings[2]]
    piece = Piece()
    indexes = rings_between(piece, rings)
    piece.fan(indexes[-1])
    piece.face_outward()
    return piece.stretch_to((-0.0177, 0.4538, 0.4013), (0.0203, 0.8496, 0.5284))


def plane_body():
    pieces = [fuselage()]
    for right in (wing(), main_wheel(), main_gear_leg()):
        pieces += [right, right.mirrored()]
    pieces += [tail_wheel(), tail_wheel_fork()]
    for right in (stabiliser(), end_plate(), stabiliser_strut()):
        pieces += [right, right.mirrored()]
    pieces.append(mast())
    vertexes, triangles = join(pieces)
    # Points the airframe does not use: a mesh may carry vertexes no triangle refers to.
    vertexes += [(0.0, -0.1, -1.0 + 0.25 * k) for k in range(8)]
    return vertexes, triangles


def join(pieces):
    vertexes, triangles = [], []
    for piece in pieces:
        offset = len(vertexes)
        vertexes += piece.vertexes
        triangles += [tuple(i + offset for i in t) for t in piece.triangles]
    return vertexes, triangles


# ---- the moving parts -----------------------------------------------------------------------

def propeller():
    """A hub open at its back, around the z axis in front of the origin, and three pitched
    blades: one up, one to the lower right, one to the lower left."""
    hub = Piece()
    rings = []
    for z, radius in ((-0.00153538, 0.14), (-0.08, 0.125), (-0.181194, 0.06)):
        rings.append([(radius * math.cos(a), radius * math.sin(a), z)
                      for a in (math.pi / 8 + k * math.pi / 4 for k in range(8))])
    indexes = rings_between(hub, rings)
    hub.fan(indexes[-1])
    hub.face_outward()
    pieces = [hub]
    for direction, length in ((90, 0.707426), (-30, 0.728266), (210, 0.691145)):
        a = math.radians(direction)
        out = (math.cos(a), math.sin(a), 0.0)
        side = (-math.sin(a), math.cos(a), 0.0)
        outline = [add(scale(out, 0.1), scale(side, -0.05)), add(scale(out, 0.1), scale(side, 0.05)),
                   add(scale(out, length), scale(side, 0.012))]
        front = [add(p, (0, 0, -0.096)) for p in outline]
        pitch = add(scale(side, 0.03), (0, 0, 0.079))
        pieces.append(prism(front, pitch))
    vertexes, triangles = join(pieces)
    mesh = Piece()
    mesh.vertexes, mesh.triangles = vertexes, triangles
    mesh.stretch_to((-0.598549, -0.381591, -0.181194), (0.630697, 0.707426, -0.00153538))
    return mesh.vertexes, mesh.triangles


def rudder():
    outline = [(-0.48539, 0.0452717), (0.48539, 0.0479152), (0.44, 0.25), (0.3, 0.37), (0.1, 0.390555),
               (-0.15, 0.385), (-0.35, 0.3), (-0.46, 0.18)]
    piece = prism([(-0.032254, y, z) for y, z in outline], (0.0645081, 0, 0))
    return piece.vertexes, piece.triangles


def elevator():
    right = prism([(0.143059, -0.0244014, -0.000215027), (0.143059, 0.0241988, -8.268e-05),
                   (0.143059, -0.0017359, 0.148267)], (0.825501, 0, 0))
    left = prism([(-0.965944, -0.0243, -0.000215459), (-0.965944, 0.0241991, -0.0001),
                  (-0.965944, -0.0017, 0.148267)], (0.825501, 0, 0))
    return join([right, left])


AILERON_RIGHT = (
    [(0.527783, 0.0224331, 0.337824), (0.611567, 0.0260767, 0.00829501), (0.61052, -0.0178794, 0.010289),
     (-0.693592, 0.0372245, 0.40193), (-0.584985, 0.0561281, 0.00462376), (-0.601887, -0.0279868, 0.00468432)],
    [(0, 1, 4), (4, 3, 0), (2, 0, 3), (3, 5, 2), (5, 3, 4), (1, 0, 2), (5, 4, 1), (1, 2, 5)])

AILERON_LEFT = (
    [(-0.528447, 0.0224334, 0.336785), (-0.611582, 0.026077, 0.00709128), (-0.610539, -0.0178792, 0.00908729),
     (0.6928, 0.0372248, 0.403295), (0.584975, 0.0561283, 0.0057756), (0.601877, -0.0279866, 0.00586945)],
    [(3, 4, 0), (1, 0, 4), (5, 3, 2), (0, 2, 3), (3, 5, 4), (0, 1, 2), (2, 1, 5), (4, 5, 1)])


# ---- output ---------------------------------------------------------------------------------

MESHES = [
    ("CMesh_PlaneBodyMesh", "planeBody", plane_body),
    ("CMesh_PropellerMesh", "propeller", propeller),
    ("CMesh_RudderMesh", "rudder", rudder),
    ("CMesh_ElevatorMesh", "elevator", elevator),
    ("CMesh_AileronRightMesh", "aileronRight", lambda: AILERON_RIGHT),
    ("CMesh_AileronLeftMesh", "aileronLeft", lambda: AILERON_LEFT),
]


def arrays(name, vertexes, triangles):
    lines = ["constexpr double %sVertexes[][3] = {" % name]
    lines += ["    {%s, %s, %s}," % tuple(fmt(c) for c in v) for v in vertexes]
    lines.append("};")
    lines.append("constexpr std::int32_t %sFaces[] = {" % name)
    lines += ["    %d, %d, %d," % t for t in triangles]
    lines.append("};")
    return lines


def main():
    out = [
        "// Written by make_airplane_meshes.py beside this file; change the script and run it again",
        "// rather than editing the numbers.",
        '#include "airplane/AirplaneMeshes.h"',
        "",
        "#include <cstddef>",
        "#include <cstdint>",
        "",
        "namespace kiv::mrl::addon {",
        "",
        "namespace {",
        "",
        "// One vertex and one triangle a line.",
        "// clang-format off",
    ]
    for _, name, build in MESHES:
        vertexes, triangles = build()
        vertexes = [tuple(rounded(c) for c in v) for v in vertexes]
        out += arrays(name, vertexes, triangles)
        out.append("")
    out += [
        "// clang-format on",
        "",
        "template <std::size_t vertexCount, std::size_t faceCount>",
        "void fill(util::CMesh& mesh, const double (&vertexes)[vertexCount][3],",
        "          const std::int32_t (&faces)[faceCount]) {",
        "    for (const auto& v : vertexes) {",
        "        mesh.vertexes.emplace_back(v[0], v[1], v[2]);",
        "    }",
        "    mesh.faces.assign(faces, faces + faceCount);",
        "    mesh.tFaces.assign(faceCount, 0);",
        "}",
        "",
        "} // namespace",
        "",
    ]
    for cls, name, _ in MESHES:
        out += ["%s::%s() {" % (cls, cls), "    fill(*this, %sVertexes, %sFaces);" % (name, name), "}", ""]
    out.append("} // namespace kiv::mrl::addon")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "AirplaneMeshes.cpp")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
