#include "splinespeedcontroller/CCameraRailObject.h"

#include "common/HelperDressing.h"
#include "common/MeshBuilder.h"
#include "crawlertracks/SharedHelperMeshes.h"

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

constexpr int bodySides = 12;
// The body's top is cut flat at this height, and its lowest edge drops to a keel.
constexpr double flatTop = 0.6;
constexpr double keelDepth = 1.35;
// Rings along the body from the back cap to the nose: position on Z and radius.
constexpr std::array<std::array<double, 2>, 3> bodyRings = {{{1.5, 1.0}, {0.0, 1.0}, {-1.5, 0.15}}};

// A corner of the body's cross-section: on the unit circle, cut flat on top, the lowest one
// pulled down into the keel.
Vector3 sectionCorner(int side) {
    const double angle = 2 * M_PI * side / bodySides;
    const double x = std::cos(angle);
    const double y = std::sin(angle);
    const bool keel = side == 3 * bodySides / 4;
    return Vector3(x, keel ? -keelDepth : std::min(y, flatTop), 0);
}

void skipAnimation(CNode* node) {
    node->execute(ExtensionCode::SkipAnimation, nullptr);
}

} // namespace

CCameraRailObject::CCarriageNode::CMesh_CarriageNode::CMesh_CarriageNode() {
    MeshBuilder builder(*this);
    std::vector<std::vector<std::int32_t>> rings;
    for (const auto& [z, radius] : bodyRings) {
        std::vector<std::int32_t> ring;
        for (int side = 0; side < bodySides; ++side) {
            const Vector3 corner = sectionCorner(side) * radius;
            ring.push_back(builder.vertex(Vector3(corner.x, corner.y, z)));
        }
        rings.push_back(ring);
    }
    builder.face(rings.front(), Vector3(0, 0, 1));
    builder.face(rings.back(), Vector3(0, 0, -1));
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int side = 0; side < bodySides; ++side) {
            const int next = (side + 1) % bodySides;
            const Vector3 outward = sectionCorner(side) + sectionCorner(next);
            builder.face({rings[r][side], rings[r][next], rings[r + 1][next], rings[r + 1][side]}, outward);
        }
    }
}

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
    for (double time : {0.0, now}) {
        if (CSnapshot* snapshot = host.acquire(node, time)) {
            snapshot->setWorldTransform(util::Matrix<double>());
            host.release(snapshot);
        }
    }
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

int CCameraRailObject::CCarriageNode::updateSceneTransform(double) {
    return 1;
}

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

int CCameraRailObject::onCreate() {
    referenceFrameNode = host->createHelper("ReferenceFrame", nullptr, CMesh_RelativeCageMesh(), nullptr);
    if (referenceFrameNode) {
        if (!placeAtIdentity(referenceFrameNode)) {
            return 1;
        }
        dressHelper(*host, referenceFrameNode, referenceFrameColour);
        skipAnimation(referenceFrameNode);
    }
    downDirectionNode =
        host->createHelper("DownDirection", referenceFrameNode, CMesh_GravityDirectionMesh(), nullptr);
    if (!placeAtIdentity(downDirectionNode)) {
        return 1;
    }
    skipAnimation(downDirectionNode);
    dressHelper(*host, downDirectionNode, downDirectionColour);
    carriage.createNode();
    selectReferenceFrame();
    spline.update(0.0);
    curveInformation.host = host;
    selectReferenceFrame();
    return 0;
}

} // namespace kiv::mrl::addon
