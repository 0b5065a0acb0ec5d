/*
 * Builds the trailer's rig in the scene on creation and keeps its wheel helpers in pairs. The body
 * is made first, because the other helpers hang under it, and is left selected before the panel is
 * refreshed. The wheel and centre-marker lists grow and shrink together, since helperNodes walks
 * both with one index.
 */
#include "trailer/CTrailerObject.h"

#include "sdk/CNode.h"

#include <limits>

namespace kiv::mrl::addon {

namespace {

// Asked of the hook's node once it exists; hosts that know no such request ignore it.
constexpr int towingHookExtension = 57;

} // namespace

// With the largest double as start time, the first start counts as at or before it and so measures
// the rig.
CTrailerObject::CTrailerObject(CCamera::CreateParam* param)
    : CCamera(param), cBodyNode(this, "TrailerBodyMesh"), cBaseNode(this, "BaseNode"),
      cTowingHookNode(this, "TowingHookMesh"), cGravityDirectionNode(this, "GravityDirectionMesh"),
      dStartTime(std::numeric_limits<double>::max()) {}

int CTrailerObject::onCreate() {
    cBodyNode.createNode();
    cBaseNode.createNode();
    setNumberOfWheels(CTrailer::WHEEL_COUNT);
    cGravityDirectionNode.createNode();
    cTowingHookNode.createNode();
    if (cTowingHookNode.node) {
        cTowingHookNode.node->execute(towingHookExtension, nullptr);
    }
    if (cBodyNode.node) {
        cBodyNode.node->select();
    }
    myUpdateConfigDlg();
    return 0;
}

unsigned CTrailerObject::setNumberOfWheels(unsigned count) {
    const unsigned settled = count == 0 ? 1 : count;
    while (cWheelNodes.size() < settled) {
        const auto index = static_cast<unsigned>(cWheelNodes.size());
        cWheelNodes.emplace_back(this);
        cWheelNodes.back().createNode(index);
        cWheelCenterNodes.emplace_back(this);
        cWheelCenterNodes.back().createNode(index);
    }
    // Dropping an entry leaves its helper in the scene, so deleteNode has to come before pop_back.
    while (cWheelNodes.size() > settled) {
        cWheelNodes.back().deleteNode();
        cWheelNodes.pop_back();
        cWheelCenterNodes.back().deleteNode();
        cWheelCenterNodes.pop_back();
    }
    return settled;
}

} // namespace kiv::mrl::addon
