#include "adaptors/maya/UtilityCallbacks.h"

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

// The scene storage writes the nodeless tools' state and tags the tool nodes here, with it.
void MayaBeforeSaveCallback(void*) {
    manager();
}

// The scene storage takes its storage nodes and tags out of the live scene here, with it.
void MayaAfterSaveCallback(void*) {
    manager();
}

// The scene storage rebuilds the tools of the loaded file here, with it.
void MayaAfterLoadCallback(void*) {
    manager();
}

void MayaAfterUnloadReferenceCallback(void*) {
    manager();
}

// The deletion handling hears of removed and added tool nodes here, with it.
void MayaNodeRemovedCallback(MObject&, void*) {
    manager();
}

void MayaNodeAddedCallback(MObject&, void*) {
    manager();
}

void MayaPlaybackCallback(bool playing, void*) {
    if (playing) {
        manager().uninstallCallbacksOnPlayback();
    } else {
        manager().installCallbacksUninstalledOnPlayback();
    }
}

// A deletion by the user ("delete;") deletes the tools whose nodes went with it here, with the
// deletion handling; nothing is done while the host plays back.
void MayaCommandCallback(const MString&, void*) {
    manager();
}

void MayaTimeChangedCallback(void*) {
    manager().timeChanged();
}

} // namespace kiv::mrl::adaptor::maya
