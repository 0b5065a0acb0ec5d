/*
 * Finds the first triangle a ray meets by walking the octree recursively from the node it is
 * called on. One Nearest record is passed down the whole walk: each accepted hit lowers its
 * parameter, which in turn limits which boxes are still entered and which triangles still count.
 * Parameters are multiples of the direction as given, which is not normalized here.
 */
#include "kiv/util/CMeshOctaTree.h"
#include "kiv/util/CMeshOctaTreeMargin.h"

#include "kiv/util/Intersects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace kiv::util {

namespace {

using Vector = Vector3<double>;
using Box = std::pair<Vector, Vector>;
using Tree = CMesh::OctaTree;

using octatreemargin::marginOf;

struct Ray {
    Vector origin;
    Vector direction;
    double margin;
};

// The nearest hit found so far.
struct Nearest {
    double parameter = std::numeric_limits<double>::infinity();
    Vector normal;
    bool found = false;
};

// Narrows [entry, exit] to where the ray lies between low and high on one axis.
bool narrowToSlab(double origin, double direction, double low, double high, double& entry, double& exit) {
    // Dividing by a zero direction is avoided here: the axis then only decides by the origin, and
    // entry and exit stay as they were.
    if (direction == 0) {
        return low <= origin && origin <= high;
    }
    const double first = (low - origin) / direction;
    const double second = (high - origin) / direction;
    // A negative direction meets high first, hence the min and max: origin 10, direction -2 and
    // the slab 2 to 4 give first 4 and second 3, so entry 3 and exit 4.
    entry = std::max(entry, std::min(first, second));
    exit = std::min(exit, std::max(first, second));
    return entry <= exit;
}

// Where the ray enters the grown box within [0, limit]; false when it does not meet it there.
bool enters(const Ray& ray, const Box& box, double limit, double& entry) {
    const double m = ray.margin;
    entry = 0;
    double exit = limit;
    return narrowToSlab(ray.origin.x, ray.direction.x, box.first.x - m, box.second.x + m, entry, exit) &&
           narrowToSlab(ray.origin.y, ray.direction.y, box.first.y - m, box.second.y + m, entry, exit) &&
           narrowToSlab(ray.origin.z, ray.direction.z, box.first.z - m, box.second.z + m, entry, exit);
}

void nearestInLeaf(const std::vector<Vector>& triangles, const Ray& ray, Nearest& nearest) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector& p0 = triangles[i];
        const Vector& p1 = triangles[i + 1];
        const Vector& p2 = triangles[i + 2];
        double t = 0;
        // The strict comparison keeps the triangle visited first when two are hit at the same
        // parameter.
        if (Intersects<double>::Triangle_Ray(p0, p1, p2, ray.origin, ray.direction, &t) && t >= 0 &&
            t < nearest.parameter) {
            nearest.parameter = t;
            nearest.normal = (p1 - p0).cross(p2 - p0).normalized();
            nearest.found = true;
        }
    }
}

// Visits the children nearest first and stops at the first one that starts beyond the nearest hit.
void nearestInNode(const Tree& node, const Ray& ray, Nearest& nearest) {
    if (node.children.empty()) {
        nearestInLeaf(node.triangles, ray, nearest);
        return;
    }
    std::array<octatreemargin::Entry<Tree>, 8> order;
    std::size_t count = 0;
    for (const Tree& child : node.children) {
        double entry = 0;
        // Uses the hit known on arrival as the limit; hits found in earlier siblings are accounted
        // for by the loop below.
        if (count < order.size() && enters(ray, child.bounds, nearest.parameter, entry)) {
            order[count++] = {entry, &child};
        }
    }
    octatreemargin::orderByEntry(order, count);
    for (std::size_t i = 0; i < count && order[i].first <= nearest.parameter; ++i) {
        nearestInNode(*order[i].second, ray, nearest);
    }
}

} // namespace

bool CMesh::OctaTree::intersectRayForward(const Vector3<double>& origin, const Vector3<double>& direction,
                                          double* parameter, Vector3<double>* normal) const {
    // The margin comes from this node's bounds and serves all its descendants, whose own smaller
    // bounds could give a smaller one.
    const Ray ray{origin, direction, marginOf(bounds)};
    Nearest nearest;
    double entry = 0;
    if (enters(ray, bounds, nearest.parameter, entry)) {
        nearestInNode(*this, ray, nearest);
    }
    // On a miss the output arguments are left untouched.
    if (!nearest.found) {
        return false;
    }
    if (parameter) {
        *parameter = nearest.parameter;
    }
    if (normal) {
        *normal = nearest.normal;
    }
    return true;
}

} // namespace kiv::util
