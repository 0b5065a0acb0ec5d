/*
 * Creates the crawler's helper nodes and two of its cameras, and each frame moves them or reads
 * what the user did to them. The body takes its pose from the model and keeps it in mCurr, with
 * mPrev one update behind. The gravity arrow takes its heading from that mPrev, while the chassis
 * handle and the force arrow are only read, one step back in time, and write nothing to the scene.
 */
#include "crawler/CCrawlerObject.h"

#include "crawler/CrawlerNodeHost.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"
#include "common/RigMath.h"
#include "common/WheelGroundProbe.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

using namespace crawlernodes;

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;

Matrix quarterTurnAboutX() {
    return turnedAboutX(quarterTurnCosine, 1);
}

Matrix halfTurnAboutX() {
    return turnedAboutX(-1, -halfTurnSine);
}

} // namespace

int CCrawlerObject::CCrawlerBodyNode::createNode() {
    CInterface& host = *owner->host;
    const CCrawler& model = owner->cCrawler;
    node = createHelperNode(host, name, nullptr, CMesh_CrawlerBody(), movedBy(Vector3(0, 0, -0.05)));
    // The scale applies first and the move second, so the centre height is in scene units and is
    // not multiplied by the length.
    writeWorldTransform(host, node, host.getTime(),
                        movedBy(Vector3(0, model.dBodyCentreHeight, 0)) * scaledBy(model.dCrawlerLength));
    dressHelper(host, node, {{200, 210, 150}}, owner->bWireframeMode);
    // The follow camera aims from mCurr when it is created, before any frame has filled it.
    mCurr = getWorldTransform(host.getTime());
    return 1;
}

void CCrawlerObject::CCrawlerBodyNode::initialize(double t) {
    mCurr = getWorldTransform(t);
    mPrev = getWorldTransform(t - owner->host->getStepLength());
}

int CCrawlerObject::CCrawlerBodyNode::updateSceneTransform(double t) {
    const CCrawler& model = owner->cCrawler;
    mPrev = mCurr;
    qRot = model.qCrawlerBody;
    vPos = model.vCrawlerBodyPos;
    // The clearance counts only for a body centre higher than a tenth of the first wheel's radius:
    // with radius 0.4, above 0.04.
    if (model.cWheelSetup[0].dRadius * 0.1 < model.dBodyCentreHeight) {
        keepGroundClearance();
    }
    mCurr = scaledTurnedMoved(Vector3(1, 1, 1) * model.dCrawlerLength, qRot, vPos);
    return writeWorldTransform(*owner->host, node, t, mCurr) ? 0 : 1;
}

// Works on the node's own vPos, so the model's body position stays as it was. With a centre height
// of 0.5 and dMinGroundDistance 0.2 the least height is 0.1; a body at 0.04 is lifted by 0.06.
void CCrawlerObject::CCrawlerBodyNode::keepGroundClearance() {
    const CCrawler& model = owner->cCrawler;
    Vector3 meanContact;
    for (const CCrawler::CWheel& wheel : model.pcWheel) {
        meanContact += wheel.vContactPos;
    }
    meanContact *= 0.25;
    // The conjugate brings the offset into the body's frame, so height is measured along the
    // body's own up axis, and the lift below goes along the same axis on a slope.
    const double height = (qRot.conjugate() * (vPos - meanContact)).y;
    const double least = model.dBodyCentreHeight * owner->dMinGroundDistance;
    if (height < least) {
        vPos += qRot * Vector3(0, least - height, 0);
    }
}

int CCrawlerObject::CChassisRelocatorNode::createNode() {
    CInterface& host = *owner->host;
    node = createHelperNode(host, name, owner->cCrawlerBodyNode.node, CMesh_AttachToMesh(),
                            scaledBy(Vector3(0.5, 0.5, 0.6)));
    host.setTransform(node, host.getTime(), movedBy(vInitialOffset));
    dressHelper(host, node, {{224, 143, 87}}, owner->bWireframeMode);
    return 1;
}

// Keeps the handle's transform relative to the body as the user left it; the follow camera later
// takes vInitialOffset off it to find how far the handle was moved.
int CCrawlerObject::CChassisRelocatorNode::updateSceneTransform(double t) {
    mLocal = getTransform(t - owner->host->getStepLength());
    return 0;
}

int CCrawlerObject::CGravityDirectionNode::createNode() {
    CInterface& host = *owner->host;
    node = createHelperNode(host, name, owner->cCrawlerBodyNode.node, CMesh_GravityDirectionMesh(),
                            scaledBy(0.12));
    // Written in world space, so the arrow starts unturned at the world origin although its parent
    // is the body.
    writeWorldTransform(host, node, host.getTime(), scaledBy(owner->cCrawler.dCrawlerLength));
    dressHelper(host, node, {{224, 86, 86}}, owner->bWireframeMode);
    return 1;
}

