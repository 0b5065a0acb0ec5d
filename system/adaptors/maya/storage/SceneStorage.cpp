// The scene holds the plug-in's whole state: tools that own nodes in tags on those nodes, the
// other tools in a storage node that exists only in the saved file.
#include "adaptors/maya/UtilityManager.h"

#include "adaptors/maya/MayaAdaptorInterface.h"
#include "adaptors/maya/storage/CStorageNode.h"
#include "adaptors/maya/storage/ParsedText.h"
#include "adaptors/maya/storage/StorageNode.h"

#include "runtime/CoreInterface.h"

#include "kiv/util/Base64.h"

#include <maya/MDGModifier.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MItDependencyNodes.h>

#include <vector>

namespace kiv::mrl::adaptor::maya {

namespace {

using util::xml::Element;

core::CoreInterface& core() {
    return *core::CoreInterface::cip();
}

MayaAdaptorInterface& adaptor() {
    return *MayaAdaptorInterface::instance();
}

bool readString(const MFnDependencyNode& node, const char* attribute, MString& value) {
    MStatus status;
    const MPlug plug = node.findPlug(attribute, true, &status);
    return status && plug.getValue(value) == MStatus::kSuccess;
}

// Appends the top tools a storage node holds; false when its plugs cannot be read.
bool readStorageNode(const MFnDependencyNode& node, std::vector<Element>& storedTools) {
    MString name;
    MString state;
    if (!readString(node, "AdaptorName", name) || !readString(node, "AdaptorState", state)) {
        return false;
    }
    const util::Base64 decoded{std::string(state.asChar())};
    const Element document = parsedOrEmpty(std::string(decoded.bytes.begin(), decoded.bytes.end()));
    for (int index = 0; index < document.findCount("VXK_Plugin"); ++index) {
        storedTools.push_back(document.find("VXK_Plugin", index));
    }
    return true;
}

} // namespace

bool UtilityManager::Save() {
    adaptor().tagNodes();
    Element state;
    core().saveNodelessToolState(state);
    if (state.children.empty()) {
        return true;
    }
    MDGModifier modifier;
    MStatus status;
    const MObject created = modifier.createNode(StorageNode::typeName, &status);
    if (!status || !modifier.doIt()) {
        return false;
    }
    const MFnDependencyNode storage(created);
    storage.findPlug("AdaptorName", true).setValue(MString(adaptor().getName().c_str()));
    const std::string text = state.serialize("\n", "\t", "");
    storage.findPlug("AdaptorState", true)
        .setValue(MString(util::Base64(text.data(), text.size()).serialize().c_str()));
    return true;
}

// The stored tools go to the core together with the tagged ones, so that the tree keeps its saved
// order. An unreadable storage node is passed over: stopping there would leave the later ones and
// the tags unread, and the clean-up that follows would delete them.
bool UtilityManager::Load() {
    bool complete = true;
    std::vector<Element> storedTools;
    for (MItDependencyNodes iterator; !iterator.isDone(); iterator.next()) {
        const MObject node = iterator.item();
        const MFnDependencyNode dependency(node);
        if (dependency.typeId() == StorageNode::id) {
            complete = readStorageNode(dependency, storedTools) && complete;
        } else if (dependency.typeId() == CStorageNode::id) {
            const Element converted = convertOldSaveData(node);
            if (!converted.value.empty() || !converted.children.empty()) {
                storedTools.push_back(converted);
            }
        }
    }
    adaptor().gatherInstances(storedTools);
    adaptor().uninstallCallbackPaths();
    return complete;
}

bool UtilityManager::StorageCleanup() {
    std::vector<MObject> storageNodes;
    for (MItDependencyNodes iterator; !iterator.isDone(); iterator.next()) {
        const MTypeId type = MFnDependencyNode(iterator.item()).typeId();
        if (type == StorageNode::id || type == CStorageNode::id) {
            storageNodes.push_back(iterator.item());
        }
    }
    for (const MObject& node : storageNodes) {
        MGlobal::deleteNode(node);
    }
    return true;
}

} // namespace kiv::mrl::adaptor::maya
