/*
 * Creates the helicopter's scene nodes and writes their transforms for each frame from the flight
 * model. The body is the root, and both rotors and both cameras are its children, so it has to be
 * created first. The body takes its pose from the owner, the rotors turn on from their own
 * previous keys, and the follow camera chases a target through two filter stages that keep their
 * state between frames. The createNode methods return 1, whereas updateSceneTransform returns 0 on
 * success and 1 on failure.
 */
#include "helicopter/CHeliCamObject.h"

#include "common/HelperDressing.h"
#include "common/RigMath.h"
#include "common/SnapshotWrites.h"
#include "common/SpinKeys.h"

#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Helper.h"
#include "sdk/CSnapshot_Lens.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/MathConstants.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;
using util::CFilter;

constexpr float bodyColour[3] = {200.0F / 255, 210.0F / 255, 150.0F / 255};
// Each channel is 0.7 of the body's, for example 140 against 200.
constexpr float rotorColour[3] = {140.0F / 255, 147.0F / 255, 105.0F / 255};

// Returns false, with nothing written, when the host gives no snapshot. An acquired one is
// released before returning.
bool writeLocal(CInterface& host, CNode* node, double t, const Matrix& local) {
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return false;
    }
    snapshot->setTransform(local);
    host.release(snapshot);
    return true;
}

} // namespace

int CHeliCamObject::CHelperNode::createHelper(CNode* parent, const util::CMesh& mesh, const Vector3& offset,
                                              const float (&colour)[3]) {
    CInterface& host = *owner->host;
    // The node must be stored before the calls below, as setWireframeMode reads it from the field.
    // The offset is relative to the parent.
    node = host.createHelper(name, parent, util::CMesh(mesh), nullptr);
    writeLocal(host, node, host.getTime(), movedBy(offset));
    dressHelper(host, node, colour[0], colour[1], colour[2]);
    setWireframeMode(owner->bWireframeMode);
    return 1;
}

void CHeliCamObject::CHelperNode::setWireframeMode(bool on) {
    if (CSnapshot_Helper* helper = owner->host->acquireHelper(node)) {
        helper->setWireframeMode(on);
        owner->host->release(helper);
    }
}

int CHeliCamObject::CHelicopterBodyNode::createNode() {
    return createHelper(nullptr, CMesh_MainBodyMesh(), Vector3(), bodyColour);
}

int CHeliCamObject::CHelicopterBodyNode::updateSceneTransform(double t) {
    // The body has no parent, so its local transform is also its place in the scene.
    return writeLocal(*owner->host, node, t, owner->bodyTransform()) ? 0 : 1;
}

int CHeliCamObject::CHelicopterMainRotorNode::createNode() {
    return createHelper(owner->cHelicopterBodyNode.node, CMesh_MainRotorMesh(), Vector3(0, 0.596, 0),
                        rotorColour);
}

Quat CHeliCamObject::CHelicopterMainRotorNode::turn(double angle) const {
    return aboutY(angle);
}

double CHeliCamObject::CHelicopterMainRotorNode::rate() const {
    // In degrees per frame, not per second: 75 turns the rotor by about 1.31 radians each frame.
    return owner->cHeliCam.dMainRotorSpeed;
}

int CHeliCamObject::CHelicopterTailRotorNode::createNode() {
    return createHelper(owner->cHelicopterBodyNode.node, CMesh_TailRotorMesh(), Vector3(0.253, 0.058, 4.208),
                        rotorColour);
}

Quat CHeliCamObject::CHelicopterTailRotorNode::turn(double angle) const {
    return aboutX(angle);
}

double CHeliCamObject::CHelicopterTailRotorNode::rate() const {
    return owner->cHeliCam.dTailRotorSpeed;
}

// The rotor turns about its own axis on from its previous frame's key, where its transform at t
// places it: at t the host may still hold an earlier take's key, already turned, for the first frame
// of a take started inside it. A turn of more than about half a revolution a frame gets keys in
// between, each where a steady spin over the frame reaches a further step, so that the host's
// interpolation turns it the right way.
int CHeliCamObject::CRotorNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    // Only the position is taken from the key at t; the rotation is built from the previous
    // frame's key.
    const Vector3 place = host.getTransform(node, t).getTranslation();
    const double angle = rate() * util::pi / 180;
    const Matrix before = host.getTransform(node, t - host.getStepLength());
    // A rate that is not finite leaves the previous rotation unchanged, so no NaN gets into this
    // key.
    Matrix spun = std::isfinite(angle) ? before * turn(angle).getTransform() : before;
    spun.setTranslation(place);
    const Vector3 moved = place - before.getTranslation();
    // The fraction counts back from t. At 0.25 the key lies a quarter of a frame before t, with
    // the rotor three quarters of the way along its move.
    forEachSpinKey(angle, angle, mostKeysPerFrame, [&](double keyAngle, double fraction) {
        Matrix key = before * turn(keyAngle).getTransform();
        key.setTranslation(place - moved * fraction);
        writeLocal(host, node, t - host.getStepLength() * fraction, key);
    });
    return writeLocal(host, node, t, spun) ? 0 : 1;
}

int CHeliCamObject::CCockpitCamNode::createNode() {
    // The camera gets no offset and is carried along as the body's child.
    node = owner->host->createCamera(name, owner->cHelicopterBodyNode.node, nullptr);
    return 1;
}

