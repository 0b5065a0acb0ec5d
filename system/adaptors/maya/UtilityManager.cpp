/*
 * Keeps the host callbacks in step with takes, playback and unloading, and passes tool and take
 * requests on to the core. A pushed id goes on a general stack and, by its flags, also on the
 * recording or playback list; removing it clears it from all three. The adaptor calls the removal
 * for recording when it prepares a take and the reinstallation when the take stops. Unloading
 * raises a flag that blocks reinstallation until resumeAfterUnload lowers it.
 */
#include "adaptors/maya/UtilityManager.h"

#include "adaptors/maya/UtilityCallbacks.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include "runtime/CoreInterface.h"
#include "runtime/UnlockedKey.h"
#include "sdk/Common.h"

#include <maya/MAnimControl.h>
#include <maya/MCommandMessage.h>
#include <maya/MEventMessage.h>
#include <maya/MTime.h>

#include <algorithm>

#include <sys/stat.h>

namespace kiv::mrl::adaptor::maya {

namespace {

// The key the core leaves usable while a take locks the keyboard: F.
constexpr int unlockedKeyF = 70;
constexpr int slowestFactor = 10;

core::CoreInterface& core() {
    return *core::CoreInterface::cip();
}

MayaAdaptorInterface& adaptor() {
    return *MayaAdaptorInterface::instance();
}

// Drops every occurrence of the id; an id that is not in the list changes nothing.
void forget(std::vector<MCallbackId>& ids, MCallbackId id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

} // namespace

UtilityManager::UtilityManager() {
    setUnlockedKeys();
    adaptor().setHotKeys(MayaAdaptorInterface::startKey);
}

void UtilityManager::resumeAfterUnload() {
    if (!unloading) {
        return;
    }
    unloading = false;
    saveUnderWay = false;
    keptStorage.clear();
    lostDuringTake.clear();
    selectionDelete.clear();
    afterDelete.clear();
    resetRemoveVectors();
    // Attaching comes before the keys, since setUnlockedKeys already calls into the core.
    adaptor().attach();
    setUnlockedKeys();
    adaptor().setHotKeys(MayaAdaptorInterface::startKey);
}

void UtilityManager::PushCallback(MCallbackId id, int flags) {
    callbackStack.push_back(id);
    if (flags & removedOnRecording) {
        callbacksUninstalledOnRec.push_back(id);
    }
    if (flags & removedOnPlayback) {
        callbacksUninstalledOnPlayback.push_back(id);
    }
}

// The stack must not be empty, so callers check hasCallbacks first. The host registration and the
// other two lists stay untouched until removeCallback.
MCallbackId UtilityManager::PopCallback() {
    const MCallbackId id = callbackStack.back();
    callbackStack.pop_back();
    return id;
}

void UtilityManager::removeCallback(MCallbackId id) {
    MMessage::removeCallback(id);
    forget(callbackStack, id);
    forget(callbacksUninstalledOnRec, id);
    forget(callbacksUninstalledOnPlayback, id);
}

void UtilityManager::uninstallCallbacks() {
    // Raised before anything is removed, so that a take or playback ending from here on registers
    // no new callback.
    unloading = true;
    while (hasCallbacks()) {
        removeCallback(PopCallback());
    }
    adaptor().uninstallAllParentCallbacks();
    // Callbacks reinstalled after a take or playback are on their own list but not on the stack,
    // so the loop above misses them and these two calls are needed.
    uninstallCallbacksOnRec();
    uninstallCallbacksOnPlayback();
}

void UtilityManager::addCallbacksUninstalledOnRec() {
    PushCallback(MCommandMessage::addCommandCallback(MayaCommandCallback), removedOnRecording);
}

void UtilityManager::uninstallCallbacksOnRec() {
    // Works on a copy because removeCallback erases from the member list, which would invalidate
    // the loop's iterators.
    const std::vector<MCallbackId> ids = callbacksUninstalledOnRec;
    for (const MCallbackId id : ids) {
        removeCallback(id);
    }
}

void UtilityManager::reinstallCallbacksAfterRec() {
    if (!unloading) {
        callbacksUninstalledOnRec.push_back(MCommandMessage::addCommandCallback(MayaCommandCallback));
    }
}

void UtilityManager::uninstallCallbacksOnPlayback() {
    const std::vector<MCallbackId> ids = callbacksUninstalledOnPlayback;
    // Newest first, again over a copy.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        removeCallback(*id);
    }
}

void UtilityManager::installCallbacksUninstalledOnPlayback() {
    if (!unloading) {
        callbacksUninstalledOnPlayback.push_back(
            MEventMessage::addEventCallback("timeChanged", MayaTimeChangedCallback));
    }
}

void UtilityManager::startRecording() {
    core().startRecording();
}

void UtilityManager::stopRecording() {
    core().stopRecording();
}

void UtilityManager::reSimulate() {
    // Runs from the host's current time to the end of the time slider's span.
    core().startResimulate(adaptor().getTime(), adaptor().getSliderSpan().second);
}

void UtilityManager::incSlowMotionFactor() {
    // The factor stays within 1 to 10: at 10 another increase leaves 10, and at 1 a decrease
    // leaves 1.
    core().setSlowMotionFactor(std::min(core().getSlowMotionFactor() + 1, slowestFactor));
}

void UtilityManager::decSlowMotionFactor() {
    core().setSlowMotionFactor(std::max(core().getSlowMotionFactor() - 1, 1));
}

void UtilityManager::selectTool(const std::string& name, bool select) {
    core().selectTool(name, select);
}

void UtilityManager::loadProfile(const std::string& tool, const std::string& profile) {
    core().loadProfile(tool, profile);
}

std::string UtilityManager::createTool(const std::string& type) {
    return core().createTool(type);
}

std::string UtilityManager::cloneTool(const std::string& name) {
    return core().cloneTool(name);
}

void UtilityManager::renameTool(const std::string& name, const std::string& newName) {
    core().renameTool(name, newName);
}

void UtilityManager::deleteTool(const std::string& name) {
    core().deleteTool(name);
}

void UtilityManager::timeChanged() {
    core().onTimeChange(MAnimControl::currentTime().as(MTime::kSeconds));
}

void UtilityManager::setUnlockedKeys() {
    std::vector<core::UnlockedKey> keys{{unlockedKeyF, 0}};
    // Constructing the adaptor attaches the core, so the instance has to exist before the core is
    // given the keys.
    MayaAdaptorInterface::instance();
    core().setUnlockedKeys(keys);
}

void UtilityManager::leaveScene() {
    // A running take is ended first, while the content it works on still exists; reset then clears
    // that content.
    if (core().isRecording()) {
        core().stopRecording();
    }
    reset();
}

void UtilityManager::reset() {
    const std::string dataFolder = Common::getPersonalPath() + "/data/" + adaptor().getFileName() + "/";
    // Creates only the last folder of the path; the result is ignored, so an existing folder is no
    // obstacle.
    mkdir(dataFolder.c_str(), 0755);
    core().resetContent();
    keptStorage.clear();
    selectionDelete.clear();
    afterDelete.clear();
    resetRemoveVectors();
    UndoManagement::instance()->Reset();
    adaptor().reset();
}

} // namespace kiv::mrl::adaptor::maya
