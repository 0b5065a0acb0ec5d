#include "adaptors/maya/UtilityCallbacks.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"

#include <maya/MAnimControl.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

namespace {

UtilityManager& manager() {
    return *UtilityManager::instance();
}

} // namespace

void MayaBeforeNewCallback(void*) {
    manager().beginNewScene();
    manager().leaveScene();
}

void MayaAfterNewCallback(void*) {
    manager().endNewScene();
}

void MayaBeforeOpenCallback(void*) {
    manager().leaveScene();
}

void MayaBeforeSaveCallback(void*) {
    manager().Save();
}

// Storage nodes and tags exist only in the saved file.
void MayaAfterSaveCallback(void*) {
    manager().finishSave();
}

void MayaAfterLoadCallback(void*) {
    if (manager().areLoadsHeld()) {
        return;
    }
    manager().Load();
    manager().StorageCleanup();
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
// A command after a save the host gave up on takes the save's storage out of the live scene.
void MayaCommandCallback(const MString& command, void*) {
    UtilityManager& utilities = manager();
    if (utilities.isSaveUnderWay()) {
        utilities.finishSave();
    }
    if (!MAnimControl::isPlaying() && std::string(command.asChar()).find("delete;") != std::string::npos) {
        utilities.doAfterDelete();
    }
}

void MayaTimeChangedCallback(void*) {
    manager().timeChanged();
}

} // namespace kiv::mrl::adaptor::maya
