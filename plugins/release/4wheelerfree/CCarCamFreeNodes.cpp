// The free four-wheeler's scene nodes other than the wheels.
#include "4wheelerfree/CCarCamFreeObject.h"

#include "common/KeepOutOfAnimation.h"
#include "common/RigMath.h"
#include "common/StartMatrices.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Helper.h"
#include "sdk/CSnapshot_Lens.h"
#include "sdk/ExtensionCode.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/CMesh_Box.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Object = CCarCamFreeObject;
using Matrix = Object::Matrix;
using Vector3 = Object::Vector3;
using Quat = util::Quat<double>;

// The arrow and the base box are drawn at this fraction of their meshes.
constexpr double helperMeshScale = 0.12;

// The result carries no scale, so a caller that wants the car's size multiplies it in afterwards.
Matrix poseMatrix(const Object::QTransform& pose) {
    Matrix m = pose.rotation.getTransform();
    m.setTranslation(pose.translation);
    return m;
}

// This is the sum of the component differences, not an angle. A unit quaternion and its negation
// are the same rotation yet come out at least 2 apart: (0, 0, 0, 1) and (0, 0, 0, -1) give exactly
// 2.
double rotationDistance(const Quat& a, const Quat& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w);
}

} // namespace

int Object::SceneNode::deleteNode() {
    host().destroy(pcNode, nullptr);
    // With the pointer cleared, later show and hide calls skip this node instead of using a
    // destroyed one.
    pcNode = nullptr;
    return 1;
}

void Object::SceneNode::preInitialize(double) {}

void Object::SceneNode::postInitialize(double) {}

int Object::SceneNode::show() {
    if (pcNode) {
        pcNode->show();
    }
    return 0;
}

int Object::SceneNode::hide() {
    if (pcNode) {
        pcNode->hide();
    }
    return 0;
}

void Object::SceneNode::skipAnimation() {
    keepOutOfAnimation(pcNode);
}

void Object::SceneNode::setWireframeMode(bool on) {
    if (CSnapshot_Helper* helper = host().acquireHelper(pcNode)) {
        helper->setWireframeMode(on);
        host().release(helper);
    }
}

// The two hooks bracket the reading: postInitialize may rely on mInit, as the ground frame nodes
// do. mCurr has to be filled here because the first update of a take shifts it into mPrev.
void Object::SceneNode::initialize(double t) {
    preInitialize(t);
    const StartMatrices start = readStartMatrices(host(), pcNode, t);
    mInit = start.init;
    vScale = start.scale;
    mPrev = start.prev;
    mCurr = start.curr;
    postInitialize(t);
}

Matrix Object::SceneNode::getWorldTransform(double t) const {
    return host().getWorldTransform(pcNode, t);
}

void Object::SceneNode::createHelper(CNode* parent, const std::string& hostName, const util::CMesh& mesh) {
    pcNode = host().createHelper(hostName, parent, mesh, nullptr);
}

// Takes the wireframe flag as it stands at creation; a later change reaches the helper through
// setWireframeMode.
void Object::SceneNode::dress(const HelperColour& colour) {
    dressHelper(host(), pcNode, colour, pcOwner->bWireframeMode);
}

void Object::SceneNode::createCamera(CNode* parent) {
    pcNode = host().createCamera(sName, parent, nullptr);
}

void Object::SceneNode::setFov(double time, double fov) {
    if (CSnapshot_Lens* lens = host().acquireLens(pcNode, time)) {
        lens->setFov(fov);
        host().release(lens);
    }
}

void Object::SceneNode::setWorldTransformNow(const Matrix& world) {
    host().setWorldTransform(pcNode, host().getTime(), world);
}

int Object::CCarBodyNode::createNode() {
    const CCarCamFree& car = pcOwner->cCarCam;
    createHelper(nullptr, sName, CMesh_CarBodyMesh());
    setWorldTransformNow(movedBy(Vector3(0, car.dBodyHeight, 0)) * scaledBy(car.dVehicleLength));
    dress({200, 210, 150});
    return 1;
}

