/*
 * Builds the rail's scene nodes and keeps hold of them: the reference frame, the down arrow, the
 * carriage, and a marker with a look-at target for each waypoint. Creation runs from the top down,
 * because the frame is the parent of the arrow, the carriage and the markers, and a marker is the
 * parent of its target. Names link nodes to objects: helpers are looked up by name, and a suffix
 * tells a waypoint's target from its marker in the host's callbacks. Transforms and colours pass
 * through snapshots and helper views that are acquired from the host and released after use.
 */
#include "splinespeedcontroller/CCameraRailObject.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"
#include "common/MeshBuilder.h"
#include "common/MeshPieces.h"
#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "runtime/CoreNode.h"
#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Helper.h"
#include "sdk/ExtensionCode.h"

#include <array>
#include <cmath>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Vector3 = util::Vector3<double>;

const HelperColour referenceFrameColour{224, 86, 86};
const HelperColour downDirectionColour{224, 224, 86};
const HelperColour carriageColour{224, 86, 86};

// Must stay divisible by four: corner 3 * 12 / 4 = 9 then lies at 270 degrees, straight down,
// where the keel belongs.
constexpr int bodySides = 12;
// The body's top is cut flat at this height, and its lowest edge drops to a keel.
constexpr double flatTop = 0.6;
constexpr double keelDepth = 1.35;
// Rings along the body from the back cap to the nose: position on Z and radius.
constexpr std::array<std::array<double, 2>, 3> bodyRings = {{{1.5, 1.0}, {0.0, 1.0}, {-1.5, 0.15}}};

// A corner of the body's cross-section: on the unit circle, cut flat on top, the lowest one
// pulled down into the keel.
Vector3 sectionCorner(int side) {
    // Corners run from +X toward +Y in steps of 30 degrees. Corners 2, 3 and 4 have sines of 0.87,
    // 1 and 0.87 and are all cut to 0.6, which makes the flat top; corners 1 and 5, at 0.5, stay
    // on the circle.
    const double angle = 2 * M_PI * side / bodySides;
    const double x = std::cos(angle);
    const double y = std::sin(angle);
    const bool keel = side == 3 * bodySides / 4;
    return Vector3(x, keel ? -keelDepth : std::min(y, flatTop), 0);
}

// Names the target node and also identifies it in onNodeCreate and onNodeDelete, so a waypoint's
// own name must not contain it.
const std::string targetSuffix = "_lookAtTarget";

// Empty for null and for a node that is not a core node; the callbacks find no suffix in an empty
// name and so treat such a node as the marker.
std::string nodeNameOf(CNode* node) {
    const auto* coreNode = dynamic_cast<const core::CoreNode*>(node);
    return coreNode ? coreNode->getNodeName() : std::string();
}

// Gives the node the name the tool finds it by and, when asked, a new label in the scene; a node the
// host cannot rename keeps both.
void renameNode(CInterface& host, CNode* node, const std::string& newName, bool relabel) {
    if (!node || !node->isSupported(ExtensionCode::RenameSceneObject)) {
        return;
    }
    // Only the label carries the owner's name as a prefix. The node name set below stays bare,
    // since that is what lookups and the suffix test read.
    if (relabel) {
        std::string label = host.getOwnerName() + "_" + newName;
        node->execute(ExtensionCode::RenameSceneObject, &label);
    }
    // Done even without relabelling, so the node name follows the waypoint while the host restores
    // the labels itself.
    if (auto* coreNode = dynamic_cast<core::CoreNode*>(node)) {
        coreNode->setNodeName(newName);
    }
}

// Components run from 0 to 255; setColor scales them to the 0 to 1 that the helper view takes.
struct MarkerColour {
    double red;
    double green;
    double blue;
};

const MarkerColour stopColour{255, 0, 0};
const MarkerColour delayColour{255, 165, 0};
const MarkerColour goColour{0, 255, 0};

} // namespace

