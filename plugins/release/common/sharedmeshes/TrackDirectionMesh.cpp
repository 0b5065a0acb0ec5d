#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "common/MeshBuilder.h"

#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

// The track-direction sign is generated from block outlines drawn in a flat letter frame: u runs
// along the line of writing, v from the foot of a letter (0) to its top (1). The line is laid on an
// arc about the x axis with the letters' tops outward, and each outline is made a thin solid, once on
// each side of the wheel.
namespace {

using Vector3 = kiv::util::Vector3<double>;
using kiv::mrl::addon::MeshBuilder;
using Point = std::array<double, 2>;
using Outline = std::vector<Point>;

// One solid of the sign: its outline, an optional hole (A, R; counter-clockwise), the outline and
// hole points the cap's cut runs between, its offset along the line and its half thickness at each outline
// point. The C's outer face has one point more inside, at the middle of its largest triangle, which makes up
// the sign's vertex count.
struct SignPiece {
    Outline outline;
    Outline hole;
    std::size_t cutFromOutline;
    std::size_t cutToHole;
    double offset;
    std::vector<double> halfThickness;
    bool splitOuterFace = false;
};

constexpr double letterHalfThickness = 0.008;
constexpr double arrowHeadHalfThickness = 0.011;
constexpr double sideDistance = 0.078;
constexpr double footRadius = 0.11;
constexpr double topRadius = 0.16;
// Where the line starts (+y side) and ends (-y side), in degrees from +z towards +y.
constexpr double lineStart = 75;
constexpr double lineEnd = -74;
constexpr double lineLength = 8.37;

// An arrow pointing along +u: a shaft with two points on each long edge so it follows the arc, and a
// head thicker than the letters.
SignPiece arrowAt(double offset) {
    const double h = letterHalfThickness;
    const double head = arrowHeadHalfThickness;
    return {{{0, 0.35},
             {1.0 / 3, 0.35},
             {2.0 / 3, 0.35},
             {1, 0.35},
             {1, 0},
             {1.6, 0.5},
             {1, 1},
             {1, 0.65},
             {2.0 / 3, 0.65},
             {1.0 / 3, 0.65},
             {0, 0.65}},
            {},
            0,
            0,
            offset,
            {h, h, h, h, head, head, head, h, h, h, h}};
}

SignPiece letter(Outline outline, double offset, Outline hole = {}, std::size_t cutFromOutline = 0,
                 std::size_t cutToHole = 0) {
    const std::vector<double> thickness(outline.size(), letterHalfThickness);
    return {std::move(outline), std::move(hole), cutFromOutline, cutToHole, offset, thickness};
}

SignPiece splitOuterFace(SignPiece piece) {
    piece.splitOuterFace = true;
    return piece;
}

// Arrow, T, R, A, C, K, arrow, 0.25 apart.
std::vector<SignPiece> signPieces() {
    return {arrowAt(0),
            letter({{0, 1},
                    {0.35, 1},
                    {0.7, 1},
                    {0.7, 0.78},
                    {0.46, 0.78},
                    {0.46, 0},
                    {0.24, 0},
                    {0.24, 0.78},
                    {0, 0.78}},
                   1.85),
            letter({{0, 0},
                    {0.22, 0},
                    {0.22, 0.4},
                    {0.45, 0},
                    {0.72, 0},
                    {0.48, 0.42},
                    {0.7, 0.5},
                    {0.7, 1},
                    {0.35, 1},
                    {0, 1}},
                   2.8, {{0.22, 0.58}, {0.48, 0.58}, {0.48, 0.82}, {0.22, 0.82}}, 7, 2),
            letter({{0, 0}, {0.22, 0}, {0.28, 0.3}, {0.52, 0.3}, {0.58, 0}, {0.8, 0}, {0.5, 1}, {0.3, 1}},
                   3.77, {{0.33, 0.48}, {0.47, 0.48}, {0.4, 0.75}}, 6, 2),
            splitOuterFace(letter({{0.7, 1},
                                   {0.35, 1},
                                   {0, 1},
                                   {0, 0},
                                   {0.35, 0},
                                   {0.7, 0},
                                   {0.7, 0.22},
                                   {0.46, 0.22},
                                   {0.22, 0.22},
                                   {0.22, 0.78},
                                   {0.46, 0.78},
                                   {0.7, 0.78}},
                                  4.82)),
            letter({{0, 0},
                    {0.22, 0},
                    {0.22, 0.4},
                    {0.5, 0},
                    {0.75, 0},
                    {0.4, 0.5},
                    {0.75, 1},
                    {0.5, 1},
                    {0.22, 0.6},
                    {0.22, 1},
                    {0, 1}},
                   5.77),
            arrowAt(6.77)};
}

double signedArea(const Outline& outline) {
    double area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % outline.size()];
        area += a[0] * b[1] - b[0] * a[1];
    }
    return area / 2;
}

