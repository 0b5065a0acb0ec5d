/*
 * Brings the plug-in up when the host loads it and takes it down again at unload. Loading goes
 * from what needs no manager (resources, folders, shelf, registrations) to the callbacks and the
 * tools of the open scene, so a failed registration returns before any callback is installed.
 * Unloading first silences the host's messages and detaches the core, and only then removes the
 * types and commands. Both ends reach the same utility manager, which is handed every callback id
 * made here.
 */
#include "adaptors/maya/plugin/PluginLifecycle.h"

#include "adaptors/maya/UtilityCallbacks.h"
#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/plugin/Registrations.h"
#include "adaptors/maya/plugin/ShelfCommands.h"
#include "adaptors/maya/plugin/UserFolders.h"

#include "runtime/ResourceBundle.h"

#include <maya/MConditionMessage.h>
#include <maya/MDGMessage.h>
#include <maya/MEventMessage.h>
#include <maya/MFnPlugin.h>
#include <maya/MSceneMessage.h>

namespace kiv::mrl::adaptor::maya {

namespace {

// One scene message and its handler. The handler has the host's basic signature, so a message that
// needs a check or file callback does not fit this table.
struct SceneCallback {
    MSceneMessage::Message message;
    MMessage::MBasicFunction function;
};

// In installation order.
const SceneCallback sceneCallbacks[] = {
    {MSceneMessage::kBeforeNew, MayaBeforeNewCallback},
    {MSceneMessage::kAfterNew, MayaAfterNewCallback},
    {MSceneMessage::kBeforeOpen, MayaBeforeOpenCallback},
    {MSceneMessage::kBeforeSave, MayaBeforeSaveCallback},
    {MSceneMessage::kAfterSave, MayaAfterSaveCallback},
    {MSceneMessage::kAfterOpen, MayaAfterLoadCallback},
    {MSceneMessage::kAfterImport, MayaAfterLoadCallback},
    {MSceneMessage::kAfterReference, MayaAfterLoadCallback},
    {MSceneMessage::kAfterImportReference, MayaAfterLoadCallback},
    {MSceneMessage::kAfterUnloadReference, MayaAfterUnloadReferenceCallback},
};

UtilityManager& manager() {
    return *UtilityManager::instance();
}

// The first use of the utility manager, here, brings up the adaptor and the core; a later load into a
// library the host kept mapped attaches them again.
void installCallbacks() {
    manager().resumeAfterUnload();
    for (const SceneCallback& callback : sceneCallbacks) {
        manager().PushCallback(MSceneMessage::addCallback(callback.message, callback.function), 0);
    }
    // Every dependency node derives from "dependNode", so these two handlers hear of nodes of all
    // types.
    manager().PushCallback(MDGMessage::addNodeRemovedCallback(MayaNodeRemovedCallback, "dependNode"), 0);
    manager().PushCallback(MDGMessage::addNodeAddedCallback(MayaNodeAddedCallback, "dependNode"), 0);
    manager().PushCallback(MConditionMessage::addConditionCallback("playingBack", MayaPlaybackCallback), 0);
    manager().PushCallback(MEventMessage::addEventCheckCallback("BeforeUndo", MayaBeforeUndoCheck), 0);
    manager().PushCallback(MEventMessage::addEventCheckCallback("BeforeRedo", MayaBeforeUndoCheck), 0);
    manager().addCallbacksUninstalledOnRec();
    manager().installCallbacksUninstalledOnPlayback();
}

} // namespace

MStatus initializeAdaptor(MObject object) {
    core::registerResourceBundle();
    createUserFolders();
    MFnPlugin plugin(object, "Pondrel", "7.0", "Any");
    VexloCreateShelf shelf;
    shelf.run(createShelfScript(copyShelfIcon()));
    // A failure has already been reported and rolled back by the callee, so its status is just
    // passed on; the folders and the shelf script have been dealt with by then.
    const MStatus status = registerCommandsAndNodes(plugin);
    if (!status) {
        return status;
    }
    installCallbacks();
    // The tools of a scene opened before the load; its storage nodes go, or the next save would
    // write their tools a second time.
    manager().Load();
    manager().StorageCleanup();
    return MStatus::kSuccess;
}

MStatus uninitializeAdaptor(MObject object) {
    MFnPlugin plugin(object, "Unknown", "Unknown", "Any");
    // Comes before the callbacks go: once they are removed, no after-save message can arrive to
    // end the save.
    if (manager().isSaveUnderWay()) {
        manager().finishSave();
    }
    manager().uninstallCallbacks();
    MayaAdaptorInterface::instance()->detach();
    // On failure the unload ends here, with callbacks and core already gone but the shelf tab and
    // the commands still in place.
    MStatus status = deregisterNodes(plugin);
    if (!status) {
        return status;
    }
    VexloDeleteShelf shelf;
    shelf.run(deleteShelfScript());
    return deregisterCommands(plugin);
}

} // namespace kiv::mrl::adaptor::maya
