/*
 * Implements the parts of the host interface that need no host knowledge: callback defaults and
 * transform shortcuts. Each shortcut borrows a snapshot with acquire, uses it once and releases it
 * before returning, so callers never hold one.
 */
#include "sdk/CInterface.h"

#include "sdk/CCamera.h"
#include "sdk/CSnapshot.h"

namespace kiv::mrl {

void CInterface::Callback::onEvent(const std::string&) {}

void CInterface::Callback::onNodeDelete(CNode*) {}

void CInterface::Callback::onNodeCreate(CNode*) {}

// By default a tool counts as unable to go on without a deleted node, so one that can must
// override this.
bool CInterface::Callback::goesOnWithout(CNode*) {
    return false;
}

std::string CInterface::getOwnerName() const {
    return owner ? owner->name : std::string();
}

util::Matrix<double> CInterface::getTransform(CNode* node, double t) {
    CSnapshot* snapshot = acquire(node, t);
    if (!snapshot) {
        return {};
    }
    // The matrix is copied out first because the snapshot must not be used after release.
    const util::Matrix<double> transform = snapshot->getTransform();
    release(snapshot);
    return transform;
}

util::Matrix<double> CInterface::getWorldTransform(CNode* node, double t) {
    CSnapshot* snapshot = acquire(node, t);
    if (!snapshot) {
        return {};
    }
    const util::Matrix<double> transform = snapshot->getWorldTransform();
    release(snapshot);
    return transform;
}

void CInterface::setTransform(CNode* node, double t, const util::Matrix<double>& transform) {
    CSnapshot* snapshot = acquire(node, t);
    if (!snapshot) {
        return;
    }
    snapshot->setTransform(transform);
    release(snapshot);
}

void CInterface::setWorldTransform(CNode* node, double t, const util::Matrix<double>& transform) {
    CSnapshot* snapshot = acquire(node, t);
    if (!snapshot) {
        return;
    }
    snapshot->setWorldTransform(transform);
    release(snapshot);
}

} // namespace kiv::mrl