double cross(const Point& a, const Point& b, const Point& c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

bool inTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise loop of point numbers; a loop cut open to a hole visits the two
// ends of the cut twice, and points at a corner's own position never block its ear.
std::vector<std::array<std::size_t, 3>> triangulate(const std::vector<Point>& points,
                                                    std::vector<std::size_t> loop) {
    std::vector<std::array<std::size_t, 3>> triangles;
    const auto same = [&](std::size_t a, std::size_t b) { return points[a] == points[b]; };
    while (loop.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < loop.size() && !clipped; ++i) {
            const std::size_t a = loop[(i + loop.size() - 1) % loop.size()];
            const std::size_t b = loop[i];
            const std::size_t c = loop[(i + 1) % loop.size()];
            if (cross(points[a], points[b], points[c]) <= 1e-12) {
                continue;
            }
            const bool blocked = std::any_of(loop.begin(), loop.end(), [&](std::size_t p) {
                return !same(p, a) && !same(p, b) && !same(p, c) &&
                       inTriangle(points[p], points[a], points[b], points[c]);
            });
            if (!blocked) {
                triangles.push_back({a, b, c});
                loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            break;
        }
    }
    triangles.push_back({loop[0], loop[1], loop[2]});
    return triangles;
}

// Where a point of the letter frame lies on the arc, on the plane at distance x from the wheel.
Vector3 onArc(const Point& p, double x) {
    const double degrees = lineStart + (lineEnd - lineStart) * p[0] / lineLength;
    const double angle = degrees * kiv::util::pi / 180;
    const double radius = footRadius + (topRadius - footRadius) * p[1];
    return {x, radius * std::sin(angle), radius * std::cos(angle)};
}

// A cap triangle given counter-clockwise in the letter frame, where that frame turns counter-clockwise
// seen from -x. Its winding is set here rather than by an outward direction, since a sliver bent onto
// the arc can tilt against any such direction.
void capTriangle(kiv::util::CMesh& mesh, std::array<std::int32_t, 3> corners, bool facingMinusX) {
    if (!facingMinusX) {
        std::swap(corners[1], corners[2]);
    }
    mesh.faces.insert(mesh.faces.end(), corners.begin(), corners.end());
    mesh.tFaces.insert(mesh.tFaces.end(), {0, 0, 0});
}

// A piece's outline points followed by its hole's, moved to its place on the line.
std::vector<Point> placedPoints(const SignPiece& piece) {
    std::vector<Point> points = piece.outline;
    points.insert(points.end(), piece.hole.begin(), piece.hole.end());
    for (Point& p : points) {
        p[0] += piece.offset;
    }
    return points;
}

// The cap's boundary as one loop: the outline from the cut's end, and the hole backwards, joined by
// the cut walked both ways.
std::vector<std::size_t> capLoop(const SignPiece& piece) {
    const std::size_t outline = piece.outline.size();
    const std::size_t hole = piece.hole.size();
    std::vector<std::size_t> loop;
    for (std::size_t i = 0; i < outline; ++i) {
        loop.push_back((piece.cutFromOutline + i) % outline);
    }
    if (hole > 0) {
        loop.push_back(piece.cutFromOutline);
        for (std::size_t i = 0; i <= hole; ++i) {
            loop.push_back(outline + (piece.cutToHole + hole - i) % hole);
        }
    }
    return loop;
}

using Corners = std::vector<std::array<std::int32_t, 2>>;

// Both caps; corners[i][0] lies on the -x face, corners[i][1] on the +x face.
void addCaps(kiv::util::CMesh& mesh, const SignPiece& piece, const std::vector<Point>& points,
             const Corners& corners, double side) {
    const std::vector<std::array<std::size_t, 3>> triangles = triangulate(points, capLoop(piece));
    const std::size_t outer = side < 0 ? 0 : 1;
    const bool outerFacesMinusX = side < 0;
    const auto cap = [&](const std::array<std::size_t, 3>& t,
                         std::size_t face) -> std::array<std::int32_t, 3> {
        return {corners[t[0]][face], corners[t[1]][face], corners[t[2]][face]};
    };
    for (const std::array<std::size_t, 3>& t : triangles) {
        capTriangle(mesh, cap(t, 1 - outer), !outerFacesMinusX);
    }
    auto largest = triangles.end();
    if (piece.splitOuterFace) {
        largest = std::max_element(triangles.begin(), triangles.end(), [&](const auto& a, const auto& b) {
            return cross(points[a[0]], points[a[1]], points[a[2]]) <
                   cross(points[b[0]], points[b[1]], points[b[2]]);
        });
        const std::array<std::size_t, 3>& t = *largest;
        const Point middle = {(points[t[0]][0] + points[t[1]][0] + points[t[2]][0]) / 3,
                              (points[t[0]][1] + points[t[1]][1] + points[t[2]][1]) / 3};
        const std::int32_t centre =
            MeshBuilder(mesh).vertex(onArc(middle, side + (side < 0 ? -1 : 1) * letterHalfThickness));
        for (std::size_t k = 0; k < 3; ++k) {
            capTriangle(mesh, {centre, corners[t[k]][outer], corners[t[(k + 1) % 3]][outer]},
                        outerFacesMinusX);
        }
    }
    for (auto t = triangles.begin(); t != triangles.end(); ++t) {
        if (t != largest) {
            capTriangle(mesh, cap(*t, outer), outerFacesMinusX);
        }
    }
}

// The walls round a loop of `count` points from `first`: outside of a counter-clockwise outline lies
// right of each edge, outside of a counter-clockwise hole left of it.
void addWalls(MeshBuilder& build, const std::vector<Point>& points, const Corners& corners, std::size_t first,
              std::size_t count, bool isHole, double side) {
    const double sign = isHole ? -1 : 1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t a = first + i;
        const std::size_t b = first + (i + 1) % count;
        const Point middle = {(points[a][0] + points[b][0]) / 2, (points[a][1] + points[b][1]) / 2};
        const Point outside = {middle[0] + sign * (points[b][1] - points[a][1]) * 1e-3,
                               middle[1] - sign * (points[b][0] - points[a][0]) * 1e-3};
        const Vector3 outward = onArc(outside, side) - onArc(middle, side);
        build.face({corners[a][0], corners[b][0], corners[b][1], corners[a][1]}, outward);
    }
}