int Object::CCarBodyNode::updateSceneTransform(double t) {
    const CCarCamFree& car = pcOwner->cCarCam;
    mPrev = mCurr;
    qTransShown = car.qTransBody;
    const Quat& turn = qTransShown.rotation;
    // The clearance is enforced only when the body height exceeds a tenth of the first wheel's
    // attachment x, the value placeTheWheels uses as wheel radius: with 0.4 there, a height of
    // 0.04 or less skips the check.
    if (car.dBodyHeight > 0.1 * car.pvWheelAttach[0].x) {
        Vector3 bottoms;
        for (const CCarFreeWheel& wheel : car.pcWheel) {
            bottoms += wheel.vBottom;
        }
        // The offset from the mean of the four wheel bottoms is turned into the body's own frame,
        // so y measures height along the body's up axis even on a slope.
        const double height = (turn.conjugate() * (qTransShown.translation - bottoms / 4.0)).y;
        const double clearance = car.dBodyHeight * pcOwner->dMinGroundDistance;
        // With a body height of 0.5 and a minimum ground distance of 0.3 the clearance is 0.15; a
        // measured 0.1 lifts the body by 0.05. Only the shown pose is lifted, the model's
        // qTransBody keeps its value.
        if (height < clearance) {
            qTransShown.translation += turn * Vector3(0, clearance - height, 0);
        }
    }
    const double length = car.dVehicleLength;
    mCurr = scaledTurnedMoved(Vector3(length, length, length), turn, qTransShown.translation);
    host().setWorldTransform(pcNode, t, mCurr);
    return 0;
}

// The flag is reset first, so a node without a parent counts as not under the body. isCarBody must
// run before readGroundFrame, which depends on its answer. The acquired parent is given back
// through the node that lent it.
void Object::CGroundFrameNode::postInitialize(double t) {
    bParentIsCarBody = false;
    if (CNode* parent = pcNode ? pcNode->acquireParent() : nullptr) {
        bParentIsCarBody = isCarBody(parent);
        readGroundFrame(parent, t);
        pcNode->release(parent);
    }
    qTransInit = QTransform(mInit);
}

// Node objects are compared as scene objects where the host can; otherwise the same node object is
// the only sameness a tool can see.
bool Object::CGroundFrameNode::isCarBody(CNode* parent) const {
    CNode* body = pcOwner->cCarBodyNode.pcNode;
    if (pcNode->isSupported(ExtensionCode::SameSceneObject)) {
        return parent->execute(ExtensionCode::SameSceneObject, body) != 0;
    }
    return parent == body;
}

// Under the car body both matrices keep their earlier values, since a frame that rides with the
// car cannot serve as the ground.
void Object::CGroundFrameNode::readGroundFrame(CNode* parent, double t) {
    if (!bParentIsCarBody) {
        mGroundToWorld = host().getWorldTransform(parent, t);
        mWorldToGround = mGroundToWorld.inverse();
    }
}

int Object::CGravityDirectionNode::createNode() {
    const double length = pcOwner->cCarCam.dVehicleLength;
    // Two scales combine: the mesh is shrunk to 0.12 here and the node is scaled by the vehicle
    // length below, so a length of 4 draws the arrow at 0.48 of its mesh.
    createHelper(nullptr, sName,
                 util::CMesh(CMesh_GravityDirectionMesh()).transform(scaledBy(helperMeshScale)));
    skipAnimation();
    setWorldTransformNow(movedBy(Vector3(0, 0, 3.5)) * scaledBy(length));
    dress({224, 86, 86});
    return 1;
}

int Object::CGravityDirectionNode::updateSceneTransform(double t) {
    mPrev = mCurr;
    mCurr = getWorldTransform(t);
    return 0;
}

int Object::CBaseMeshNode::createNode() {
    // The body's host node must exist by now; a null parent would put the box under the scene
    // root.
    createHelper(pcOwner->cCarBodyNode.pcNode, sName,
                 util::CMesh(util::CMesh_Box()).transform(scaledBy(helperMeshScale)));
    setWorldTransformNow(scaledBy(pcOwner->cCarCam.dVehicleLength));
    dress({224, 224, 86});
    hide();
    return 1;
}