// Neighbouring faces share the vertexes of three rings. Each ring lists its corners in the same
// order, so equal indexes on two rings lie on the same edge of the body.
CCameraRailObject::CCarriageNode::CMesh_CarriageNode::CMesh_CarriageNode() {
    MeshBuilder builder(*this);
    std::vector<std::vector<std::int32_t>> rings;
    for (const auto& [z, radius] : bodyRings) {
        std::vector<std::int32_t> ring;
        for (int side = 0; side < bodySides; ++side) {
            // The radius scales the cut top and the keel too: at the nose, 0.15 brings the top to
            // 0.09 and the keel to 0.2025.
            const Vector3 corner = sectionCorner(side) * radius;
            ring.push_back(builder.vertex(Vector3(corner.x, corner.y, z)));
        }
        rings.push_back(ring);
    }
    builder.face(rings.front(), Vector3(0, 0, 1));
    builder.face(rings.back(), Vector3(0, 0, -1));
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int side = 0; side < bodySides; ++side) {
            // The remainder closes the ring: corner 11 is joined to corner 0.
            const int next = (side + 1) % bodySides;
            // The sum of two neighbouring corners points away from the axis between them; for
            // corners 2 and 3 it is (0.5, 1.2), up and out. The taper toward the nose is left out
            // of it.
            const Vector3 outward = sectionCorner(side) + sectionCorner(next);
            builder.face({rings[r][side], rings[r][next], rings[r + 1][next], rings[r + 1][side]}, outward);
        }
    }
}

// Gives these histories a value at time 0, before any step has been recorded. The turn's memory
// gets its first values in createNode.
CCameraRailObject::CCarriageNode::CCarriageNode(CCameraRailObject* owner) : SceneNode(owner, "CarriageNode") {
    currentSpeed.set(0, 0);
    speedMem.set(0, 0);
    dCurrentCarriageSpeed_Avar.set(0, 0);
    onSplinePosition.set(0, 0);
    framesAtWaypoint.set(0, 0);
    stopped.set(0, false);
}

int CCameraRailObject::CCarriageNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createHelper(name, owner->referenceFrameNode, CMesh_CarriageNode(), nullptr);
    const double now = host.getTime();
    // Keyed at both ends so that the start of the scene and the current time agree; at time 0 the
    // second pass rewrites the same key.
    for (double time : {0.0, now}) {
        if (CSnapshot* snapshot = host.acquire(node, time)) {
            snapshot->setWorldTransform(util::Matrix<double>());
            host.release(snapshot);
        }
    }
    // Without a helper view the method ends here: the node exists and is keyed, but it is not
    // coloured and its memories are not seeded.
    CSnapshot_Helper* helper = host.acquireHelper(node);
    if (!helper) {
        return 0;
    }
    host.release(helper);
    dressHelper(host, node, carriageColour);
    for (double time : {0.0, now}) {
        qTransMem.set(time, util::QTransform<double>());
        speedMem.set(time, 0);
    }
    return 1;
}

// Sets the local transform, so a helper under the reference frame lands on the frame wherever that
// stands.
bool CCameraRailObject::placeAtIdentity(CNode* helper) {
    CSnapshot* snapshot = host->acquire(helper, 0.0);
    if (!snapshot) {
        return false;
    }
    snapshot->setTransform(util::Matrix<double>());
    host->release(snapshot);
    return true;
}

void CCameraRailObject::selectReferenceFrame() {
    if (referenceFrameNode) {
        referenceFrameNode->select();
    }
}

