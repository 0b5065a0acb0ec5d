/*
 * Passes the turn of an active cog on to a passive one. At every frame the active cog moves its
 * current transform to the previous one and takes a new one; the passive cog then gets an angle
 * from the two through passiveTurn and keys its own accumulated transform. onStart has to
 * initialize both cogs first, because the radius, the world scale and the starting local transform
 * are taken there. "Attach Cogs" runs the same initialization before it moves the passive cog
 * against the active one.
 */
#include "utility/cogwheels/CRotToRotObject.h"

#include "common/KeepOutOfAnimation.h"
#include "common/MeshBuilder.h"
#include "common/SavedValues.h"
#include "common/SpinKeys.h"
#include "utility/cogwheels/CRotToRot.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"

#include "kiv/util/MathConstants.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

constexpr int cogSides = 24;
const char* const reverseName = "bReverseDirection";

// The rim of the disc at that height, one vertex every 15 degrees from (1, 0).
std::vector<std::int32_t> cogRim(MeshBuilder& cog, double z) {
    std::vector<std::int32_t> rim;
    for (int side = 0; side < cogSides; ++side) {
        const double angle = 2 * util::pi * side / cogSides;
        rim.push_back(cog.vertex({std::cos(angle), std::sin(angle), z}));
    }
    return rim;
}

// Takes the matrix by value, so the caller's transform keeps its scale.
Matrix unitScaled(Matrix transform) {
    transform.setUnitScale();
    return transform;
}

} // namespace

CRotToRotObject::SceneNode::CMesh_ActiveCog::CMesh_ActiveCog() {
    MeshBuilder cog(*this);
    const std::vector<std::int32_t> upper = cogRim(cog, 0.05);
    const std::vector<std::int32_t> lower = cogRim(cog, -0.05);
    const std::int32_t apex = cog.vertex({0, 0, 0.235685});
    const std::int32_t centre = cog.vertex({0, 0, -0.05});
    for (int side = 0; side < cogSides; ++side) {
        const int next = (side + 1) % cogSides;
        // The middle of the rim edge gives the side face's direction; its height of 0.05 is
        // dropped below so that the side faces straight outward.
        const Vector3 outward = (cog.at(upper[side]) + cog.at(upper[next])) / 2.0;
        cog.face({apex, upper[side], upper[next]}, {0, 0, 1});
        cog.face({centre, lower[side], lower[next]}, {0, 0, -1});
        cog.face({upper[side], upper[next], lower[next], lower[side]}, {outward.x, outward.y, 0});
    }
}

bool CRotToRotObject::SceneNode::createCog(const Vector3& position, bool recorded, const Look& look) {
    // Upright, facing along the world's X axis: -90 degrees about the world's Y axis.
    Matrix upright;
    // The cog's Z axis, about which it turns, lands on the world's -X, and the disc stands in the
    // Y-Z plane.
    upright.setAxis(0, {0, 0, 1});
    upright.setAxis(1, {0, 1, 0});
    upright.setAxis(2, {-1, 0, 0});
    upright.setTranslation(position);
    return createHelper(CMesh_ActiveCog(), nullptr, recorded, upright, look);
}

bool CRotToRotObject::CActiveCogNode::createNode() {
    return createCog({0, 0, 0}, false, {224.0f / 255, 86.0f / 255, 86.0f / 255, tool.wireframeMode});
}

bool CRotToRotObject::CPassiveCogNode::createNode() {
    // Both discs have radius 1 and stand in the Y-Z plane, so centres 2 apart along Z let a new
    // pair touch at the rims.
    return createCog({0, 0, 2}, true, {200.0f / 255, 210.0f / 255, 150.0f / 255, tool.wireframeMode});
}

Matrix CRotToRotObject::CActiveCogNode::referenceFrame(double t) {
    Matrix frame;
    // The parent is acquired only to reach the grandparent. Each acquired node is given back
    // through the node it came from, so the grandparent has to be released before the parent.
    CNode* parent = node ? node->acquireParent() : nullptr;
    if (!parent) {
        return frame;
    }
    if (CNode* grandparent = parent->acquireParent()) {
        CInterface& scene = *owner->host;
        if (CSnapshot* snapshot = scene.acquire(grandparent, t)) {
            // Without the unit scale, a scaled grandparent would change the radius that initialize
            // reads from the relative transform, and it would no longer compare with the passive
            // cog's world scale.
            frame = unitScaled(snapshot->getWorldTransform());
            scene.release(snapshot);
        }
        parent->release(grandparent);
    }
    node->release(parent);
    return frame;
}

Matrix CRotToRotObject::CActiveCogNode::relativeAt(double t) {
    return referenceFrame(t).inverse() * owner->host->getWorldTransform(node, t);
}

void CRotToRotObject::CActiveCogNode::initialize(double t) {
    current = relativeAt(t);
    previous = relativeAt(t - owner->host->getStepLength());
    // The radius is taken only here, so scaling the cog during a take leaves the ratio as it was
    // at the start. The mesh has radius 1, which makes the X scale the radius.
    radius = current.getScaleVector().x;
}

void CRotToRotObject::CActiveCogNode::updateSceneTransform(double t) {
    // The old transform must be kept before the new one is read, or the turn between them would be
    // 0.
    previous = current;
    current = relativeAt(t);
}

