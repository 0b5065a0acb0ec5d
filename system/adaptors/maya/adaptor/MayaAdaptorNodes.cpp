#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"

#include "adaptors/maya/nodes/CMayaNode.h"

#include <maya/MDGMessage.h>
#include <maya/MDagMessage.h>
#include <maya/MFnDagNode.h>

#include <algorithm>
#include <limits>

namespace kiv::mrl::adaptor::maya {

namespace {

// The first of the ascending registry positions that matches; past the registry's end when none.
template <typename Matches>
std::size_t firstMatch(const std::vector<std::size_t>& positions, Matches matches) {
    const auto found = std::find_if(positions.begin(), positions.end(), matches);
    return found != positions.end() ? *found : std::numeric_limits<std::size_t>::max();
}

} // namespace

// A new node comes last, so a fresh index takes its position at the end of its transform's list,
// as a rebuild would: a scene gaining helpers every frame is not walked whole at each one.
void MayaAdaptorInterface::registerNode(CMayaNode* node) {
    nodes.push_back(node);
    ++registrations[node];
    allNodesExpectRemoval.reset();
    if (!transformIndex.stale) {
        fileInTransformIndex(nodes.size() - 1);
    }
    if (!nameIndex.stale) {
        fileByName(node);
    }
    const MObject transform = node->getPath().transform();
    if (transform.isNull() || walkedTransforms.count(transform) > 0) {
        countHierarchyChange();
    }
    noteSceneEdit();
}

void MayaAdaptorInterface::unregisterNode(CMayaNode* node) {
    const auto listed = registrations.find(node);
    if (listed == registrations.end()) {
        return;
    }
    if (--listed->second == 0) {
        registrations.erase(listed);
    }
    nodes.erase(std::find(nodes.begin(), nodes.end(), node));
    if (!nameIndex.stale) {
        unfileByName(node);
    }
    transformIndex.stale = true;
    countHierarchyChange();
    noteSceneEdit();
}

// A set's clear goes through all the buckets it ever grew, on every change: one holding transforms
// is given up whole, an empty one left alone.
void MayaAdaptorInterface::countHierarchyChange() {
    ++hierarchyChangeCount;
    if (!walkedTransforms.empty()) {
        walkedTransforms = std::unordered_set<MObject>();
    }
}

// The host tells a node's removal before the node goes and a new parent after it is linked, so a
// chain walked during a removal message can only be outdated for the removed node itself, whose
// path then stands on no transform (see CMayaNode::ancestorChain).
void MayaAdaptorInterface::watchHierarchy() {
    if (hierarchyWatched()) {
        return;
    }
    hierarchyCallbacks = {MDGMessage::addNodeAddedCallback(noteNodeAdded, "dependNode", this),
                          MDGMessage::addNodeRemovedCallback(noteNodeRemoved, "dependNode", this),
                          MDagMessage::addParentAddedCallback(noteParentChange, this),
                          MDagMessage::addParentRemovedCallback(noteParentChange, this)};
    countHierarchyChange();
    noteSceneEdit();
}

void MayaAdaptorInterface::unwatchHierarchy() {
    for (const MCallbackId id : hierarchyCallbacks) {
        MMessage::removeCallback(id);
    }
    hierarchyCallbacks.clear();
    countHierarchyChange();
    noteSceneEdit();
}

// A node object back in the scene stands on the transform it was filed under, or was filed under
// none while its object was away.
bool MayaAdaptorInterface::mayBringBackListedNode(const MObject& added) {
    if (!added.hasFn(MFn::kDagNode)) {
        return false;
    }
    if (transformIndex.stale || !transformIndex.withoutTransform.empty()) {
        return true;
    }
    const MObject transform = added.hasFn(MFn::kTransform) ? added : MFnDagNode(added).parent(0);
    return transform.isNull() || transformIndex.positions.count(transform) > 0;
}

void MayaAdaptorInterface::noteNodeAdded(MObject& node, void* adaptor) {
    auto* watching = static_cast<MayaAdaptorInterface*>(adaptor);
    if (watching->mayBringBackListedNode(node)) {
        watching->countHierarchyChange();
    }
    watching->noteSceneEdit();
}

void MayaAdaptorInterface::noteNodeRemoved(MObject&, void* adaptor) {
    auto* watching = static_cast<MayaAdaptorInterface*>(adaptor);
    watching->countHierarchyChange();
    watching->noteSceneEdit();
}

// A new parent can put a node's path on another transform: the index is filed afresh.
void MayaAdaptorInterface::noteParentChange(MDagPath&, MDagPath&, void* adaptor) {
    auto* watching = static_cast<MayaAdaptorInterface*>(adaptor);
    watching->transformIndex.stale = true;
    watching->countHierarchyChange();
    watching->noteSceneEdit();
}

void MayaAdaptorInterface::cleanNodeList() {
    // Backwards, so the entries still to visit keep their places while deleted nodes leave.
    for (std::size_t index = nodes.size(); index-- > 0;) {
        if (index >= nodes.size()) {
            continue;
        }
        CMayaNode* node = nodes[index];
        const CInterface* owner = node->getOwner();
        if (!owner || !owner->owner) {
            node->deleteMe(true);
        }
    }
}

CNode* MayaAdaptorInterface::getNode(CInterface* owner, const std::string& name) {
    if (nameIndex.stale) {
        rebuildNameIndex();
    }
    const auto owned = nameIndex.byOwner.find(owner);
    if (owned == nameIndex.byOwner.end()) {
        return nullptr;
    }
    const auto named = owned->second.find(name);
    return named != owned->second.end() ? named->second.front() : nullptr;
}

void MayaAdaptorInterface::rebuildNameIndex() {
    nameIndex = NameIndex();
    for (CMayaNode* node : nodes) {
        fileByName(node);
    }
    nameIndex.stale = false;
}

void MayaAdaptorInterface::fileByName(CMayaNode* node) {
    nameIndex.byOwner[node->getOwner()][node->getNodeName()].push_back(node);
}

// Every change of a listed node's owner or name is told, so the node stands where it was filed; one
// that is not found there files every node afresh rather than leave it to be found by a stale name.
void MayaAdaptorInterface::unfileByName(const CMayaNode* node) {
    const auto owned = nameIndex.byOwner.find(node->getOwner());
    if (owned == nameIndex.byOwner.end()) {
        nameIndex.stale = true;
        return;
    }
    auto& names = owned->second;
    const auto named = names.find(node->getNodeName());
    if (named == names.end()) {
        nameIndex.stale = true;
        return;
    }
    auto& listed = named->second;
    const auto entry = std::find(listed.begin(), listed.end(), node);
    if (entry == listed.end()) {
        nameIndex.stale = true;
        return;
    }
    listed.erase(entry);
    if (listed.empty()) {
        names.erase(named);
    }
    if (names.empty()) {
        nameIndex.byOwner.erase(owned);
    }
}

// The world and a deleted object have no full path name: no node stands for them, and a node whose
// object the host deleted stands for nothing. Only nodes on the path's transform can stand at the
// path; their full path names tell the transform's instances apart.
CMayaNode* MayaAdaptorInterface::getNode(const MDagPath& path) {
    const MString fullPath = path.fullPathName();
    if (fullPath.length() == 0) {
        return nullptr;
    }
    return firstOnTransform(path.transform(), [&fullPath](const CMayaNode* node) {
        return node->getPath().fullPathName() == fullPath;
    });
}

void MayaAdaptorInterface::rebuildTransformIndex() {
    transformIndex = TransformIndex();
    for (std::size_t position = 0; position < nodes.size(); ++position) {
        fileInTransformIndex(position);
    }
    transformIndex.stale = false;
}

void MayaAdaptorInterface::fileInTransformIndex(std::size_t position) {
    const MObject transform = nodes[position]->getPath().transform();
    if (transform.isNull()) {
        transformIndex.withoutTransform.push_back(position);
    } else {
        transformIndex.positions[transform].push_back(position);
    }
}

template <typename Matches>
CMayaNode* MayaAdaptorInterface::firstOnTransform(const MObject& transform, Matches matches) {
    if (transformIndex.stale) {
        rebuildTransformIndex();
    }
    const auto matchesAt = [this, &transform, &matches](std::size_t position) {
        const CMayaNode* node = nodes[position];
        return node->getPath().transform() == transform && matches(node);
    };
    std::size_t first = nodes.size();
    const auto indexed = transformIndex.positions.find(transform);
    if (indexed != transformIndex.positions.end()) {
        first = std::min(first, firstMatch(indexed->second, matchesAt));
    }
    first = std::min(first, firstMatch(transformIndex.withoutTransform, matchesAt));
    return first < nodes.size() ? nodes[first] : nullptr;
}

std::vector<CMayaNode*> MayaAdaptorInterface::getNodesOnTransform(const MObject& transform) {
    std::vector<CMayaNode*> found;
    for (CMayaNode* node = firstOnTransform(transform, [](const CMayaNode*) { return true; }); node;) {
        found.push_back(node);
        node = firstOnTransform(transform, [&found](const CMayaNode* candidate) {
            return std::find(found.begin(), found.end(), candidate) == found.end();
        });
    }
    return found;
}

CMayaNode* MayaAdaptorInterface::getNodeOnTransform(const MObject& transform, bool withOwner) {
    return firstOnTransform(transform,
                            [withOwner](const CMayaNode* node) { return !withOwner || node->getOwner(); });
}

void MayaAdaptorInterface::getNodeList(CInterface* owner,
                                       const util::ReturnValue<std::vector<core::CoreNode*>>& out) {
    std::vector<core::CoreNode*> owned;
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(owned),
                 [owner](const CMayaNode* node) { return node->getOwner() == owner; });
    out = owned;
}

