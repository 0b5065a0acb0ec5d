/*
 * Holds the operations the rig's scene nodes share, and creates and moves the body, its handle,
 * the handlebars, the force arrow and the cameras. Creation order matters, because a node takes
 * its parent's pcNode as it stands: the body comes before the relocator, the relocator before the
 * handlebars and the driver and follow cameras, and the gravity arrow before the top view camera.
 * During a frame the body and base nodes carry the model's poses into the scene, the force arrow
 * feeds the model in return, and the follow camera reads the base's pose back from the host.
 */
#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/KeepOutOfAnimation.h"
#include "common/VehicleMath.h"

#include "common/RigMath.h"
#include "common/SnapshotWrites.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Helper.h"
#include "sdk/CSnapshot_Lens.h"

#include "kiv/util/CFilter.h"

#include <utility>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;

Matrix turnedX(double degrees) {
    return aboutX(degrees * pi / 180).getTransform();
}

} // namespace

CMotorcycleCamObject::SceneNode::SceneNode(CMotorcycleCamObject* owner, std::string name)
    : pcOwner(owner), sName(std::move(name)) {}

// Clearing the pointer matters as much as the destruction: show and hide test it to tell whether
// there is still an object to act on.
bool CMotorcycleCamObject::SceneNode::deleteNode() {
    host().destroy(pcNode, nullptr);
    pcNode = nullptr;
    return true;
}

void CMotorcycleCamObject::SceneNode::preInitialize(double) {}

void CMotorcycleCamObject::SceneNode::postInitialize(double) {}

int CMotorcycleCamObject::SceneNode::show() {
    if (pcNode) {
        pcNode->show();
    }
    return 0;
}

int CMotorcycleCamObject::SceneNode::hide() {
    if (pcNode) {
        pcNode->hide();
    }
    return 0;
}

void CMotorcycleCamObject::SceneNode::setWireframeMode(bool on) {
    // A helper snapshot that was acquired has to be released again; a null one skips both steps.
    if (CSnapshot_Helper* helper = host().acquireHelper(pcNode)) {
        helper->setWireframeMode(on);
        host().release(helper);
    }
}

Matrix CMotorcycleCamObject::SceneNode::getWorldTransform(double t) const {
    return host().getWorldTransform(pcNode, t);
}

CInterface& CMotorcycleCamObject::SceneNode::host() const {
    return *pcOwner->host;
}

CMotorcycleCam& CMotorcycleCamObject::SceneNode::bike() const {
    return pcOwner->cMotorcycleCam;
}

// The preparation is baked into the vertices and does not appear in the node's own transform. A
// body mesh prepared at 0.52 and placed with a vehicle scale of 2 therefore shows at 1.04 times
// its modelled size.
void CMotorcycleCamObject::SceneNode::createHelper(CNode* parent, const util::CMesh& mesh,
                                                   const Matrix& preparation) {
    pcNode = host().createHelper(sName, parent, mesh.transform(preparation), nullptr);
}

void CMotorcycleCamObject::SceneNode::createCamera(CNode* parent) {
    pcNode = host().createCamera(sName, parent, nullptr);
}

void CMotorcycleCamObject::SceneNode::setFov(double lensTime, double fov) {
    if (CSnapshot_Lens* lens = host().acquireLens(pcNode, lensTime)) {
        lens->setFov(fov);
        host().release(lens);
    }
}

void CMotorcycleCamObject::SceneNode::dress(HelperColour colour, bool wireframe) {
    dressHelper(host(), pcNode, colour, wireframe);
}

bool CMotorcycleCamObject::SceneNode::setWorldTransformAt(double t, const Matrix& world) {
    return writeWorldTransform(host(), pcNode, t, world);
}

void CMotorcycleCamObject::SceneNode::setTransformAt(double t, const Matrix& local) {
    host().setTransform(pcNode, t, local);
}

void CMotorcycleCamObject::SceneNode::skipAnimation() {
    keepOutOfAnimation(pcNode);
}

int CMotorcycleCamObject::CMotorcycleBodyNode::createNode() {
    const CMotorcycleCam& model = bike();
    // The right-hand factor acts first: a vertex at z = 1 shrinks to 0.52 and then shifts to 0.47.
    createHelper(nullptr, CMesh_body_mesh(), movedBy(Vector3(0, 0, -0.05)) * scaledBy(0.52));
    // The body starts at half the front wheel's dZPos, so a value of -1.4 puts it at z = -0.7,
    // before any model step has run.
    setWorldTransformAt(
        host().getTime(),
        movedBy(Vector3(0, model.dBodyInitHeight, 0.5 * model.pdWheelGeom[CMotorcycleCam::FRONT].dZPos)) *
            scaledBy(model.dVehicleScale));
    dress({200, 210, 150}, pcOwner->bWireframeMode);
    return 1;
}

