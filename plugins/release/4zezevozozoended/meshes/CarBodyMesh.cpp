#include "4zezevozozoended/CCarBodyNode.h"

#include "common/MeshBuilder.h"

#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Vector3 = util::Vector3<double>;

using kiv::util::pi;

// The body is lofted through 56 elliptic rings across z, 28 vertexes each, 14 per side and none on
// the mirror plane, and closed at both ends. The rings stand every 0.0186 along the body, a lip
// ring at each end, with one ring each at the roof's peak, at the lowest point and at the two
// axles.
constexpr int ringVertexes = 28;
constexpr int rings = 56;

// The extremes the body reaches, and the heights of its end rings that keep them its extremes once
// the body is tilted nose down by half a degree.
constexpr double front = -0.474895;
constexpr double rear = 0.525287;
constexpr double halfWidth = 0.231209;
constexpr double lowest = -0.0426872;
constexpr double highest = 0.265511;
constexpr double tiltCos = 0.9999619230641713;
constexpr double tiltSin = 0.008726535498373935;
// Top of the front lip, bottom of the rear lip.
constexpr double frontLipTop = (front * tiltCos + 0.475222) / tiltSin;
constexpr double rearLipBottom = (rear * tiltCos - 0.524461) / tiltSin;
// Where the lowest point and the roof's peak lie along the body.
constexpr double lowestAt = (-0.0394704 - lowest * tiltCos) / tiltSin;
constexpr double peakAt = (0.266682 - highest * tiltCos) / tiltSin;
constexpr double frontAxle = -1.05 / 3.522;
constexpr double rearAxle = 1.044 / 3.522;

