#include "adaptors/maya/UtilityCallbacks.h"

#include "adaptors/maya/MayaAdaptorInterface.h"
#include "adaptors/maya/UtilityManager.h"

#include <maya/MAnimControl.h>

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
    manager().Save();
}

// Storage nodes and tags exist only in the saved file.
void MayaAfterSaveCallback(void*) {
    manager().StorageCleanup();
    MayaAdaptorInterface::instance()->untagNodes();
}

void MayaAfterLoadCallback(void*) {
    if (manager().loadSuspended) {
        return;
    }
    manager().Load();
    manager().StorageCleanup();
}

void MayaAfterUnloadReferenceCallback(void*) {
    manager();
}

void MayaNodeRemovedCallback(MObject&, void*) {
    manager();
    // With the deletion handling: a removed tool node deletes its tool.
}

void MayaNodeAddedCallback(MObject&, void*) {
    manager();
    // With the deletion handling: an undone deletion brings its tool back.
}

void MayaPlaybackCallback(bool playing, void*) {
    if (playing) {
        manager().uninstallCallbacksOnPlayback();
    } else {
        manager().installCallbacksUninstalledOnPlayback();
    }
}

void MayaCommandCallback(const MString&, void*) {
    manager();
    // With the deletion handling: outside playback, a "delete;" by the user ends with the tools whose
    // nodes it deleted.
}

void MayaTimeChangedCallback(void*) {
    manager().timeChanged();
}

} // namespace kiv::mrl::adaptor::maya