int CMotorcycleCamObject::CMotorcycleBodyNode::updateSceneTransform(double t) {
    // The old pose has to be saved before the next line overwrites it.
    mBodyWorldPrev = mBodyWorld;
    // The matrix comes from the model and is not read back from the scene, so nodes that use
    // mBodyWorld get this frame's pose even if the scene write is skipped.
    mBodyWorld = bike().qTransBodyAbs.getTransform() * scaledBy(bike().dVehicleScale);
    setWorldTransformAt(t, mBodyWorld);
    return 0;
}

int CMotorcycleCamObject::CBodyRelocatorNode::createNode() {
    createHelper(pcOwner->cMotorcycleBodyNode.pcNode, CMesh_AttachToMesh(), scaledBy(Vector3(1, 0.8, 0.4)));
    // The follow camera subtracts this same vRestOffset, so a handle left here counts as not
    // displaced.
    setTransformAt(host().getTime(), movedBy(vRestOffset));
    dress({224, 143, 87}, pcOwner->bWireframeMode);
    return 1;
}

int CMotorcycleCamObject::CSteeringBarsNode::createNode() {
    const double s = bike().dVehicleScale;
    createHelper(pcOwner->cBodyRelocatorNode.pcNode, CMesh_steering_bars(), scaledBy(0.52));
    // This is a world placement despite the relocator parent. With s = 1 and an initial body
    // height of 0.5, the bars stand at y = 1.03 and z = -0.8, tilted by 25 degrees.
    setWorldTransformAt(host().getTime(), movedBy(Vector3(0, 0.53 * s + bike().dBodyInitHeight, -0.8 * s)) *
                                              turnedX(25) * scaledBy(1.3 * s));
    dress({200, 210, 150}, pcOwner->bWireframeMode);
    return 1;
}

int CMotorcycleCamObject::CSteeringBarsNode::updateSceneTransform(double t) {
    const double steer = bike().pcWheel[CMotorcycleCam::FRONT].dSteer;
    // Multiplying on the right turns the bars about their own tilted Y axis. Starting from
    // mRestLocal each time keeps the steering angles of successive frames from adding up.
    setTransformAt(t, mRestLocal * aboutY(steer).getTransform());
    return 0;
}

int CMotorcycleCamObject::CBodyBaseNode::createNode() {
    pcNode = host().createHelper(sName, pcOwner->cMotorcycleBodyNode.pcNode, util::CMesh(), nullptr);
    // The identity is written as a world matrix, so the node starts at the world origin and not at
    // its parent body.
    setWorldTransformAt(host().getTime(), Matrix());
    return 1;
}

int CMotorcycleCamObject::CBodyBaseNode::updateSceneTransform(double t) {
    setWorldTransformAt(t, bike().qTransMotorcycleBase.getTransform());
    return 0;
}

namespace {

// Where the target and the dummy start: 1.25 vehicle scales ahead of the body's origin, the
// relocator's rest height below it, in the body's frame without its scale.
Matrix aheadOfTheBody(const CMotorcycleCamObject& tool, CInterface& host) {
    const double s = tool.cMotorcycleCam.dVehicleScale;
    const Matrix body = host.getWorldTransform(tool.cMotorcycleBodyNode.pcNode, host.getTime());
    // The body's scale is cancelled before the move, because the offset already contains s. With s
    // = 2 the point lies 2.5 units ahead; without the cancelling it would be 5. Holding the
    // divisor away from zero keeps the factor finite.
    return body * scaledBy(1 / heldAwayFromZero(s)) *
           movedBy(Vector3(0, -tool.cBodyRelocatorNode.vRestOffset.y, -1.25 * s));
}

} // namespace

int CMotorcycleCamObject::CTargetNode::createNode() {
    createHelper(nullptr, CMesh_TargetMesh(), scaledBy(0.3));
    skipAnimation();
    // With no parent but the scene root, the local matrix written here is also the world matrix.
    setTransformAt(host().getTime(), aheadOfTheBody(*pcOwner, host()));
    dress({86, 224, 86}, false);
    return 1;
}

int CMotorcycleCamObject::CDummyNode::createNode() {
    createHelper(nullptr, CMesh_AttachToMesh(), scaledBy(0.3));
    setTransformAt(host().getTime(), aheadOfTheBody(*pcOwner, host()));
    dress({86, 224, 86}, false);
    return 1;
}

int CMotorcycleCamObject::CExternalForceNode::createNode() {
    // Reading the product from the right, the mesh is raised by 0.5, laid over so that its Y axis
    // points along -Z, then shrunk; its old origin ends at z = -0.075.
    createHelper(pcOwner->cMotorcycleBodyNode.pcNode, CMesh_GravityDirectionMesh(),
                 scaledBy(0.15) * turnedX(-90) * movedBy(Vector3(0, 0.5, 0)));
    skipAnimation();
    // Turned by 170 degrees, the arrow's Z axis starts at about (0, -0.17, -0.98) in the body's
    // frame, and this is the direction takeTheArrow reads.
    setTransformAt(host().getTime(), movedBy(Vector3(0, 0.5 * bike().dVehicleScale, 0.3)) * turnedX(170));
    dress({224, 224, 86}, pcOwner->bWireframeMode);
    return 1;
}

