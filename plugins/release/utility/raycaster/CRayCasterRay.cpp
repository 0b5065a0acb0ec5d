// The ray test that places the ray caster's hit marker.
#include "utility/raycaster/CRayCasterObject.h"

#include "common/SnapshotWrites.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Mesh.h"

#include "kiv/util/Quat.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Object = CRayCasterObject;
using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// How far a ray that meets nothing and has no limit places the marker.
constexpr double missDistance = 100000000.0;

// A normal goes to world space by the inverse transpose of the surface's matrix, so an uneven
// scale leans it the way the surface really leans.
Vector3 normalToWorld(const Matrix& groundInverse, const Vector3& localNormal) {
    return Vector3(groundInverse.getAxis(0).dot(localNormal), groundInverse.getAxis(1).dot(localNormal),
                   groundInverse.getAxis(2).dot(localNormal));
}

} // namespace

int Object::CRayHitNode::updateSceneTransform(double t) {
    Matrix origin = owner->host->getWorldTransform(owner->cRayOriginNode.node, t);
    origin.setUnitScale();
    const Vector3 start = origin.getTranslation();
    const Vector3 direction = -origin.getAxis(2).normalized();
    const Hit hit = castRay(t, start, direction);
    Matrix placed = origin;
    placed.setTranslation(Vector3());
    if (owner->bAlingRayHitNodeToNormal && hit.found) {
        placed = turnedToNormal(placed) * placed;
    }
    placed.setTranslation(hit.point);
    placed.setScale(vScale);
    mTransform = placed;
    return writeWorldTransform(host(), node, t, placed) ? 0 : 1;
}

Object::CRayHitNode::Hit Object::CRayHitNode::castRay(double t, const Vector3& origin,
                                                      const Vector3& direction) {
    CNode* marker = owner->cHitSurfaceChildNode.node;
    CNode* surface = marker ? marker->acquireParent() : nullptr;
    if (!surface) {
        double distance = direction.y == 0 ? 0 : -origin.y / direction.y;
        if (dMaxRayDistance != 0) {
            distance = std::min(dMaxRayDistance, distance);
        }
        vNormal = Vector3(0, 1, 0);
        return {origin + distance * direction, true};
    }
    const Hit hit = castOntoMesh(t, surface, origin, direction);
    host().release(surface);
    return hit;
}

// The ray meets the surface where it stood when the surface was last captured.
Object::CRayHitNode::Hit Object::CRayHitNode::castOntoMesh(double t, CNode* surface, const Vector3& origin,
                                                           const Vector3& direction) {
    CSnapshot_Mesh* mesh = host().acquireMesh(surface, t);
    if (!mesh) {
        return {Vector3(), true};
    }
    const CHitSurfaceChildNode& marker = owner->cHitSurfaceChildNode;
    const Vector3 localOrigin = marker.mGroundInverse * origin;
    const Vector3 localDirection = marker.mGroundInverse.vectorMult(direction, 0);
    double distance = -1.0;
    Vector3 localNormal;
    const bool found = mesh->intersectRay(localOrigin, localDirection, &distance, &localNormal) != 0;
    host().release(mesh);
    if (!found) {
        const double reach = dMaxRayDistance != 0 ? dMaxRayDistance : missDistance;
        return {origin + reach * direction, false};
    }
    if (dMaxRayDistance != 0 && distance > dMaxRayDistance) {
        distance = dMaxRayDistance;
    }
    vNormal = normalToWorld(marker.mGroundInverse, localNormal);
    return {marker.mGround * (localOrigin + distance * localDirection), true};
}

// The angle is read from the cross product's length alone, so a normal more than a quarter turn
// from the z axis turns by the supplement; rounding can put that length past 1.
Matrix Object::CRayHitNode::turnedToNormal(const Matrix& orientation) const {
    const Vector3 cross = orientation.getAxis(2).normalized().cross(vNormal.normalized());
    const double sine = cross.getLength();
    const double angle = std::asin(std::min(1.0, sine));
    const Vector3 about = sine == 0 ? Vector3(0, 1, 0) : cross / sine;
    const double half = std::sin(angle / 2);
    return util::Quat<double>(about.x * half, about.y * half, about.z * half, std::cos(angle / 2))
        .getTransform();
}

} // namespace kiv::mrl::addon