void CCrawlerObject::CGravityDirectionNode::initialize(double t) {
    CNode* parent = node ? node->acquireParent() : nullptr;
    // Has to be settled before readParentWorld, which skips the matrices when the parent is the
    // body.
    bParentIsBody = false;
    if (parent) {
        bParentIsBody = arrowParentIsBody(node, parent, owner->cCrawlerBodyNode.node);
        node->release(parent);
    }
    readParentWorld(t);
    // Read at time 0 and not at t, so a take that starts later still uses the gravity the user set
    // and not a pose keyed by an earlier take.
    qStartRot = Quat(getWorldTransform(0.0));
    mCurr = getWorldTransform(t);
}

int CCrawlerObject::CGravityDirectionNode::updateSceneTransform(double t) {
    const CCrawler& model = owner->cCrawler;
    mPrev = mCurr;
    readParentWorld(t);
    const Vector3 forward = owner->cCrawlerBodyNode.mPrev.getAxis(2).normalized();
    // In the arrow's start frame Y is the gravity axis, so dropping y leaves a turn about that
    // axis only. With no start rotation a body axis of (0, 0.6, 0.8) becomes (0, 0, 1), and the
    // body's pitch does not tilt gravity.
    Vector3 heading = qStartRot.conjugate() * forward;
    heading.y = 0;
    const Vector3 along = qStartRot * heading.normalized();
    Matrix arrow = qStartRot.getTransform();
    arrow.setAxis(2, along);
    // X is rebuilt from Y and the new Z, which are perpendicular because the heading has no y; the
    // axes stay orthonormal before the scale is applied.
    arrow.setAxis(0, arrow.getAxis(1).cross(along).normalized());
    mCurr = arrow * scaledBy(model.dCrawlerLength);
    mCurr.setTranslation(model.qTransCrawlerAbs.translation);
    return writeWorldTransform(*owner->host, node, t, mCurr) ? 0 : 1;
}

void CCrawlerObject::CGravityDirectionNode::readParentWorld(double t) {
    CNode* parent = node ? node->acquireParent() : nullptr;
    if (!parent) {
        return;
    }
    if (!bParentIsBody) {
        mParentWorld = owner->host->getWorldTransform(parent, t);
        mParentWorldInv = mParentWorld.inverse();
    }
    node->release(parent);
}

int CCrawlerObject::CTargetNode::createNode() {
    CInterface& host = *owner->host;
    const CCrawler& model = owner->cCrawler;
    const double length = model.dCrawlerLength;
    node = createHelperNode(host, name, nullptr, CMesh_TargetMesh(), scaledBy(0.4));
    const Matrix body = owner->cCrawlerBodyNode.getWorldTransform(host.getTime());
    // Dividing by the length cancels the body's scale, so the offset is in scene units. For length
    // 4 the target stands 4.02 ahead along -Z, at twice the body centre height. The body node must
    // exist by now.
    host.setTransform(node, host.getTime(),
                      body * scaledBy(1 / length) *
                          movedBy(Vector3(0, model.dBodyCentreHeight, -1.005 * length)));
    dressHelper(host, node, {{86, 224, 86}}, false);
    keepOutOfAnimation(node);
    return 1;
}

int CCrawlerObject::CExternalForceNode::createNode() {
    CInterface& host = *owner->host;
    const double length = owner->cCrawler.dCrawlerLength;
    // The shift by 0.5 applies first and is scaled with the mesh to 0.04; the quarter turn then
    // lays the arrow along the Z axis, which is the axis read as the force's direction.
    node = createHelperNode(host, name, owner->cCrawlerBodyNode.node, CMesh_GravityDirectionMesh(),
                            scaledBy(0.08) * quarterTurnAboutX() * movedBy(Vector3(0, 0.5, 0)));
    host.setTransform(node, host.getTime(),
                      movedBy(Vector3(0, length / 13, -0.3)) * halfTurnAboutX() * turnedHalfAboutY());
    dressHelper(host, node, {{224, 224, 86}}, owner->bWireframeMode);
    keepOutOfAnimation(node);
    return 1;
}

int CCrawlerObject::CExternalForceNode::updateSceneTransform(double t) {
    CCrawler& model = owner->cCrawler;
    // This runs before the body moves in the frame, so the body's mCurr is still the pose of the
    // previous step, the same time the arrow is read at. Direction and position go to the model in
    // the body's frame, the position in units of the body's scale.
    const Matrix arrow = getWorldTransform(t - owner->host->getStepLength());
    const Matrix inBody = owner->cCrawlerBodyNode.mCurr.inverse() * arrow;
    model.vExternalForceDir = inBody.getAxis(2).normalized();
    model.vExternalForcePos = inBody.getTranslation();
    return 0;
}

int CCrawlerObject::CDriverCamNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, owner->cChassisRelocatorNode.node, nullptr);
    host.setTransform(node, host.getTime(), movedBy(Vector3(-0.05, 0.25, 0)));
    setFov(host, node, 0, 90);
    return 1;
}

int CCrawlerObject::CTopViewCamNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, owner->cCrawlerBodyNode.node, nullptr);
    // The move along Z applies before the quarter turn, which swings the camera onto the body's Y
    // axis. As a child of the scaled body it stands five body lengths away.
    host.setTransform(node, host.getTime(), quarterTurnAboutX() * movedBy(Vector3(0, 0, 5)));
    setFov(host, node, 0, 80);
    return 1;
}

} // namespace kiv::mrl::addon