bool CCameraRailObject::bindOrCreateHelpers() {
    referenceFrameNode = host->getNode("ReferenceFrame");
    // Only a new frame is placed and coloured; one found by name keeps the transform and look it
    // has in the scene. The arrow below follows the same rule.
    if (!referenceFrameNode) {
        referenceFrameNode = host->createHelper("ReferenceFrame", nullptr, CMesh_RelativeCageMesh(), nullptr);
        if (referenceFrameNode) {
            if (!placeAtIdentity(referenceFrameNode)) {
                return false;
            }
            dressHelper(*host, referenceFrameNode, referenceFrameColour);
        }
    }
    // A reopened scene has forgotten which nodes stay out of the recorded animation.
    keepOutOfAnimation(referenceFrameNode);
    downDirectionNode = host->getNode("DownDirection");
    if (!downDirectionNode) {
        downDirectionNode =
            host->createHelper("DownDirection", referenceFrameNode, CMesh_GravityDirectionMesh(), nullptr);
        if (!placeAtIdentity(downDirectionNode)) {
            return false;
        }
        dressHelper(*host, downDirectionNode, downDirectionColour);
    }
    keepOutOfAnimation(downDirectionNode);
    return true;
}

// The order matters: the carriage and markers need the reference frame as parent, and the spline
// is read from the carriage's parent, so the carriage must exist before the update. A failure to
// place a helper stops everything after it.
int CCameraRailObject::onCreate() {
    if (!bindOrCreateHelpers()) {
        return 1;
    }
    carriage.createNode();
    selectReferenceFrame();
    spline.update(0.0);
    curveInformation.host = host;
    createCustomDataWaypoints();
    sortWaypoints();
    selectReferenceFrame();
    return 0;
}

CCameraRailObject::CWaypointNode::CMesh_WaypointMarker::CMesh_WaypointMarker() : CMesh_Cylinder(12, 1, 0.5) {}

// The relay has to exist before the body runs, because createNode hands it to the host with both
// nodes. When createNode fails, the user is told and the object stays alive, uncoloured and
// unplaced.
CCameraRailObject::CWaypointNode::CWaypointNode(CCameraRailObject* owner, int index, const std::string& name,
                                                double speed, bool stopModeOn, bool lookAtTarget,
                                                bool lookWhenBraking, bool gyroMode, bool yawMode,
                                                double maxAccel, double maxRateOfChange, double rotRespFactor,
                                                double accelSoftner, double brakeSoftner,
                                                double brakePercentage, double tension_in, double tension_out,
                                                double frameDelay, double onSplinePosition)
    : SceneNode(owner, name), currentIndex(index), onSplinePosition(onSplinePosition), speed(speed),
      stopModeOn(stopModeOn), lookAtTarget(lookAtTarget), lookWhenBraking(lookWhenBraking),
      frameDelay(frameDelay), accelSoftner(accelSoftner), brakeSoftner(brakeSoftner),
      brakePercentage(brakePercentage), initTime(owner->host->getTime()), tension_in(tension_in),
      tension_out(tension_out), rotRespFactor(rotRespFactor), maxRateOfChange(maxRateOfChange),
      maxAccel(maxAccel), gyroMode(gyroMode), yawMode(yawMode), relay(NodeCallbackRelay::toward(this)) {
    if (!createNode()) {
        owner->host->messageBox("No Waypoint created", "", 0);
        return;
    }
    colourStopFirst();
    placeAhead(index);
}

void CCameraRailObject::CWaypointNode::placeAhead(int index) {
    CCameraRailObject& tool = *owner;
    const double t = tool.host->getTime();
    // With two waypoints, index 2 follows the second one and index 0 follows the carriage. Index 3
    // has no predecessor, so the place before it is null and the offset counts from the world's
    // origin.
    const bool afterAnother = index >= 1 && static_cast<std::size_t>(index - 1) < tool.waypoints.size();
    CNode* before = afterAnother ? tool.waypoints[static_cast<std::size_t>(index - 1)]->node
                    : index < 1  ? tool.carriage.node
                                 : nullptr;
    // The carriage's scale sets the spacing even behind another waypoint: a Z scale of 2 gives an
    // offset of -7 along Z.
    const double scale = tool.worldTransformOf(tool.carriage.node, t).getScaleVector().z;
    util::Matrix<double> ahead;
    ahead.setTranslation(Vector3(0, 0, -spacing * scale));
    const util::Matrix<double> world = tool.worldTransformOf(before, t) * ahead;
    for (double time : {t, t + tool.host->getStepLength()}) {
        tool.setWorldTransformOf(node, time, world);
    }
}