int Object::CBaseMeshNode::updateSceneTransform(double t) {
    mPrev = mCurr;
    CNode* parent = pcNode ? pcNode->acquireParent() : nullptr;
    if (parent) {
        readGroundFrame(parent, t);
        // A parent lent by a node goes back to that node.
        pcNode->release(parent);
    }
    const Quat& start = qTransInit.rotation;
    // Takes the body's z axis from the previous frame, as the body has already been updated in
    // this one. In the start frame its y is dropped, which removes pitch and keeps heading: with
    // an unturned start, (0, 0.6, 0.8) becomes (0, 0, 0.8) and then (0, 0, 1).
    Vector3 level = start.conjugate() * pcOwner->cCarBodyNode.mPrev.getAxis(2).normalized();
    level.y = 0;
    const Vector3 forward = start * level.normalized();
    mCurr = poseMatrix(qTransInit);
    const Vector3 up = mCurr.getAxis(1);
    mCurr.setAxis(2, forward);
    // Up cross forward keeps the axes right-handed: (0, 1, 0) and (0, 0, 1) give (1, 0, 0). Up
    // still comes from the start pose, so the box never leans with the body.
    mCurr.setAxis(0, up.cross(forward).normalized());
    mCurr = mCurr * scaledBy(pcOwner->cCarCam.dVehicleLength);
    // Replaces the start position with the car's, which settleOnTheWheels has already put on the
    // contact plane in this frame.
    mCurr.setTranslation(pcOwner->cCarCam.qTransCar.translation);
    host().setWorldTransform(pcNode, t, mCurr);
    return 0;
}

int Object::CFollowCamNode::createNode() {
    createCamera(pcOwner->cCarBodyNode.pcNode);
    const Matrix& body = pcOwner->cCarBodyNode.mCurr;
    qTransCam.rotation = Quat(body);
    // The car's front is at -z, so positive z is behind it: the default distance of 6 places the
    // camera 6 back and 1.8 up along the body's axes.
    qTransCam.translation =
        body.getTranslation() + qTransCam.rotation * Vector3(0, 0.3 * dDistance, dDistance);
    const double now = host().getTime();
    setFov(now, dFov);
    host().setWorldTransform(pcNode, now, poseMatrix(qTransCam));
    return 1;
}

// The rotation filter blends along the shorter way only when both ends lie on the same side of the
// quaternion sphere.
int Object::CFollowCamNode::updateSceneTransform(double t) {
    const CCarBodyNode& body = pcOwner->cCarBodyNode;
    // The body's scale is the vehicle length, so the camera's distance grows with the car: a
    // length of 3 gives k = 1, and a length of 6 doubles the default offset to 12 back and 3.6 up.
    const double k = body.mPrev.getScaleVector().y / 3.0;
    qTransTarget.rotation = Quat(body.mCurr);
    qTransTarget.translation =
        body.mCurr.getTranslation() + qTransTarget.rotation * (Vector3(0, 0.3 * dDistance, dDistance) * k);
    // The memory is matched to the target first and the camera to the memory second; in the other
    // order a flip of the memory could leave the camera on the opposite side. Negating all four
    // components does not change the rotation itself.
    if (rotationDistance(qTransTarget.rotation, qTransFilterMem.rotation) >= 2.0) {
        qTransFilterMem.rotation = -qTransFilterMem.rotation;
    }
    if (rotationDistance(qTransFilterMem.rotation, qTransCam.rotation) >= 2.0) {
        qTransCam.rotation = -qTransCam.rotation;
    }
    const double step = host().getStepLength();
    util::CFilter::fnApplyLPFilter(qTransFilterMem.rotation, qTransTarget.rotation, dRotResponseFactor, 1.0,
                                   step);
    // The second stage follows the memory just filtered above, not the target, which smooths the
    // camera's motion twice. The translations below go through the same two stages with their own
    // factor.
    util::CFilter::fnApplyLPFilter(qTransCam.rotation, qTransFilterMem.rotation, dRotResponseFactor, 1.0,
                                   step);
    util::CFilter::fnApplyLPFilter(qTransFilterMem.translation, qTransTarget.translation, dPosResponseFactor,
                                   1.0, step);
    util::CFilter::fnApplyLPFilter(qTransCam.translation, qTransFilterMem.translation, dPosResponseFactor,
                                   1.0, step);
    host().setWorldTransform(pcNode, t, poseMatrix(qTransCam));
    return 0;
}

int Object::CDriverCamNode::createNode() {
    createCamera(pcOwner->cCarBodyNode.pcNode);
    host().setTransform(pcNode, host().getTime(), movedBy(Vector3(-0.05, 0.25, 0)));
    setFov(0.0, 90.0);
    return 1;
}

// A quarter turn about x, with the cosine as the double gives it rather than an exact 0, then 5 up
// the body's y: the camera looks down the body's -y, its up along -z.
int Object::CTopViewCamNode::createNode() {
    createCamera(pcOwner->cCarBodyNode.pcNode);
    host().setTransform(pcNode, host().getTime(),
                        turnedAboutX(quarterTurnCosine, 1) * movedBy(Vector3(0, 0, 5)));
    setFov(0.0, 80.0);
    return 1;
}

} // namespace kiv::mrl::addon