double smoothStep(double from, double to, double value) {
    const double t = std::clamp((value - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double blend(double a, double b, double t) {
    return a * (1 - t) + b * t;
}

// The outline of the body along z.
double bottomAt(double z) {
    return lowest + 0.038 * smoothStep(0, 0.14, std::abs(z - lowestAt));
}

double topAt(double z) {
    const double bonnet = 0.105 + 0.05 * smoothStep(-0.45, -0.17, z);
    const double roof = highest - (z - peakAt) * (z - peakAt);
    const double deck = 0.19 + 0.01 * smoothStep(0.40, 0.50, z);
    if (z < -0.07) {
        return blend(bonnet, roof, smoothStep(-0.17, -0.07, z));
    }
    return blend(roof, deck, smoothStep(0.30, 0.40, z));
}

// Full width at the wheel arches, a little narrower between and at the ends.
double widthAt(double z) {
    const double arch = std::max(1 - smoothStep(0, 0.1, std::abs(z - frontAxle)),
                                 1 - smoothStep(0, 0.1, std::abs(z - rearAxle)));
    return halfWidth * (0.80 + 0.06 * smoothStep(front, -0.30, z) * smoothStep(rear, 0.36, z) + 0.14 * arch);
}

// How much the cabin draws in towards the roof.
double cabinAt(double z) {
    return 0.5 * smoothStep(-0.17, -0.07, z) * smoothStep(0.40, 0.30, z);
}

struct Ring {
    double z;
    double bottom;
    double top;
    double width;
    double cabin;
};

std::vector<Ring> bodyRings() {
    const double first = front + 0.008;
    const double last = 0.52;
    std::vector<double> positions = {front};
    for (int i = 0; i < rings - 2; ++i) {
        positions.push_back(first + i * (last - first) / (rings - 3));
    }
    positions.push_back(rear);
    for (const double pinned : {peakAt, lowestAt, frontAxle, rearAxle}) {
        const auto nearest =
            std::min_element(positions.begin() + 2, positions.end() - 2, [pinned](double a, double b) {
                return std::abs(a - pinned) < std::abs(b - pinned);
            });
        *nearest = pinned;
    }
    std::vector<Ring> outline;
    for (const double z : positions) {
        outline.push_back({z, bottomAt(z), topAt(z), widthAt(z), cabinAt(z)});
    }
    outline.front().top = frontLipTop;
    outline.front().bottom = 0;
    outline.front().width *= 0.85;
    outline.back().bottom = rearLipBottom;
    outline.back().width *= 0.9;
    return outline;
}

int wrapped(int k) {
    return (k % ringVertexes + ringVertexes) % ringVertexes;
}

// The vertex on the other side of the mirror plane.
int mirrored(int k) {
    return wrapped(13 - k);
}

// The quad starting at the other side's vertex whose next vertex mirrors k.
int mirroredQuad(int k) {
    return wrapped(12 - k);
}

double angleOf(int k) {
    return (k + 0.5) * 2 * pi / ringVertexes;
}

// Vertex k of a ring, counted from +x towards +y.
Vector3 ringVertex(const Ring& ring, int k) {
    const double angle = angleOf(k);
    const double middle = (ring.top + ring.bottom) / 2;
    const double y = middle + (ring.top - ring.bottom) / 2 * std::sin(angle) / std::sin(angleOf(6));
    const double height = (y - ring.bottom) / (ring.top - ring.bottom);
    const double upper = std::max(0.0, (height - 0.6) / 0.4);
    const double lower = std::max(0.0, (0.4 - height) / 0.4);
    const double drawnIn = (1 - ring.cabin * upper * upper) * (1 - 0.8 * lower * lower);
    return Vector3(ring.width * std::cos(angle) / std::cos(angleOf(0)) * drawnIn, y, ring.z);
}

// The quads left open, by ring gap and by the ring vertex they start at: seams one quad wide along
// the middle of the floor, and low and at the waist on each side. Being one quad wide, they leave
// every vertex a face.
std::set<std::pair<int, int>> openings() {
    std::set<std::pair<int, int>> open;
    for (int gap = 5; gap < 50; ++gap) {
        open.insert({gap, 20});
    }
    for (int gap = 5; gap < 49; ++gap) {
        for (const int k : {3, 25}) {
            open.insert({gap, k});
            open.insert({gap, mirroredQuad(k)});
        }
    }
    return open;
}

} // namespace

CCarBodyNode::CMesh_CarBodyMesh::CMesh_CarBodyMesh() {
    const std::vector<Ring> outline = bodyRings();
    MeshBuilder build(*this);
    std::vector<std::array<std::int32_t, ringVertexes>> vertex(outline.size());
    for (std::size_t j = 0; j < outline.size(); ++j) {
        for (int k = 0; k < ringVertexes; ++k) {
            vertex[j][k] = build.vertex(ringVertex(outline[j], k));
        }
    }
    const std::set<std::pair<int, int>> open = openings();
    for (int j = 0; j + 1 < rings; ++j) {
        for (int k = 0; k < ringVertexes; ++k) {
            if (open.count({j, k}) != 0) {
                continue;
            }
            const int next = (k + 1) % ringVertexes;
            const double angle = (angleOf(k) + angleOf(k + 1)) / 2;
            build.face({vertex[j][k], vertex[j][next], vertex[j + 1][next], vertex[j + 1][k]},
                       Vector3(std::cos(angle), std::sin(angle), 0));
        }
    }
    // The ends as ladders of rungs between mirrored vertexes.
    for (const int j : {0, rings - 1}) {
        const Vector3 out(0, 0, j == 0 ? -1 : 1);
        for (int rung = 0; rung < ringVertexes / 2 - 1; ++rung) {
            const int right = wrapped(6 - rung);
            const int nextRight = wrapped(5 - rung);
            build.face({vertex[j][right], vertex[j][mirrored(right)], vertex[j][mirrored(nextRight)],
                        vertex[j][nextRight]},
                       out);
        }
    }
    // Two vertexes no face uses, one on each side.
    build.vertex(Vector3(0.1, 0.05, 0));
    build.vertex(Vector3(-0.1, 0.05, 0));
}

} // namespace kiv::mrl::addon
