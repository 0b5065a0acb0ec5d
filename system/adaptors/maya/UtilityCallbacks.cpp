#include "adaptors/maya/UtilityCallbacks.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/undo/UndoManagement.h"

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

namespace {

// Whether a statement of the line is the host's delete, of the selection or of named objects.
bool runsDelete(const std::string& line) {
    const std::string command = "delete";
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t word = line.find_first_not_of(" \t\n", start);
        if (word == std::string::npos) {
            return false;
        }
        const std::size_t end = word + command.size();
        if (line.compare(word, command.size(), command) == 0 &&
            (end == line.size() || line.find_first_of(" \t\n;", end) == end)) {
            return true;
        }
        const std::size_t next = line.find(';', word);
        if (next == std::string::npos) {
            return false;
        }
        start = next + 1;
    }
    return false;
}

} // namespace

// Outside playback, a delete by the user, however it names what goes, ends with the tool nodes that
// its deletion left queued. A command after a save the host gave up on takes the save's storage out
// of the live scene.
void MayaCommandCallback(const MString& command, void*) {
    UtilityManager& utilities = manager();
    if (utilities.isSaveUnderWay()) {
        utilities.finishSave();
    }
    if (!MAnimControl::isPlaying() && runsDelete(command.asChar())) {
        utilities.doAfterDelete();
    }
}

void MayaTimeChangedCallback(void*) {
    manager().timeChanged();
}

void MayaBeforeUndoCheck(bool* retCode, void*) {
    *retCode = !UndoManagement::instance()->refusesUndo();
}

} // namespace kiv::mrl::adaptor::maya
