#include "common/bullet/RayReachFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

// Bullet accepts a hit past an edge up to a ten-thousandth of the triangle's height over that edge;
// the box allows ten times that.
constexpr double edgeGrowth = 1e-3;
// Far above the relative rounding of a few products of doubles (about 1e-15), far below any size
// that decides whether a rim ray reaches the ground.
constexpr double roundingShare = 1e-12;
// Beyond this growth a sliver's box would say nothing useful, and the bounds below assume less.
constexpr double largestGrowth = 0.25;

bool isFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

double largestComponent(const btVector3& v) {
    return std::max({std::fabs(v.x()), std::fabs(v.y()), std::fabs(v.z())});
}

// The triangle test compares products of the triangle's edges and the hit's offsets from its
// corners with a tolerance of the triangle's own size. For a sliver the rounding of those products
// outgrows the tolerance, and the growth that bounds them rises with size² over area.
class ReachBoxBuilder : public btInternalTriangleIndexCallback {
public:
    void internalProcessTriangleIndex(btVector3* triangle, int, int) override {
        const btVector3& v0 = triangle[0];
        const btVector3& v1 = triangle[1];
        const btVector3& v2 = triangle[2];
        const btVector3 normal = (v1 - v0).cross(v2 - v0);
        // The test finds no side of a plane without a normal.
        if (normal.x() == 0 && normal.y() == 0 && normal.z() == 0) {
            return;
        }
        const double size = std::max({(v1 - v0).length(), (v2 - v0).length(), (v2 - v1).length()});
        const double corners = std::max({v0.length(), v1.length(), v2.length()});
        const double growth = edgeGrowth + roundingShare * size * (2 * size + corners) / normal.length();
        if (!(growth <= largestGrowth) || !isFinite(v0) || !isFinite(v1) || !isFinite(v2)) {
            box.bounded = false;
            return;
        }
        // Growing a triangle about its centroid moves each corner along its two edges, away from the
        // other corners.
        for (const btVector3& grown :
             {v0 + ((v0 - v1) + (v0 - v2)) * growth, v1 + ((v1 - v0) + (v1 - v2)) * growth,
              v2 + ((v2 - v0) + (v2 - v1)) * growth}) {
            box.low.setMin(grown);
            box.high.setMax(grown);
        }
        box.magnitude = std::max(box.magnitude, corners + 2 * size);
    }

    RayReachFilter::ReachBox box;
};

// Whether the segment from a to b meets the box [low, high]; a slab test on the segment's parameter.
bool segmentMeetsBox(const btVector3& a, const btVector3& b, const btVector3& low, const btVector3& high) {
    double enter = 0;
    double leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const double start = a[axis];
        const double along = b[axis] - start;
        if (along == 0) {
            if (start < low[axis] || start > high[axis]) {
                return false;
            }
            continue;
        }
        double near = (low[axis] - start) / along;
        double far = (high[axis] - start) / along;
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

} // namespace

RayReachFilter::ReachBox RayReachFilter::reachBoxOf(const btStridingMeshInterface& mesh) {
    ReachBoxBuilder builder;
    const btVector3 everywhere(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    mesh.InternalProcessAllTriangles(&builder, -everywhere, everywhere);
    ReachBox& box = builder.box;
    // The grown corners carry the rounding of their own few operations.
    const btVector3 slack(1, 1, 1);
    box.low -= slack * (roundingShare * box.magnitude);
    box.high += slack * (roundingShare * box.magnitude);
    return box;
}

RayReachFilter::RayReachFilter(const btCollisionWorld& world) : world(&world) {
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionShape* shape = objects[i]->getCollisionShape();
        ReachBox box;
        if (shape && shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            box = reachBoxOf(*static_cast<const btBvhTriangleMeshShape*>(shape)->getMeshInterface());
        } else {
            box.bounded = false;
        }
        bodies.push_back({objects[i], box});
    }
}

bool RayReachFilter::mayHitWithin(const btVector3& origin, const btVector3& direction, double within,
                                  double length) const {
    if (!world || world->getNumCollisionObjects() != static_cast<int>(bodies.size())) {
        return true;
    }
    const double directionLength = direction.length();
    if (!isFinite(origin) || !std::isfinite(within) || !std::isfinite(length) || !(directionLength > 0) ||
        !std::isfinite(directionLength)) {
        return true;
    }
    const btVector3 end =
        origin + direction * (std::max(within, 0.0) * (1 + roundingShare) / directionLength);
    const btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Body& body = bodies[i];
        const btCollisionObject* object = objects[static_cast<int>(i)];
        if (object != body.object || !body.box.bounded) {
            return true;
        }
        // Where the cast's own rounding could put a hit: its start, its length and the mesh's size.
        const btTransform toBody = object->getWorldTransform().inverse();
        const btVector3 start = toBody * origin;
        const double reach = largestComponent(origin) + largestComponent(start) + std::fabs(length) +
                             std::fabs(within) + body.box.magnitude;
        const btVector3 slack = btVector3(1, 1, 1) * (roundingShare * reach);
        if (segmentMeetsBox(start, toBody * end, body.box.low - slack, body.box.high + slack)) {
            return true;
        }
    }
    return false;
}

} // namespace kiv::mrl::addon