// The piece as a solid centred on the plane at distance side: two caps and the walls between them.
void addPiece(kiv::util::CMesh& mesh, const SignPiece& piece, double side) {
    MeshBuilder build(mesh);
    const std::vector<Point> points = placedPoints(piece);
    std::vector<double> thickness = piece.halfThickness;
    thickness.resize(points.size(), letterHalfThickness);
    Corners corners;
    for (std::size_t i = 0; i < points.size(); ++i) {
        corners.push_back({build.vertex(onArc(points[i], side - thickness[i])),
                           build.vertex(onArc(points[i], side + thickness[i]))});
    }
    addCaps(mesh, piece, points, corners, side);
    addWalls(build, points, corners, 0, piece.outline.size(), false, side);
    addWalls(build, points, corners, piece.outline.size(), piece.hole.size(), true, side);
}

} // namespace

CMesh_TrackDirectionMesh::CMesh_TrackDirectionMesh() {
    std::vector<SignPiece> pieces = signPieces();
    for (SignPiece& piece : pieces) {
        if (signedArea(piece.outline) < 0) {
            std::reverse(piece.outline.begin(), piece.outline.end());
            std::reverse(piece.halfThickness.begin(), piece.halfThickness.end());
            piece.cutFromOutline = piece.outline.size() - 1 - piece.cutFromOutline;
        }
    }
    for (const double side : {-sideDistance, sideDistance}) {
        for (const SignPiece& piece : pieces) {
            addPiece(*this, piece, side);
        }
    }
}