// A tool deleting its nodes one by one marks its others at each: no list of them is made.
void MayaAdaptorInterface::expectRemovalOfNodesOf(const CInterface* owner) {
    if (allNodesExpectRemoval == owner) {
        return;
    }
    for (CMayaNode* node : nodes) {
        if (node->getOwner() == owner) {
            node->removalExpected = true;
        }
    }
    allNodesExpectRemoval = owner;
}

void MayaAdaptorInterface::getNodeList(const util::ReturnValue<std::vector<core::CoreNode*>>& out) {
    std::vector<core::CoreNode*> owned;
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(owned),
                 [](const CMayaNode* node) { return !node->isSnapshot(); });
    out = owned;
}

std::vector<CMayaNode*> MayaAdaptorInterface::getChildren(const CMayaNode* parent) {
    std::vector<CMayaNode*> children;
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(children),
                 [parent](const CMayaNode* node) { return node->getParent() == parent; });
    return children;
}

bool MayaAdaptorInterface::interfaceAboutToBeDeleted(CInterface* tool) {
    std::vector<core::CoreNode*> owned;
    getNodeList(tool, util::ReturnValue<std::vector<core::CoreNode*>>(owned));
    return std::any_of(owned.begin(), owned.end(), [](const core::CoreNode* node) {
        return static_cast<const CMayaNode*>(node)->hasDeletedMark();
    });
}

CMayaNode* MayaAdaptorInterface::findCorrespondingMayaNode(MObject& object) {
    if (!object.hasFn(MFn::kDagNode)) {
        return nullptr;
    }
    const auto found = std::find_if(nodes.begin(), nodes.end(), [&object](const CMayaNode* node) {
        return node->getPath().node() == object;
    });
    return found != nodes.end() ? *found : nullptr;
}

CMayaNode* MayaAdaptorInterface::findCorrespondingMayaNode(MObject& object,
                                                           std::vector<core::CoreNode*> candidates) {
    MDagPath path;
    MFnDagNode(object).getPath(path);
    for (core::CoreNode* candidate : candidates) {
        auto* node = static_cast<CMayaNode*>(candidate);
        if (node && node->getPath() == path) {
            return node;
        }
    }
    return nullptr;
}

} // namespace kiv::mrl::adaptor::maya
