// The extra wheel's helpers in the scene: their meshes, placements and colours when the tool is
// made.
#include "utility/extrawheel/CExtraWheelObject.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"
#include "common/RigMath.h"
#include "common/UtilitySceneNodes.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

namespace {

using Object = CExtraWheelObject;
using Vector3 = util::Vector3<double>;

constexpr HelperColour wheelColour{140, 147, 105};
// Shared by the suspension point and the gravity arrow, which sets both apart from the wheel.
constexpr HelperColour markerColour{224, 86, 86};
// Where the column of the suspension point's pin begins above its tip.
constexpr double pinPointHeight = 0.146;

} // namespace

bool Object::SceneNode::createHelper(CNode* parent, const util::CMesh& mesh) {
    // The result is stored even when null, so callers must stop on false before they place or
    // dress the node.
    node = host().createHelper(name, parent, mesh, nullptr);
    return node != nullptr;
}

void Object::SceneNode::placeAndDress(const util::Matrix<double>& world, const HelperColour& colour) {
    host().setWorldTransform(node, host().getTime(), world);
    dressHelper(host(), node, colour, owner->bWireframeMode);
}

Object::CSuspensionNode::CMesh_WheelGroundMesh::CMesh_WheelGroundMesh()
    : CMesh_PointedRodMesh(pinPointHeight) {}

int Object::CWheelNode::createNode() {
    const double r = dRadius;
    if (!createHelper(nullptr, util::CMesh(CMesh_WheelMesh()))) {
        return 0;
    }
    // With the default radius 0.28 the wheel is scaled to 0.14 along its axle and 0.28 along the
    // other two axes.
    placeAndDress(scaledBy(Vector3(0.5 * r, r, r)), wheelColour);
    dCurrDelta = r;
    return 1;
}

int Object::CSuspensionNode::createNode() {
    const double r = owner->cWheelNode.dRadius;
    if (!createHelper(owner->cWheelNode.node, util::CMesh(CMesh_WheelGroundMesh()))) {
        return 0;
    }
    // The scale applies first and the move second, so the offset stays one radius: 0.28 up by
    // default, not 0.28 times 2.5. The transform is a world one, so the wheel's own scale does not
    // enter it.
    placeAndDress(movedBy(Vector3(0, r, 0)) * scaledBy(Vector3(11.5 * r, 2.5 * r, 5 * r)), markerColour);
    return 1;
}

int Object::CGravityDirectionNode::createNode() {
    const double r = owner->cWheelNode.dRadius;
    if (!createHelper(owner->cBumperNode.node, util::CMesh(CMesh_GravityDirectionMesh()))) {
        return 0;
    }
    keepOutOfAnimation(node);
    // Also a world placement: with radius 0.28 the arrow lands at z = -0.336 and height 0,
    // although its parent, the suspension point, was placed at height 0.28.
    placeAndDress(movedBy(Vector3(0, 0, -1.2 * r)) * scaledBy(r), markerColour);
    return 1;
}

} // namespace kiv::mrl::addon