int CMotorcycleCamObject::CExternalForceNode::updateSceneTransform(double t) {
    // Nothing is moved here; the arrow is read one step back, so at t = 2 with a step of 0.04 its
    // pose at 1.96 goes to the model.
    takeTheArrow(t - host().getStepLength());
    return 0;
}

void CMotorcycleCamObject::CExternalForceNode::takeTheArrow(double t) {
    // The inverse removes the vehicle scale as well, so the force point is in unscaled body units:
    // 1 world unit from the body at scale 2 becomes 0.5. The direction is normalized because only
    // its heading counts.
    const Matrix local = pcOwner->cMotorcycleBodyNode.mBodyWorld.inverse() * getWorldTransform(t);
    bike().vExternalForceDir = local.getAxis(2).normalized();
    bike().vExternalForcePos = local.getTranslation();
}

int CMotorcycleCamObject::CDriverCamNode::createNode() {
    createCamera(pcOwner->cBodyRelocatorNode.pcNode);
    setWorldTransformAt(host().getTime(), movedBy(Vector3(0, bike().dVehicleScale, 0)));
    setFov(0, 90);
    return 1;
}

int CMotorcycleCamObject::CTopViewCamNode::createNode() {
    createCamera(pcOwner->cGravityDirectionNode.pcNode);
    // The camera is moved 7 along its own Z and then tipped by -90 degrees, which brings it 7
    // above the arrow in the arrow's units, facing down.
    setTransformAt(host().getTime(), turnedX(-90) * movedBy(Vector3(0, 0, 7)));
    setFov(0, 80);
    return 1;
}

int CMotorcycleCamObject::CFollowCamNode::createNode() {
    createCamera(pcOwner->cBodyRelocatorNode.pcNode);
    setFov(host().getTime(), dFov);
    return 1;
}

int CMotorcycleCamObject::CFollowCamNode::updateSceneTransform(double t) {
    // The base is read from the scene at t, so the base node must be updated before this one.
    const Matrix base = pcOwner->cBodyBaseNode.getWorldTransform(t);
    qTransTarget = QTransform(base);
    // A distance of 3 puts the camera 3 behind and 0.9 above the base, before the vehicle scale is
    // applied.
    const Vector3 offset(0, 0.3 * dCamDistance, dCamDistance);
    qTransTarget.translation += qTransTarget.rotation * offset * bike().dVehicleScale;
    // Signs must be settled before filtering: q and -q are the same rotation, but blending between
    // them would swing the camera the long way round.
    alignHemispheres();
    filterTowardsTarget(host().getStepLength());

    const CBodyRelocatorNode& relocator = pcOwner->cBodyRelocatorNode;
    Matrix displacement = host().getTransform(relocator.pcNode, t);
    // A handle dragged to a local (0, 0.253, 0) leaves (0, 0.2, 0) as its displacement.
    displacement.setTranslation(displacement.getTranslation() - relocator.vRestOffset);
    const Matrix& around = relocator.mCurrWorld;
    // The displacement is applied in the relocator's frame and carried back to world space. It
    // goes only into the written matrix, never into qTransCam, so the filters do not accumulate it
    // from frame to frame.
    setWorldTransformAt(t, around * displacement * around.inverse() * qTransCam.getTransform());
    return 0;
}

// The target's sign is chosen with w not negative (the model's base quaternion follows it, which
// turns nothing), then both stages are brought onto the target's hemisphere.
void CMotorcycleCamObject::CFollowCamNode::alignHemispheres() {
    Quat& base = bike().qTransMotorcycleBase.rotation;
    if (qTransTarget.rotation.w < 0) {
        qTransTarget.rotation = -qTransTarget.rotation;
        base = -base;
    }
    if (quaternionDistance(qTransFilterMem.rotation, qTransTarget.rotation) >= 2.0) {
        qTransFilterMem.rotation = -qTransFilterMem.rotation;
    }
    // The camera is compared last, since the filter memory may just have changed sign.
    if (quaternionDistance(qTransCam.rotation, qTransFilterMem.rotation) >= 2.0) {
        qTransCam.rotation = -qTransCam.rotation;
    }
}

// The memory moves toward the target, then the camera toward the already updated memory, so its
// motion is smoothed twice. Both results persist as the next frame's starting point.
void CMotorcycleCamObject::CFollowCamNode::filterTowardsTarget(double dt) {
    using util::CFilter;
    CFilter::fnApplyLPFilter(qTransFilterMem.rotation, qTransTarget.rotation, dRotationFilterFactor, 1.0, dt);
    CFilter::fnApplyLPFilter(qTransCam.rotation, qTransFilterMem.rotation, dRotationFilterFactor, 1.0, dt);
    CFilter::fnApplyLPFilter(qTransFilterMem.translation, qTransTarget.translation, dPositionFilterFactor,
                             1.0, dt);
    CFilter::fnApplyLPFilter(qTransCam.translation, qTransFilterMem.translation, dPositionFilterFactor, 1.0,
                             dt);
}

} // namespace kiv::mrl::addon
