// The scene holds the plug-in's whole state: tools that own nodes in tags on those nodes, the
// other tools in a storage node that exists only in the saved file.
#include "adaptors/maya/UtilityManager.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/storage/CStorageNode.h"
#include "adaptors/maya/storage/ParsedText.h"
#include "adaptors/maya/storage/StorageNode.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include "runtime/CoreInterface.h"

#include "kiv/gui/component/WarningBox.h"
#include "kiv/util/Base64.h"

#include <maya/MDGModifier.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MItDependencyNodes.h>

#include <algorithm>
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

// Appends the top tools a storage node holds; false when its plugs cannot be read or its state is
// no saved tool tree.
bool readStorageNode(const MFnDependencyNode& node, std::vector<Element>& storedTools) {
    MString name;
    MString state;
    if (!readString(node, "AdaptorName", name) || !readString(node, "AdaptorState", state)) {
        return false;
    }
    const util::Base64 decoded{std::string(state.asChar())};
    const Element document = parsedOrEmpty(std::string(decoded.bytes.begin(), decoded.bytes.end()));
    if (document.value != "VXK") {
        return false;
    }
    for (int index = 0; index < document.findCount("VXK_Plugin"); ++index) {
        storedTools.push_back(document.find("VXK_Plugin", index));
    }
    return true;
}

void reportDamagedStorage(const std::vector<MObject>& damaged) {
    std::string names;
    for (const MObject& node : damaged) {
        names += std::string(MFnDependencyNode(node).name().asChar()) + "\n";
    }
    const gui::component::WarningBox box(
        QStringLiteral("Load error"),
        QString::fromStdString("The plug-in's saved state could not be read from these nodes; the tools "
                               "it held are not loaded. The nodes stay in the scene until it is saved:\n\n" +
                               names));
}

// Restoring the tools of a scene is no step of the user's: an undo right after it must not take them
// out again, so the bracket the restoring opens is settled instead of becoming a host entry. Its
// identifier never reached the host, so the next bracket takes it.
void restoreTools(const std::vector<Element>& storedTools) {
    UndoManagement& stack = *UndoManagement::instance();
    const bool settle = !stack.Recording();
    const int lastId = stack.currentId;
    if (settle) {
        stack.Begin("Restoring tools");
    }
    adaptor().gatherInstances(storedTools);
    if (settle) {
        stack.Settle();
        stack.currentId = lastId;
    }
}

} // namespace

// Whatever an earlier save or load left in the scene goes first, so that the file holds one storage
// node at most.
bool UtilityManager::Save() {
    if (saveUnderWay) {
        finishSave();
    }
    keptStorage.clear();
    StorageCleanup();
    saveUnderWay = true;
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
// the tags unread. The user hears of it, and it stays as it is, untouched by the clean-up, until the
// scene is saved.
bool UtilityManager::Load() {
    std::vector<MObject> damaged;
    std::vector<Element> storedTools;
    for (MItDependencyNodes iterator; !iterator.isDone(); iterator.next()) {
        const MObject node = iterator.item();
        const MFnDependencyNode dependency(node);
        if (dependency.typeId() == StorageNode::id) {
            if (!readStorageNode(dependency, storedTools)) {
                damaged.push_back(node);
            }
        } else if (dependency.typeId() == CStorageNode::id) {
            const Element converted = convertOldSaveData(node);
            if (!converted.value.empty() || !converted.children.empty()) {
                storedTools.push_back(converted);
            }
        }
    }
    restoreTools(storedTools);
    adaptor().uninstallCallbackPaths();
    if (!damaged.empty()) {
        reportDamagedStorage(damaged);
    }
    keptStorage.insert(keptStorage.end(), damaged.begin(), damaged.end());
    return damaged.empty();
}

void UtilityManager::finishSave() {
    saveUnderWay = false;
    StorageCleanup();
    adaptor().untagNodes();
}

bool UtilityManager::StorageCleanup() {
    std::vector<MObject> storageNodes;
    for (MItDependencyNodes iterator; !iterator.isDone(); iterator.next()) {
        const MTypeId type = MFnDependencyNode(iterator.item()).typeId();
        const bool kept =
            std::find(keptStorage.begin(), keptStorage.end(), iterator.item()) != keptStorage.end();
        if ((type == StorageNode::id || type == CStorageNode::id) && !kept) {
            storageNodes.push_back(iterator.item());
        }
    }
    for (const MObject& node : storageNodes) {
        MGlobal::deleteNode(node);
    }
    return true;
}

} // namespace kiv::mrl::adaptor::maya
