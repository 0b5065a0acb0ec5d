#include "utility/zozudovoz/CZozuDoVozObject.h"

#include "common/PanelEventReplay.h"

#include "sdk/CSnapshot.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

const Vector3 worldUp(0, 1, 0);

// The camera's world transform turned so that its -Z axis points from its position to the target
// with the world's Y axis up, its axes the given lengths. A camera straight above or below the
// target, or at it, has no such turn: it keeps its own, rescaled, rather than collapse every axis
// onto the world's Y axis.
Matrix aimed(Matrix world, const Vector3& target, const Vector3& scale) {
    const Vector3 away = world.getTranslation() - target;
    const double distance = away.getLength();
    const Vector3 z = distance > 0 && std::isfinite(distance) ? away / distance : worldUp;
    const Vector3 level = worldUp.cross(z);
    if (level.getLength() == 0) {
        world.setScale(scale);
        return world;
    }
    const Vector3 x = level.normalized();
    const Vector3 y = z.cross(x).normalized();
    world.setAxis(0, x * scale.x);
    world.setAxis(1, y * scale.y);
    world.setAxis(2, z * scale.z);
    return world;
}

} // namespace

void CZozuDoVozObject::CZozuDoVozNode::initialize(double t) {
    cameraScale = owner->host->getWorldTransform(node, t).getScaleVector();
    owner->setTargetDistance(t, owner->targetDistanceAt(t));
}

int CZozuDoVozObject::CZozuDoVozNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    const Vector3 target = owner->positionAt(owner->cTargetNode.node, t);
    const Matrix world = host.getWorldTransform(node, t);
    owner->setTargetDistance(t, (world.getTranslation() - target).getLength());
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    snapshot->setWorldTransform(aimed(world, target, cameraScale));
    host.release(snapshot);
    return 0;
}

int CZozuDoVozObject::init() {
    host->beginConfig();
    host->addButton("Initialize", "Snaps camera to correct orientation and sets correct target distance.",
                    this);
    declareVisibilityBoxes();
    host->endConfig();
    return 0;
}

int CZozuDoVozObject::onLoad() {
    if (bindNodes({cZozuDoVozNode.name}) != 0) {
        return 1;
    }
    unsigned int length = 0;
    const void* bytes = host->getDataChunk(&length);
    if (!bytes || length != VISIBILITY_BYTES) {
        return 1;
    }
    readVisibility(static_cast<const std::uint8_t*>(bytes));
    return 0;
}

int CZozuDoVozObject::onSave() {
    writeVisibility(saveRecord);
    host->storeDataChunk(saveRecord, VISIBILITY_BYTES);
    return 0;
}

void CZozuDoVozObject::onStart(double t) {
    cZozuDoVozNode.initialize(t);
    hideHelpersForTake();
}

void CZozuDoVozObject::onFrame(double t) {
    cZozuDoVozNode.updateSceneTransform(t);
}

// A replay never reaches "Initialize": the button pushes no undo record of its own.
void CZozuDoVozObject::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    if (event.kind == PanelEvent::Kind::Edit && event.label == "Initialize") {
        initializeAtStart();
        return;
    }
    CTargetCameraObject::onEvent(text);
}

void CZozuDoVozObject::initializeAtStart() {
    cZozuDoVozNode.initialize(0);
    cZozuDoVozNode.updateSceneTransform(0);
    host->updateFrame();
}

} // namespace kiv::mrl::addon
