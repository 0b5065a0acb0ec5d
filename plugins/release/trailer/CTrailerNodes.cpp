// The trailer's helpers in the scene: body, base, towing hook, gravity arrow, wheels and their
// centre markers.
#include "trailer/CTrailerObject.h"

#include "common/HelperMeshes.h"
#include "common/RigMath.h"
#include "common/SnapshotWrites.h"
#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "sdk/CNode.h"
#include "sdk/ExtensionCode.h"

#include <cstdio>

namespace kiv::mrl::addon {

namespace {

using Object = CTrailerObject;
using Matrix = Object::Matrix;
using Vector3 = Object::Vector3;
using Quat = util::Quat<double>;

// The arrow is drawn at this fraction of the body's scale.
constexpr double arrowScale = 0.5;
// The hook starts this far ahead of the body, in units of the body's scale.
constexpr double hookDistance = 4.048;

Matrix poseMatrix(const Quat& rotation, const Vector3& translation) {
    Matrix m = rotation.getTransform();
    m.setTranslation(translation);
    return m;
}

// "WheelMesh" and index 1 give "WheelMesh01": two digits at least.
std::string indexedName(const std::string& name, unsigned index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02u", index);
    return name + digits;
}

} // namespace

void Object::SceneNode::createHelper(const std::string& hostName, const util::CMesh& mesh, CNode* parent) {
    node = host().createHelper(hostName, parent, mesh, nullptr);
}

CNode* Object::SceneNode::bodyNode() const {
    return owner->cBodyNode.node;
}

void Object::SceneNode::dress(const HelperColour& colour) {
    dressHelper(host(), node, colour, owner->bWireframeMode);
}

void Object::SceneNode::setWorldTransformNow(const Matrix& world) {
    host().setWorldTransform(node, host().getTime(), world);
}

int Object::cTrailerBodyNode::createNode() {
    const CTrailer& trailer = owner->cTrailer;
    createHelper(name, CMesh_TrailerBodyMesh(), nullptr);
    setWorldTransformNow(movedBy(Vector3(0, trailer.fBodyHeight, 0)) * scaledBy(trailer.fBodyScale));
    dress({200, 210, 150});
    return 1;
}

// The drawbar is turned toward the hook by the length of a × d in radians: exact for small turns,
// and a hook far off the drawbar turns it by at most one radian per update.
int Object::cTrailerBodyNode::updateSceneTransform(double t) {
    const CTrailer& trailer = owner->cTrailer;
    QTransform pose = trailer.qTransTrailerBody;
    if (!trailer.bDampersOn) {
        pose.rotation = trailer.qTransTrailer.rotation;
        pose.translation =
            trailer.qTransTrailer.translation + trailer.mTrailerBase.getAxis(1) * trailer.fBodyHeight;
    }
    const Matrix body = poseMatrix(pose.rotation, pose.translation);
    const Vector3 hook = owner->cTowingHookNode.getWorldTransform(t).getTranslation();
    const Vector3 hookHeight =
        trailer.qTransTrailer.rotation *
        Vector3(0, trailer.fBodyHeight - trailer.sUserParams.sTrailerBody.fTowingHookHeight, 0);
    const Vector3 aim = (hook + hookHeight - pose.translation).normalized();
    const Vector3 drawbar = -body.getAxis(2);
    const Vector3 axis = drawbar.cross(aim);
    const double angle = axis.getLength();
    const Quat turn = angle == 0 ? Quat() : Quat::fromAxisAngle(axis / angle, angle);
    const Quat turned = pose.rotation * turn;
    const double scale = trailer.fBodyScale;
    const Matrix shown = scaledTurnedMoved(Vector3(scale, scale, scale), turned, pose.translation);
    return writeWorldTransform(host(), node, t, shown) ? 0 : 1;
}

int Object::CBaseNode::createNode() {
    createHelper(name, util::CMesh(), bodyNode());
    host().setWorldTransform(node, 0.0, owner->cTrailer.mTrailerBase);
    return 1;
}

int Object::CBaseNode::updateSceneTransform(double t) {
    return writeWorldTransform(host(), node, t, owner->cTrailer.mTrailerBase) ? 0 : 1;
}

int Object::CTowingHookNode::createNode() {
    const CTrailer& trailer = owner->cTrailer;
    createHelper(name, CMesh_TowingHookMesh(), bodyNode());
    setWorldTransformNow(movedBy(Vector3(0, trailer.fBodyHeight, -hookDistance * trailer.fBodyScale)) *
                         scaledBy(trailer.fBodyScale));
    dress({224, 86, 86});
    return 1;
}

int Object::CTowingHookNode::updateSceneTransform(double t) {
    owner->cTrailer.mTowingHook = getWorldTransform(t);
    return 1;
}

int Object::CGravityDirectionNode::createNode() {
    createHelper(name, ::CMesh_GravityDirectionMesh(), bodyNode());
    setWorldTransformNow(scaledBy(arrowScale * owner->cTrailer.fBodyScale));
    dress({224, 86, 86});
    return 1;
}

void Object::CGravityDirectionNode::initialize(double t) {
    CNode* parent = node ? node->acquireParent() : nullptr;
    if (!parent) {
        bParentIsBody = false;
    } else {
        bParentIsBody = isBody(parent);
        mGroundToWorld = host().getWorldTransform(parent, t);
        mWorldToGround = mGroundToWorld.inverse();
        node->release(parent);
    }
    qTransRest = QTransform(getWorldTransform(0.0));
}

// Nodes are compared as scene objects where the host can; otherwise the same node object is the only
// sameness a tool can see.
bool Object::CGravityDirectionNode::isBody(CNode* parent) const {
    if (node->isSupported(ExtensionCode::SameSceneObject)) {
        return parent->execute(ExtensionCode::SameSceneObject, bodyNode()) != 0;
    }
    return parent == bodyNode();
}

int Object::CGravityDirectionNode::updateSceneTransform(double t) {
    const Matrix body = owner->cBodyNode.getWorldTransform(t);
    const Quat& rest = qTransRest.rotation;
    Vector3 heading = rest.conjugate() * body.getAxis(2).normalized();
    heading.y = 0;
    const Vector3 forward = rest * heading.normalized();
    Matrix arrow = rest.getTransform();
    arrow.setAxis(2, forward);
    arrow.setAxis(0, arrow.getAxis(1).cross(forward).normalized());
    const double scale = arrowScale * owner->cTrailer.fBodyScale;
    arrow = arrow * scaledBy(scale);
    arrow.setTranslation(owner->cTrailer.qTransTrailer.translation);
    return writeWorldTransform(host(), node, t, arrow) ? 0 : 1;
}

int Object::CWheelNode::createNode(unsigned index) {
    uIndex = index;
    util::CMesh mesh = CMesh_TyreMesh();
    if (index == 1) {
        // Half a turn about y, so that the second wheel faces the other way.
        mesh = mesh.transform(scaledBy(Vector3(-1, 1, -1)));
    }
    createHelper(indexedName(name, index), mesh, bodyNode());
    // The model has two wheels; a further helper takes the place of the one with its index's parity.
    const CTrailer::CWheelGeometry& wheel = owner->cTrailer.sWheel[index % CTrailer::WHEEL_COUNT];
    const double r = wheel.fRadius;
    setWorldTransformNow(movedBy(Vector3(wheel.fRelXPos, r, wheel.fRelZPos)) *
                         scaledBy(Vector3(0.7 * r, r, r)));
    dress({140, 147, 105});
    return 1;
}

int Object::CWheelCenterNode::createNode(unsigned index) {
    uIndex = index;
    createHelper(indexedName(name, index),
                 util::CMesh(CMesh_WheelGroundMesh()).transform(scaledBy(Vector3(1, 0.6, 2))), bodyNode());
    const double now = host().getTime();
    Matrix world = host().getWorldTransform(bodyNode(), now);
    world.setTranslation(host().getWorldTransform(owner->cWheelNodes[index].node, now).getTranslation());
    host().setWorldTransform(node, now, world);
    dress({240, 252, 180});
    return 1;
}

} // namespace kiv::mrl::addon