int CCameraRailObject::CWaypointNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createHelper(name, owner->referenceFrameNode, CMesh_WaypointMarker(), relay);
    if (!node) {
        return 0;
    }
    keepOutOfAnimation(node);
    // The result is not checked, since a marker can stand without its target; code that uses the
    // target tests for null or goes through worldTransformOf.
    createTargetNode();
    CSnapshot_Helper* helper = host.acquireHelper(node);
    // A result of 0 can therefore come with a marker and target that do exist.
    if (!helper) {
        return 0;
    }
    helper->setWireframeMode(false);
    helper->setColor(0, 1, 0);
    host.release(helper);
    return 1;
}

int CCameraRailObject::CWaypointNode::createTargetNode() {
    CInterface& host = *owner->host;
    target = host.createHelper(name + targetSuffix, node,
                               boxBetween(Vector3(-0.25, -0.25, -0.25), Vector3(0.25, 0.25, 0.25)), relay);
    if (!target) {
        return 0;
    }
    keepOutOfAnimation(target);
    if (CSnapshot* snapshot = host.acquire(target, host.getTime())) {
        util::Matrix<double> above;
        // Local to the marker, so the target moves along with it. The cube then spans 0.25 to 0.75
        // on the marker's Z.
        above.setTranslation(Vector3(0, 0, 0.5));
        snapshot->setTransform(above);
        host.release(snapshot);
    }
    CSnapshot_Helper* helper = host.acquireHelper(target);
    if (!helper) {
        return 0;
    }
    helper->setWireframeMode(false);
    helper->setColor(86.0f / 255, 224.0f / 255, 86.0f / 255);
    host.release(helper);
    return 1;
}

// The target goes first: deleting the marker takes its children along.
int CCameraRailObject::CWaypointNode::deleteNode() {
    CInterface& host = *owner->host;
    if (target) {
        host.destroy(target, nullptr);
        target = nullptr;
    }
    host.destroy(node, nullptr);
    node = nullptr;
    return 1;
}

int CCameraRailObject::CWaypointNode::updateSceneTransform(double) {
    return 1;
}

// The relay is cut first so that a late host callback cannot reach freed memory. The waypoint must
// come from new, and the caller must drop every pointer to it.
void CCameraRailObject::CWaypointNode::destroyMe() {
    relay->cut();
    delete this;
}

void CCameraRailObject::CWaypointNode::bindOrCreateNodes(const std::string& markerName,
                                                         const std::string& savedTargetName) {
    CInterface& host = *owner->host;
    node = markerName.empty() ? nullptr : host.getNode(markerName);
    if (node) {
        keepOutOfAnimation(node);
    } else if (createNode()) {
        const double now = host.getTime();
        util::Matrix<double> place;
        place.setTranslation(owner->spline.node
                                 ? owner->spline.getWorldPosition(onSplinePosition, now)
                                 : owner->worldTransformOf(owner->referenceFrameNode, now).getTranslation());
        owner->setWorldTransformOf(node, initTime, place);
    }
    // createNode has already made a target along with a new marker, so the saved name matters
    // mainly for a marker that was found.
    if (target) {
        return;
    }
    target = savedTargetName.empty() ? nullptr : host.getNode(savedTargetName);
    if (target) {
        keepOutOfAnimation(target);
    } else if (node) {
        createTargetNode();
    }
}

std::string CCameraRailObject::CWaypointNode::targetName() const {
    return name + targetSuffix;
}

