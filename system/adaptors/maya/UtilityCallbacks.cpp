#include "adaptors/maya/UtilityCallbacks.h"

#include "adaptors/maya/UtilityManager.h"

#include <maya/MAnimControl.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

namespace {

UtilityManager& manager() {
    return *UtilityManager::instance();
}

} // namespace

void MayaBeforeNewCallback(void*) {
    manager().newScene = true;
    manager().reset();
}

void MayaAfterNewCallback(void*) {
    manager().newScene = false;
}

void MayaBeforeOpenCallback(void*) {
    manager().reset();
}

void MayaBeforeSaveCallback(void*) {
    manager();
    // With the scene storage: the nodeless tools' state written, the tool nodes tagged.
}

void MayaAfterSaveCallback(void*) {
    manager();
    // With the scene storage: its storage nodes and tags taken out of the live scene.
}

void MayaAfterLoadCallback(void*) {
    manager();
    // With the scene storage: the tools of the loaded file rebuilt, its storage nodes removed.
}

void MayaAfterUnloadReferenceCallback(void*) {
    manager();
}

void MayaNodeRemovedCallback(MObject& node, void*) {
    manager().onNodeRemoved(node);
}

void MayaNodeAddedCallback(MObject& node, void*) {
    manager().onNodeAdded(node);
}

void MayaPlaybackCallback(bool playing, void*) {
    if (playing) {
        manager().uninstallCallbacksOnPlayback();
    } else {
        manager().installCallbacksUninstalledOnPlayback();
    }
}

// Outside playback, a "delete;" by the user ends with the tool nodes that its deletion left queued.
void MayaCommandCallback(const MString& command, void*) {
    UtilityManager& utilities = manager();
    if (!MAnimControl::isPlaying() && std::string(command.asChar()).find("delete;") != std::string::npos) {
        utilities.doAfterDelete();
    }
}

void MayaTimeChangedCallback(void*) {
    manager().timeChanged();
}

} // namespace kiv::mrl::adaptor::maya
