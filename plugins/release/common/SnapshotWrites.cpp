#include "common/SnapshotWrites.h"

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

} // namespace kiv::mrl::addon
