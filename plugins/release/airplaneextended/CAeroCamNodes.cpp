/*
 * Creates the extended airplane's helpers and cameras, and shows, hides or wireframes the helpers
 * as one group. Each createNode keeps what it made in its node member, which later parts read as
 * their parent, so onCreate's order matters. The group operations all walk the list from
 * helperNodes().
 */
#include "airplaneextended/CAeroCamObject.h"

#include "airplane/AirplaneTool.h"
#include "common/KeepOutOfAnimation.h"
#include "common/RigMath.h"

#include "sdk/CSnapshot.h"

#include "kiv/util/CFilter.h"

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// The first propeller's keys in between stay just short of half a turn apart.
constexpr double firstPropellerKeyStep = 3.1101767270538954;

} // namespace

int CAeroCamObject::CBodyRelocatorNode::createNode() {
    const util::CMesh marker = util::CMesh(CMesh_AttachToMesh()).transform(scaledBy(1.5));
    node = createAirplaneHelper(*owner->host, name, owner->cPlaneBodyNode.node, marker, Matrix(),
                                bodyRelocatorColour, owner->bWireframeMode);
    return 1;
}

int CAeroCamObject::CTargetNode::createNode() {
    const util::CMesh marker = util::CMesh(CMesh_AttachToMesh()).transform(scaledBy(Vector3(1, 1, 2)));
    node = createAirplaneHelper(*owner->host, name, nullptr, marker, movedBy(Vector3(0, 0, -2)), targetColour,
                                false);
    return 1;
}

CAeroCamObject::CPropellerNode::CPropellerNode(CAeroCamObject* owner)
    : AirplanePropellerNode(owner, "Propeller", firstPropellerKeyStep) {}

int CAeroCamObject::CPropellerNode::updateSceneTransform(double t) {
    // The flag is read at each update, so a change acts from the next one.
    return spin(bReverseDirection ? -1 : 1, t);
}

CAeroCamObject::CFollowCamNode::CFollowCamNode(CAeroCamObject* owner)
    : AirplaneFollowCamNode(owner, "FollowCam", util::CFilter::fnApplyLPFilterNew) {}

int CAeroCamObject::CFollowCamNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, owner->cBodyRelocatorNode.node, nullptr);
    const Matrix handle = owner->cBodyRelocatorNode.getWorldTransform(host.getTime());
    // With the relocator unrotated at the origin and a dFollowDistance of 15, this is (0, 2, 15).
    // Only a translation is built, so the relocator's rotation moves the camera but does not turn
    // it.
    const Matrix place =
        movedBy(handle.getTranslation() + handle.getAxis(2) * dFollowDistance + handle.getAxis(1) * 2.0);
    CSnapshot* snapshot = host.acquire(node, host.getTime());
    // The camera already exists here and stays in node, only unplaced.
    if (!snapshot) {
        return 1;
    }
    // The place was computed in world space; set as a local transform, it would have the
    // relocator's own transform applied twice.
    snapshot->setWorldTransform(place);
    host.release(snapshot);
    return 0;
}

int CAeroCamObject::onCreate() {
    cPlaneBodyNode.createNode();
    // The relocator takes the body's node as its parent, so the body must exist by now.
    cBodyRelocatorNode.createNode();
    keepOutOfAnimation(cBodyRelocatorNode.node);
    cTargetNode.createNode();
    keepOutOfAnimation(cTargetNode.node);
    // These come after the relocator because they hang below it, and the follow camera also reads
    // its world transform.
    for (SceneNode* part : std::initializer_list<SceneNode*>{
             &cPropellerNode, &cPropellerNode2, &cRudderNode, &cElevatorNode, &cAileronLeftNode,
             &cAileronRightNode, &cRudderNode2, &cElevatorNode2, &cAileronLeftNode2, &cAileronRightNode2,
             &cCockpitCamNode, &cFollowCamNode}) {
        // The result is ignored, so a follow camera that could not be placed does not stop the
        // creation.
        part->createNode();
    }
    // Last, since it hides cameras and selects the body, which must have been made.
    finishAirplaneCreation(*this);
    return 0;
}

// The size 13 is fixed in the return type: with fewer entries the rest would be null, and the
// loops over this list call through each pointer without a check.
std::array<CAeroCamObject::SceneNode*, 13> CAeroCamObject::helperNodes() {
    return {&cPlaneBodyNode,     &cPropellerNode,     &cPropellerNode2, &cRudderNode,    &cElevatorNode,
            &cAileronLeftNode,   &cAileronRightNode,  &cRudderNode2,    &cElevatorNode2, &cAileronLeftNode2,
            &cAileronRightNode2, &cBodyRelocatorNode, &cTargetNode};
}

void CAeroCamObject::setWireframeMode(bool on) {
    setAirplaneHelpersWireframe(*this, on);
}

void CAeroCamObject::hideAllHelpers() {
    showAirplaneHelpers(*this, false);
}

void CAeroCamObject::showAllHelpers() {
    showAirplaneHelpers(*this, true);
}

} // namespace kiv::mrl::addon
