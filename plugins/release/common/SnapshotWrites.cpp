#include "common/SnapshotWrites.h"

#include "common/RigMath.h"

#include "sdk/CSnapshot.h"

namespace kiv::mrl::addon {

bool writeWorldTransform(CInterface& host, CNode* node, double t, const util::Matrix<double>& world) {
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return false;
    }
    snapshot->setWorldTransform(world);
    host.release(snapshot);
    return true;
}

bool writeWorldTransformUnlessThere(CInterface& host, CNode* node, double t,
                                    const util::Matrix<double>& world) {
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return false;
    }
    if (samePose(snapshot->getWorldTransform(), world)) {
        snapshot->setTransform(snapshot->getTransform());
    } else {
        snapshot->setWorldTransform(world);
    }
    host.release(snapshot);
    return true;
}

void turnInPlace(CInterface& host, CNode* node, double t, const util::Vector3<double>& scale,
                 const util::Quat<double>& rotation) {
    if (CSnapshot* snapshot = host.acquire(node, t)) {
        const util::Vector3<double> position = snapshot->getWorldTransform().getTranslation();
        snapshot->setWorldTransform(scaledTurnedMoved(scale, rotation, position));
        host.release(snapshot);
    }
}

} // namespace kiv::mrl::addon
