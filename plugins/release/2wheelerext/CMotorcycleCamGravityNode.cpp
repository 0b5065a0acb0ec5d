/*
 * Creates the gravity arrow and carries it along with the moving rig. For a take, initialize
 * decides whether the parent counts as ground and records the arrow's pose at time 0;
 * updateSceneTransform then joins that rest pose with the body's heading. It reads the body node's
 * mBodyWorld and the model's base pose, so both must be current before it runs.
 */
#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/VehicleMath.h"

#include "common/RigMath.h"
#include "common/WheelGroundProbe.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

namespace {
using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
} // namespace

int CMotorcycleCamObject::CGravityDirectionNode::createNode() {
    createHelper(pcOwner->cMotorcycleBodyNode.pcNode, CMesh_GravityDirectionMesh(), scaledBy(0.2));
    const Matrix body = pcOwner->cMotorcycleBodyNode.getWorldTransform(0);
    // Only the body's Z is taken over, so the arrow starts on the plane y = 0 with x at 0.
    setWorldTransformAt(host().getTime(),
                        movedBy(Vector3(0, 0, body.getTranslation().z)) * scaledBy(bike().dVehicleScale));
    dress({224, 86, 86}, pcOwner->bWireframeMode);
    return 1;
}

void CMotorcycleCamObject::CGravityDirectionNode::initialize(double t) {
    CNode* parent = pcNode ? pcNode->acquireParent() : nullptr;
    if (parent) {
        bParentIsBody = arrowParentIsBody(pcNode, parent, pcOwner->cMotorcycleBodyNode.pcNode);
        if (!bParentIsBody) {
            takeGroundMatrices(parent, t);
        }
        pcNode->release(parent);
    } else {
        bParentIsBody = false;
    }
    const Matrix rest = getWorldTransform(0);
    qRestRot = util::Quat<double>(rest);
    vRestPos = rest.getTranslation();
    mCurrGravity = getWorldTransform(t);
}

int CMotorcycleCamObject::CGravityDirectionNode::updateSceneTransform(double t) {
    mPrevGravity = mCurrGravity;
    const Matrix& body = pcOwner->cMotorcycleBodyNode.mBodyWorld;
    const Vector3 bodyScale = body.getScaleVector();
    CNode* parent = pcNode ? pcNode->acquireParent() : nullptr;
    if (parent) {
        if (!bParentIsBody) {
            takeGroundMatrices(parent, t);
        }
        pcNode->release(parent);
    }

    const CMotorcycleCam& model = bike();
    const Vector3 onTheBase = model.qTransMotorcycleBase * Vector3(0, 0, model.vBodyOffset_init.z);
    // The heading is the body's forward axis laid into the plane across the rest up axis.
    Vector3 heading = qRestRot.conjugate() * (body.getAxis(2) / heldAwayFromZero(bodyScale.z));
    // Y is the up axis in rest coordinates: with an unturned rest pose, a body axis of (0, 0.6,
    // 0.8) becomes (0, 0, 0.8), then (0, 0, 1).
    heading.y = 0;
    heading.normalize();
    const Vector3 forward = qRestRot * heading;

    Matrix frame = qRestRot.getTransform();
    const Vector3 up = frame.getAxis(1);
    frame.setAxis(2, forward);
    frame.setAxis(0, up.cross(forward).normalized());
    mCurrGravity = frame * scaledBy(bodyScale);
    mCurrGravity.setTranslation(onTheBase);

    return setWorldTransformAt(t, mCurrGravity) ? 0 : 1;
}

// Refreshes the matrix and its inverse together so both describe the same pose; repeating this in
// the update follows a moving ground.
void CMotorcycleCamObject::CGravityDirectionNode::takeGroundMatrices(CNode* ground, double t) {
    mGroundWorld = host().getWorldTransform(ground, t);
    mGroundWorldInv = mGroundWorld.inverse();
}

} // namespace kiv::mrl::addon
