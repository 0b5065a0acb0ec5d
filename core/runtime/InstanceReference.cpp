/*
 * Implements a node of the tool tree, which ties an Instance to a place in the hierarchy and
 * carries its column flags. Construction registers the node with its instance; destruction takes
 * down the children, leaves the parent and then gives up the registration. Each column has a shown
 * state and a saved one, and the saved one answers for the node while the shown one is
 * undetermined. Name lookups alternate between findReference and findBelow, and visibility changes
 * go down both the tool tree and the scene nodes.
 */
#include "runtime/InstanceReference.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/CoreNode.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReferenceCommands.h"
#include "runtime/InstanceReferenceCreateRestore.h"
#include "runtime/InstanceReferenceRename.h"
#include "runtime/Tool.h"
#include "sdk/CCamera.h"
#include "sdk/ExtensionCode.h"

#include <vector>

namespace kiv::mrl::core {

namespace {

// May be null. The callers here check it, so nodes can be built and renamed without an adaptor.
AdaptorInterface* adaptor() {
    return AdaptorManager::adaptorInterface;
}

std::vector<CoreNode*> nodesOf(Instance* instance) {
    std::vector<CoreNode*> nodes;
    if (instance && adaptor()) {
        adaptor()->getNodeList(instance, util::ReturnValue<std::vector<CoreNode*>>(nodes));
    }
    return nodes;
}

// Cameras keep their visibility in every visibility walk.
void showUnlessCamera(CoreNode* node, bool visible) {
    // Acquiring the lens only tests whether the node is a camera, so it is released at once.
    if (CoreNode::Snapshot_Lens* lens = node->acquireLens(0)) {
        node->release(lens);
        return;
    }
    visible ? node->show() : node->hide();
}

} // namespace

// instance must not be null here. The undo record is added only while the adaptor accepts undo.
InstanceReference::InstanceReference(Instance* instance) : instance(instance) {
    instance->setReference(this);
    if (adaptor() && adaptor()->isAcceptingUndo()) {
        adaptor()->addUndo(new InstanceReferenceCreateRestore(this));
    }
}

// Each child leaves the list in its destructor.
InstanceReference::~InstanceReference() {
    // Runs backwards because the list shrinks. Going forwards with three children, destroying
    // child 0 would move the others down, and index 1 would then skip one.
    for (int index = getChildCount() - 1; index >= 0; --index) {
        if (InstanceReference* child = getChild(index)) {
            child->destroyMe();
        }
    }
    if (InstanceReference* parent = getParent()) {
        *parent >> this;
    }
    if (instance) {
        Instance* owned = instance;
        // Cleared before the registration is given up, so the node no longer points to an instance
        // that removeReference may let go.
        instance = nullptr;
        owned->removeReference(this);
    }
}

std::string InstanceReference::getLabel() const {
    return instance ? instance->getName() : std::string();
}

// The suffix is the tool's name, left out when the instance's name already starts with it. For a
// tool "Car", the name "Car 2" gets no suffix and "Racer" gets "Car".
std::string InstanceReference::getSuffix() const {
    if (!instance || !instance->owner || instance->owner->isSupported(ExtensionCode::NoTypeSuffix) ||
        !instance->getTool()) {
        return {};
    }
    const std::string& toolName = instance->getTool()->getName();
    return instance->getName().compare(0, toolName.size(), toolName) == 0 ? std::string() : toolName;
}

void InstanceReference::setLabel(const std::string& text) {
    if (!instance) {
        return;
    }
    // The record performs the rename through its own redo, so the first change and a later redo
    // take the same path. Without an adaptor nobody keeps the record, so it is destroyed at once.
    auto* record = new InstanceReferenceRename(text, getLabel(), this);
    if (!adaptor()) {
        record->redo();
        record->destroyMe();
        return;
    }
    adaptor()->beginUndo("Rename");
    record->redo();
    adaptor()->addUndo(record);
    adaptor()->acceptUndo();
}

InstanceReference::State InstanceReference::getFlag(int column) const {
    return isColumn(column) ? state[column] : undetermined;
}

InstanceReference::State InstanceReference::getSavedFlag(int column) const {
    return isColumn(column) ? savedState[column] : undetermined;
}

// Switching to undetermined leaves the scene as it is. A definite state is applied to the scene
// even if it equals the old one, while the views are told only of a real change.
void InstanceReference::setFlag(int column, State newState, bool recursive) {
    if (!isColumn(column)) {
        return;
    }
    const State oldState = state[column];
    state[column] = newState;
    if (instance && newState != undetermined) {
        if (column == lowPolyColumn) {
            instance->showPrimitiveNodes(newState == ticked);
        } else if (column == highPolyColumn) {
            instance->showHighPolyNodes(newState == ticked);
        }
    }
    if (newState != oldState) {
        notifyViews();
    }
    if (recursive) {
        for (int index = 0; index < getChildCount(); ++index) {
            getChild(index)->setFlag(column, newState, true);
        }
    }
}

// An undetermined state is never saved, so the last definite one stays available to
// getEffectiveFlag and resetFlag.
void InstanceReference::saveFlag(int column) {
    if (isColumn(column) && state[column] != undetermined) {
        savedState[column] = state[column];
    }
}

void InstanceReference::resetFlag(int column) {
    setFlag(column, getSavedFlag(column), false);
    saveFlag(column);
}

// Saving comes first, because the next step may overwrite the state. A ticked parent with an
// unticked child ends up shown undetermined but saved as ticked, so its effective flag is still
// ticked.
void InstanceReference::setSemiFlag(int column) {
    saveFlag(column);
    if (checkFlagDifference(column)) {
        setFlag(column, undetermined, false);
    }
}

// Compares each child with its direct parent all the way down, so the result is false only if the
// whole subtree has one state. A node without children gives false.
bool InstanceReference::checkFlagDifference(int column) const {
    for (int index = 0; index < getChildCount(); ++index) {
        const InstanceReference* child = getChild(index);
        if (child->getFlag(column) != getFlag(column) || child->checkFlagDifference(column)) {
            return true;
        }
    }
    return false;
}

InstanceReference::State InstanceReference::getEffectiveFlag(int column) const {
    return getFlag(column) == undetermined ? getSavedFlag(column) : getFlag(column);
}

int InstanceReference::getIconID(gui::componentinterface::Tree* view) const {
    return view && instance ? view->getIconID(instance->getTreeIconPath()) : -1;
}

void InstanceReference::setAliveFlag(bool isAlive) {
    if (isAlive) {
        // Checked before alive is set, so this node does not count itself and the device is shown
        // only for the first live reference. Below, alive is cleared before the check for the same
        // reason: the last one to go closes device and dialogs.
        if (instance && !instance->hasAliveReference() && instance->numControls() > 0) {
            instance->showDevice();
        }
        alive = true;
        return;
    }
    alive = false;
    if (instance && !instance->hasAliveReference()) {
        instance->hideDevice();
        instance->closeConfigDlg();
        instance->closeInputConfigDlg();
    }
}

// A node's tool hears the event before the tools below it.
void InstanceReference::sendAfterCreateEvent() {
    if (instance && instance->owner) {
        instance->owner->execute(ExtensionCode::AfterCreate, nullptr);
    }
    for (int index = 0; index < getChildCount(); ++index) {
        getChild(index)->sendAfterCreateEvent();
    }
}

// Looks below this node first, then at the parent, then lets the parent search on. The node's own
// name is not tested. Take a root with children A and B, and C under A: C looking for B finds
// nothing below itself, fails on A, and A passes the search to the root, which finds B.
InstanceReference* InstanceReference::findReference(const std::string& name, bool searchUp,
                                                    const InstanceReference* exclude) const {
    if (!instance) {
        return nullptr;
    }
    if (InstanceReference* found = findBelow(name, searchUp, exclude)) {
        return found;
    }
    if (!searchUp) {
        return nullptr;
    }
    InstanceReference* parent = getParent();
    if (!parent || parent == exclude) {
        return nullptr;
    }
    if (parent->instance && parent->instance->getLookupName() == name) {
        return parent;
    }
    // Passing this node as excluded keeps the parent from searching the same subtree again.
    return parent->findReference(name, true, this);
}

// Each child's subtree is searched with this node excluded, so that the search never climbs back.
InstanceReference* InstanceReference::findBelow(const std::string& name, bool searchUp,
                                                const InstanceReference* exclude) const {
    for (int index = 0; index < getChildCount(); ++index) {
        InstanceReference* child = getChild(index);
        if (child == exclude) {
            continue;
        }
        // A child is tested before its descendants, and those before its next sibling, so the
        // first match in that order wins when names repeat.
        if (child->instance && child->instance->getLookupName() == name) {
            return child;
        }
        if (InstanceReference* found = child->findReference(name, searchUp, this)) {
            return found;
        }
    }
    return nullptr;
}

void InstanceReference::deleteMe(bool withChildren) {
    InstanceReferenceCommands::deleteMe(*this, withChildren);
}

InstanceReference* InstanceReference::clone() const {
    return InstanceReferenceCommands::clone(*this);
}

CoreNode* InstanceReference::getMatchingNode(const std::vector<const InstanceReference*>& sources,
                                             const std::vector<const InstanceReference*>& copies,
                                             const CoreNode* node) const {
    return InstanceReferenceCommands::getMatchingNode(sources, copies, node);
}

util::xml::Element InstanceReference::getPopupMenu() const {
    return InstanceReferenceCommands::getPopupMenu();
}

void InstanceReference::onMenuEvent(int id) {
    InstanceReferenceCommands::onMenuEvent(*this, id);
}

// Covers the scene nodes of this instance and of every tool below it.
void InstanceReference::setNodeVisibility(bool visible) {
    for (CoreNode* node : nodesOf(instance)) {
        showUnlessCamera(node, visible);
    }
    for (int index = 0; index < getChildCount(); ++index) {
        getChild(index)->setNodeVisibility(visible);
    }
}

// Leaves the instances' own scene nodes alone and changes the ownerless nodes attached beneath
// them.
void InstanceReference::setNodeChildrenVisibility(bool visible) {
    for (CoreNode* node : nodesOf(instance)) {
        for (int index = 0; index < node->getChildren(); ++index) {
            if (CNode* child = node->acquireChild(index)) {
                setOtherNodeVisibility(static_cast<CoreNode*>(child), visible);
                node->release(child);
            }
        }
    }
    for (int index = 0; index < getChildCount(); ++index) {
        getChild(index)->setNodeChildrenVisibility(visible);
    }
}

// A node with an owner ends the walk, along with whatever hangs below it. A camera keeps its
// visibility, but its children are still visited. Each acquired child is released only after its
// subtree is done.
void InstanceReference::setOtherNodeVisibility(CoreNode* node, bool visible) {
    if (!node || node->getOwner()) {
        return;
    }
    showUnlessCamera(node, visible);
    for (int index = 0; index < node->getChildren(); ++index) {
        if (CNode* child = node->acquireChild(index)) {
            setOtherNodeVisibility(static_cast<CoreNode*>(child), visible);
            node->release(child);
        }
    }
}

} // namespace kiv::mrl::core
