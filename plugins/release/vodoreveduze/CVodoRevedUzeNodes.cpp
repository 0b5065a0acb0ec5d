/*
 * Creates the tool's scene objects and, frame by frame, moves the focal marker and adjusts the
 * camera's lens to it. The camera has to be created first, because the helpers take its node as
 * their parent. Within a frame the marker has to be updated before the camera, since the focus
 * distance is measured to the transform the marker has just stored. The field of view is
 * independent of the marker and comes from the filtered zoom input.
 */
#include "vodoreveduze/CVodoRevedUzeObject.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Lens.h"

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// The helpers hang this far below the camera; the marker starts this far ahead of it along its -z
// axis, on the first target.
constexpr double helperDrop = 2;
constexpr double markerDistance = 10;

constexpr float targetRed = 0.7F;
constexpr float targetGreen = 0.3F;
constexpr float targetBlue = 0.3F;
constexpr float markerRed = 200.0F / 255;
constexpr float markerGreen = 210.0F / 255;
constexpr float markerBlue = 150.0F / 255;

// A helper under the camera at that distance ahead, dressed in the colour.
CNode* createHelper(CVodoRevedUzeObject& owner, const std::string& name, const util::CMesh& mesh,
                    double distance, const float (&colour)[3]) {
    CInterface& host = *owner.host;
    CNode* node = host.createHelper(name, owner.cCameraNode.node, mesh, nullptr);
    Matrix placement;
    placement.setTranslation(Vector3(0, -helperDrop, -distance));
    host.setTransform(node, host.getTime(), placement);
    dressHelper(host, node, colour[0], colour[1], colour[2]);
    return node;
}

} // namespace

int CVodoRevedUzeObject::CTargetNode::createNode() {
    node = createHelper(*owner, name, mesh(), distance, {targetRed, targetGreen, targetBlue});
    keepOutOfAnimation(node);
    return 1;
}

int CVodoRevedUzeObject::CTargetNode::updateSceneTransform(double) {
    return 0;
}

int CVodoRevedUzeObject::CCurrentFocalPoint::createNode() {
    node = createHelper(*owner, name, CMesh_ActuatorMesh(), markerDistance,
                        {markerRed, markerGreen, markerBlue});
    return 1;
}

// The camera's transform supplies orientation and scale; only the translation is replaced, by a
// blend of the targets' world positions. With the targets 10 and 5 ahead and s = 0.25, the marker
// lies 0.75 * 10 + 0.25 * 5 = 8.75 ahead. s is not clamped, so s = 1.2 would put it 4 ahead, past
// the second target.
int CVodoRevedUzeObject::CCurrentFocalPoint::updateSceneTransform(double t) {
    const double s = owner->cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION].fFilteredInpValue;
    CInterface& host = *owner->host;
    transform = host.getWorldTransform(owner->cCameraNode.node, t);
    const Vector3 second = host.getWorldTransform(owner->cTarget_2_Node.node, t).getTranslation();
    const Vector3 first = host.getWorldTransform(owner->cTarget_1_Node.node, t).getTranslation();
    transform.setTranslation(first * (1 - s) + second * s);
    // The transform is already stored in the member here, so the camera can still focus on the
    // computed point when there is no snapshot to write.
    CSnapshot* marker = host.acquire(node, t);
    if (!marker) {
        return 1;
    }
    marker->setWorldTransform(transform);
    host.release(marker);
    return 0;
}

int CVodoRevedUzeObject::CCameraNode::createNode() {
    CInterface& host = *owner->host;
    const double now = host.getTime();
    node = host.createCamera(name, nullptr, nullptr);
    host.setTransform(node, now, Matrix());
    if (CSnapshot_Lens* lens = host.acquireLens(node, now)) {
        lens->setTargetDistance(dTargetDistance);
        lens->setFov(dCurrentFOV);
        host.release(lens);
    }
    return 1;
}

int CVodoRevedUzeObject::CCameraNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    dTargetDistance = targetDistanceFrom(host.getWorldTransform(node, t));
    // With e = 5, a filtered zoom of 2 gives 2^5 = 32 degrees. The result is not limited here:
    // fnClampZoom has acted earlier in the frame, on the integrated value before filtering.
    dCurrentFOV = owner->cVodoRevedUze.fnZoomFieldOfView(dIntegrationSpeedExponent, minFOV, maxFOV);
    if (CSnapshot_Lens* lens = host.acquireLens(node, t)) {
        lens->setTargetDistance(dTargetDistance);
        host.release(lens);
    }
    if (CSnapshot_Lens* lens = host.acquireLens(node, t)) {
        lens->setFov(dCurrentFOV);
        host.release(lens);
    }
    return 0;
}

// Behind the camera, on the planar surface, the focus cannot lie: it is 0 there.
double CVodoRevedUzeObject::CCameraNode::targetDistanceFrom(const Matrix& camera) const {
    const Vector3 toMarker = owner->cCurrentFocalPoint.transform.getTranslation() - camera.getTranslation();
    if (bUseSphericalFocus) {
        return toMarker.getLength();
    }
    // The view runs along the negative z axis, and normalizing it keeps a scaled camera from
    // scaling the distance. For an unrotated camera and a marker offset of (3, 0, -4), the plane
    // gives 4 where the sphere gives 5.
    const double ahead = toMarker.dot(-camera.getAxis(2).normalized());
    return ahead < 0 ? 0 : ahead;
}

} // namespace kiv::mrl::addon