// The stored name changes even when the host cannot rename nodes, and missing nodes are skipped.
// The target's name is rebuilt from the new one to keep its suffix.
void CCameraRailObject::CWaypointNode::renameWaypoint(const std::string& newName, bool relabel) {
    CInterface& host = *owner->host;
    renameNode(host, node, newName, relabel);
    name = newName;
    renameNode(host, target, newName + targetSuffix, relabel);
}

// Without a target or its snapshot this is the world's origin, the translation of the identity.
CCameraRailObject::Vector3 CCameraRailObject::CWaypointNode::getTargetWorldPosition(double time) const {
    return owner->worldTransformOf(target, time).getTranslation();
}

void CCameraRailObject::CWaypointNode::setTargetWorldPosition(const Vector3& position, double time) {
    CInterface& host = *owner->host;
    CSnapshot* snapshot = target ? host.acquire(target, time) : nullptr;
    if (!snapshot) {
        return;
    }
    // Starts from the present transform so that the target keeps its rotation and scale and only
    // its position changes.
    util::Matrix<double> world = snapshot->getWorldTransform();
    world.setTranslation(position);
    snapshot->setWorldTransform(world);
    host.release(snapshot);
}

// Takes up the new pointer when the host brings a node back, for instance on undo; without it the
// waypoint would stay without that node.
void CCameraRailObject::CWaypointNode::onNodeCreate(CNode* created) {
    if (nodeNameOf(created).find(targetSuffix) != std::string::npos) {
        target = created;
    } else {
        node = created;
    }
}

// Clearing the pointer keeps later calls from using a node that is gone; the null tests elsewhere
// then skip it.
void CCameraRailObject::CWaypointNode::onNodeDelete(CNode* deleted) {
    if (nodeNameOf(deleted).find(targetSuffix) != std::string::npos) {
        target = nullptr;
    } else {
        node = nullptr;
    }
}

void CCameraRailObject::CWaypointNode::setColor(double red, double green, double blue) {
    CInterface& host = *owner->host;
    CSnapshot_Helper* helper = node ? host.acquireHelper(node) : nullptr;
    if (!helper) {
        return;
    }
    helper->setWireframeMode(false);
    helper->setColor(static_cast<float>(red / 255), static_cast<float>(green / 255),
                     static_cast<float>(blue / 255));
    host.release(helper);
}

// A negative delay counts as a stop. With stop mode on and a delay of 5 the marker is red here,
// but orange in colourDelayFirst.
void CCameraRailObject::CWaypointNode::colourStopFirst() {
    const MarkerColour& colour = stopModeOn || frameDelay < 0 ? stopColour
                                 : frameDelay > 0             ? delayColour
                                                              : goColour;
    setColor(colour.red, colour.green, colour.blue);
}

void CCameraRailObject::CWaypointNode::colourDelayFirst() {
    const MarkerColour& colour = frameDelay > 0                 ? delayColour
                                 : frameDelay < 0 || stopModeOn ? stopColour
                                                                : goColour;
    setColor(colour.red, colour.green, colour.blue);
}

// Callers may pass null and get the identity, as placeAhead does when a waypoint has no
// predecessor. The matrix is copied out before the snapshot is released.
util::Matrix<double> CCameraRailObject::worldTransformOf(CNode* of, double time) const {
    CSnapshot* snapshot = of ? host->acquire(of, time) : nullptr;
    if (!snapshot) {
        return util::Matrix<double>();
    }
    const util::Matrix<double> world = snapshot->getWorldTransform();
    host->release(snapshot);
    return world;
}

// A null node or missing snapshot is passed over silently, so a caller cannot tell that nothing
// was written.
void CCameraRailObject::setWorldTransformOf(CNode* of, double time, const util::Matrix<double>& world) const {
    CSnapshot* snapshot = of ? host->acquire(of, time) : nullptr;
    if (!snapshot) {
        return;
    }
    snapshot->setWorldTransform(world);
    host->release(snapshot);
}

} // namespace kiv::mrl::addon