int CHeliCamObject::CFollowCamNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, owner->cHelicopterBodyNode.node, nullptr);
    // Without a lens snapshot the camera still exists and keeps the field of view it was created
    // with.
    if (CSnapshot_Lens* lens = host.acquireLens(node, host.getTime())) {
        lens->setFov(dFov);
        host.release(lens);
    }
    return 1;
}

void CHeliCamObject::CFollowCamNode::turnTowards(Quat& rotation, const Quat& reference) {
    // Both signs of a quaternion mean the same rotation, but a filter between opposite signs would
    // pass far from either. Against (0, 0, 0, -1), the rotation (0, 0, 0, 1) differs by 2 and is
    // negated, which leaves a difference of 0.
    const double apart = std::abs(rotation.x - reference.x) + std::abs(rotation.y - reference.y) +
                         std::abs(rotation.z - reference.z) + std::abs(rotation.w - reference.w);
    if (apart > 1) {
        rotation = -rotation;
    }
}

// Above the helicopter, turned with it and tilted down by the offset, toward its tail.
void CHeliCamObject::CFollowCamNode::aimInAllDirections(const CHeliCam::CState& state, double scale) {
    qTransTarget.translation = state.vPosition;
    // This rotation is the camera's target and also sets the direction in which it is moved away
    // from the helicopter.
    qTransTarget.rotation = qCamOffset * state.qOrientation;
    Vector3 away = qTransTarget.rotation * Vector3(0, 0.2, 1);
    // Lifts and flattens the direction: a height of -1 becomes 0 and one of 1 becomes 0.6, so the
    // camera stays practically level with the helicopter or above it in all attitudes.
    away.y = (1 + away.y) * 0.3;
    const double length = away.getLength();
    // A zero length cannot be normalized, so the camera then goes straight up.
    const Vector3 direction = length != 0 ? away / length : Vector3(0, 1, 0);
    qTransTarget.translation += direction * (dCamDistance * scale);
}

// Behind the tail and above the body, looking at the helicopter from where the camera stands.
void CHeliCamObject::CFollowCamNode::aimBehind(const CHeliCam::CState& state, double scale) {
    // Measured from the filtered camera position, not from the target, so the view stays on the
    // helicopter while the camera lags behind.
    Vector3 toCamera = qTransCam.translation - state.vPosition;
    const double length = toCamera.getLength();
    if (length != 0) {
        toCamera = toCamera / length;
        // Directly above or below, the horizontal length is zero and no side axis can be found;
        // the target keeps its last rotation.
        if (std::abs(toCamera.y) != 1) {
            const double horizontal = std::sqrt(toCamera.x * toCamera.x + toCamera.z * toCamera.z);
            // The cross product of the world's up with the viewing axis, which keeps the horizon
            // level. With toCamera (0, 0, 1) the side is (1, 0, 0) and the second axis (0, 1, 0).
            const Vector3 side = Vector3(toCamera.z, 0, -toCamera.x) / horizontal;
            Matrix look;
            look.setAxis(0, side);
            look.setAxis(1, toCamera.cross(side));
            look.setAxis(2, toCamera);
            qTransTarget.rotation = Quat(look);
        }
    }
    const Vector3 tail = state.qOrientation * Vector3(0, 0, 1);
    // Only the tail's horizontal part is used, and the height is fixed at 3 times the scale.
    // Pitching therefore does not raise or lower the camera but brings it closer.
    qTransTarget.translation =
        state.vPosition + Vector3(dCamDistance * scale * tail.x, 3 * scale, dCamDistance * scale * tail.z);
    // Has to come after the new rotation is set and before the filters use it.
    turnTowards(qTransTarget.rotation, qTransCam.rotation);
}

int CHeliCamObject::CFollowCamNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    // The newest pose in the ring, so the flight model must have run for this frame already.
    const CHeliCam::CState& state = *owner->cHeliCam.pcStateCurrent;
    const double scale = owner->cHeliCam.fnRelativeScale();
    const bool allDirections = owner->bFollowCamAllDirections;
    if (allDirections) {
        aimInAllDirections(state, scale);
    } else {
        aimBehind(state, scale);
    }
    const double rotationFilter = allDirections ? dRotFilterAllDir : dRotFilter;
    const double positionFilter = allDirections ? dPosFilterAllDir : dPosFilter;
    // The first stage follows the target and the second, which is the camera itself, follows the
    // first. Running them in this order lets a change of target reach the camera within the same
    // frame.
    CFilter::fnApplyLPFilter(qTransFilterMem.rotation, qTransTarget.rotation, rotationFilter, 0,
                             host.getStepLength());
    CFilter::fnApplyLPFilter(qTransCam.rotation, qTransFilterMem.rotation, rotationFilter, 0,
                             host.getStepLength());
    CFilter::fnApplyLPFilter(qTransFilterMem.translation, qTransTarget.translation, positionFilter, 0,
                             host.getStepLength());
    CFilter::fnApplyLPFilter(qTransCam.translation, qTransFilterMem.translation, positionFilter, 0,
                             host.getStepLength());
    // The node's key holds only the second stage, so the first is stored separately for time t.
    owner->ancFollowCamNodeqTransFilterMem.set(t, qTransFilterMem);
    // The filtered pose is in scene space while the node is a child of the body, so it cannot be
    // written as a local transform.
    return writeWorldTransform(host, node, t, qTransCam.getTransform()) ? 0 : 1;
}

} // namespace kiv::mrl::addon