void CRotToRotObject::CPassiveCogNode::initialize(double t) {
    CInterface& scene = *owner->host;
    worldScale = scene.getWorldTransform(node, t).getScaleVector();
    local = scene.getTransform(node, t);
}

void CRotToRotObject::CPassiveCogNode::updateSceneTransform(double t) {
    CInterface& scene = *owner->host;
    const CActiveCogNode& active = tool.activeCog;
    // With radii 2 and 1, an active turn of 30 degrees turns the passive cog by -60 degrees, or by
    // +60 when the direction is reversed.
    const double turn =
        passiveTurn(active.previous, active.current, active.radius, worldScale.x, tool.bReverseDirection);
    const Matrix before = local;
    // Multiplying on the right turns the cog about its own Z axis. The turn builds on the stored
    // transform and not on the scene's, so each frame continues from the last one.
    local = before * turnAboutZ(turn);
    // A turn above about 89.6 degrees needs keys inside the frame, or interpolation could take the
    // shorter way round. They start from the transform before the turn and lie a fraction of a
    // step before t.
    forEachSpinKey(turn, turn, cogKeyStep, mostCogKeysPerFrame, [&](double angle, double fraction) {
        scene.setTransform(node, t - scene.getStepLength() * fraction, before * turnAboutZ(angle));
    });
    scene.setTransform(node, t, local);
}

CRotToRotObject::CRotToRotObject(CreateParam* param)
    : UtilityTool(param, Form::Full), activeCog(*this, "ActiveCog"), passiveCog(*this, "PassiveCog") {}

int CRotToRotObject::init() {
    host->beginConfig();
    host->beginGroup("Initialization", "");
    host->addButton("Attach Cogs", "Moves the Passive", this);
    host->endGroup();
    declareGeneralModes();
    host->beginGroup("CogWheels Parameters", "");
    // The checkbox works on the member itself, which is read at every frame.
    host->addCheckbox(
        "Reverse Direction",
        "When checked the passive wheel will rotate the opposite direction and function as a rotation "
        "teleporter",
        &bReverseDirection, nullptr);
    host->endGroup();
    host->endConfig();
    return 0;
}

int CRotToRotObject::onCreate() {
    activeCog.createNode();
    passiveCog.createNode();
    if (activeCog.node) {
        activeCog.node->select();
    }
    myUpdateConfigDlg();
    return 0;
}

std::vector<CNode*> CRotToRotObject::helperNodes() {
    return {passiveCog.node, activeCog.node};
}

void CRotToRotObject::onStart(double t) {
    activeCog.initialize(t);
    passiveCog.initialize(t);
    startTail();
}

void CRotToRotObject::onFrame(double t) {
    // The active cog goes first: the passive one reads its previous and current transforms, and in
    // the other order would follow one frame late.
    activeCog.updateSceneTransform(t);
    passiveCog.updateSceneTransform(t);
}

void CRotToRotObject::onEnd(double) {
    endTail();
}

void CRotToRotObject::onToolEvent(const std::string& label) {
    if (label == "Attach Cogs") {
        attachCogs();
    }
}

void CRotToRotObject::attachCogs() {
    firstRun = true;
    const double t = host->getTime();
    // This supplies the radius and the world scale used below, so both cogs are initialized before
    // the unscaled transforms are passed on.
    activeCog.initialize(t);
    passiveCog.initialize(t);
    const Matrix attached = attachedPassive(unitScaled(host->getWorldTransform(activeCog.node, t)),
                                            unitScaled(host->getWorldTransform(passiveCog.node, t)),
                                            activeCog.radius, passiveCog.worldScale);
    // With both cogs upright, radii of 1, the active at the origin and the passive at (0, 0, 5),
    // the passive moves to (0, 0, 2).
    host->setWorldTransform(passiveCog.node, t, attached);
    host->updateFrame();
}

int CRotToRotObject::onSave() {
    util::DataChunk tree(rootName("RotToRotutil::DataChunk"), nullptr, 0);
    tree << frameRecord();
    tree << savedValue(reverseName, bReverseDirection);
    storeTree(tree);
    return 0;
}

int CRotToRotObject::onLoad() {
    passiveCog.node = host->getNode(passiveCog.name);
    activeCog.node = host->getNode(activeCog.name);
    if (!passiveCog.node || !activeCog.node) {
        return 1;
    }
    // Only the driving cog is left out of the animation; the passive one carries the recorded
    // motion.
    keepOutOfAnimation(activeCog.node);
    const std::optional<util::DataChunk> tree = parseSaveTree(*host);
    if (!tree) {
        return 1;
    }
    const std::optional<int> version =
        readVersion(tree->name, "RotToRotDataChunk", "RotToRotutil::DataChunk");
    if (!version) {
        return 1;
    }
    // A tree of version 100 has its frame record read but is not searched for the direction;
    // version 101 admits both.
    const auto reverse =
        *version > 100 ? readOptionalValue<bool>(*tree, reverseName) : OptionalSavedValue<bool>();
    if (!reverse.readable) {
        return 1;
    }
    // The record is read last: a record of another size changes nothing and refuses the data.
    if (*version > 99 && tree->exists(recordName) && !readFrameRecord((*tree)[recordName])) {
        return 1;
    }
    // Applied after the last check, so a load that returns 1 leaves the direction unchanged.
    reverse.applyTo(bReverseDirection);
    return 0;
}

} // namespace kiv::mrl::addon
