#pragma once

#include "sdk/CInterface.h"

#include "kiv/util/Singleton.h"
#include "kiv/util/xml/Element.h"

#include <maya/MObject.h>

#include <maya/MDagModifier.h>
#include <maya/MDagPath.h>
#include <maya/MTypes.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class MObject;

namespace kiv::mrl::core {
class CoreNode;
}

namespace kiv::mrl::adaptor::maya {

class CMayaNode;

// The adaptor's switchboard between the host and the core: it keeps the ids of the host callbacks
// the adaptor installs, takes off those that must stay quiet while recording or while the host plays
// back, and routes the plug-in's commands into the core. Its first use brings up the adaptor, and
// with it the core.
class UtilityManager : public util::Singleton<UtilityManager> {
public:
    // PushCallback flags: the callback also goes while recording, or while the host plays back.
    static constexpr int removedOnRecording = 1;
    static constexpr int removedOnPlayback = 2;

    // Hands the core its unlocked keys and binds the start hot key.
    UtilityManager();
    UtilityManager(const UtilityManager&) = delete;
    UtilityManager& operator=(const UtilityManager&) = delete;
    ~UtilityManager() = default;

    // The plug-in is loaded. In a library the host kept mapped since the plug-in's unload, this
    // manager is as the unload left it: the core is attached again, with its unlocked keys and the
    // start hot key, callbacks may be installed again, and the old scene's bookkeeping is forgotten.
    void resumeAfterUnload();
    void PushCallback(MCallbackId id, int flags);
    // The newest id of the callback stack, taken off it.
    MCallbackId PopCallback();
    bool hasCallbacks() const { return !callbackStack.empty(); }
    // Removes every callback still installed, each once, the tool transforms' ones too. Callbacks
    // are not installed again afterwards: the plug-in is being unloaded.
    void uninstallCallbacks();
    // The command callback, also taken off while recording.
    void addCallbacksUninstalledOnRec();
    void uninstallCallbacksOnRec();
    void reinstallCallbacksAfterRec();
    void uninstallCallbacksOnPlayback();
    // The time-changed callback, taken off while the host plays back.
    void installCallbacksUninstalledOnPlayback();

    // The commands' routes into the core.
    void startRecording();
    void stopRecording();
    // From the host's current time to the end of the playback range.
    void reSimulate();
    // The slow-motion factor, held within 1 to 10.
    void incSlowMotionFactor();
    void decSlowMotionFactor();
    void selectTool(const std::string& name, bool select);
    void loadProfile(const std::string& tool, const std::string& profile);
    // The new instance's name, "" when none was made.
    std::string createTool(const std::string& type);
    // The clone's name, "" when none was made.
    std::string cloneTool(const std::string& name);
    void renameTool(const std::string& name, const std::string& newName);
    void deleteTool(const std::string& name);
    // Hands the host's current time to the core.
    void timeChanged();
    void setUnlockedKeys();

    // The scene is reset: the adaptor's data folder is made, every tool goes and the undo stack is
    // emptied.
    void reset();

    // The scene's storage: just before the host saves, the tool nodes are tagged and the tools
    // without nodes written into a new storage node (false when it cannot be made); after a load,
    // the tools of every storage node and tag are rebuilt (false when a storage node could not be
    // read; the user is told, and the others and the tags are loaded all the same); the clean-up
    // deletes every storage node of the scene but those a load could not read.
    bool Save();
    bool Load();
    bool StorageCleanup();
    // After the host's save, or, when the host gave the save up, at the next command, the next save
    // or the unload: the storage node and the tags leave the live scene again.
    void finishSave();
    bool isSaveUnderWay() const { return saveUnderWay; }
    // The scene is about to go: a take or re-simulation that runs ends first, as the user's stop
    // would end it, then the scene is reset.
    void leaveScene();
    // The tool a storage node of the earlier generation holds, as saved state of version "2.5".
    util::xml::Element convertOldSaveData(MObject node);

    // From the host's before-new message to its after-new message: node messages of the old scene's
    // teardown start nothing.
    void beginNewScene() { newScene = true; }
    void endNewScene() { newScene = false; }
    bool isNewSceneUnderWay() const { return newScene; }
    // While loads are held, a load of the host does not rebuild tools: a merged file's tools stay out.
    void holdLoads(bool held) { loadSuspended = held; }
    bool areLoadsHeld() const { return loadSuspended; }

    // A tool node the user deletes with the host's own delete takes its whole tool with it, inside the
    // host's delete command: the host's undo of that command brings the tool back, its redo deletes the
    // tool again. The tool's nodes that the host is not deleting itself go once the command has run.
    void onNodeRemoved(MObject& node);
    void onNodeAdded(MObject& node);
    // The registered nodes of the host's selection, with their registered children.
    void handleSelectionDelete();
    void addAfterDelete(MDagPath path);
    // Deletes the queued transforms, newest first, as one bracket.
    void doAfterDelete();
    void resetRemoveVectors();
    // At the end of a take or re-simulation: the tool nodes the host deleted meanwhile, which the take
    // had to leave alone, take their tools with them, unless the tool goes on without each of them and
    // they only leave it. The user hears once of each tool; it is all part of the take's undo step.
    void settleNodesLostDuringTake();
    // A node object is gone for good: it leaves the selection list, and a deletion that listed it is
    // forgotten, so that no later tool is ever taken for the deleted one.
    void forgetNode(const core::CoreNode* node);
    // A copy of the node's transform, below the parent's transform or at the top of the scene, as a new
    // registered node of the same tool named after the node with "_clone"; without keepChildren the
    // copy keeps its shapes only. One bracket; null, with nothing left behind, when no copy is made.
    CMayaNode* cloneNode(CMayaNode* node, CNode* parent, bool keepChildren);

    // How a deleted tool node's object goes: the host has deleted it, or deletes it with its selection,
    // and nothing is made; a host deletion is under way, and the transform waits until the host's
    // delete command has run; otherwise the returned modifier deletes the transform at once when
    // deleteHostObject is set, its removal being the plug-in's own.
    std::unique_ptr<MDagModifier> removeNodeObject(CMayaNode* node, const MDagPath& transform,
                                                   bool deleteHostObject);
    bool isCloning() const { return cloning; }
    // The tools deleted through a host deletion, with their nodes when the deletion began, and the nodes
    // the host is deleting with its selection.
    const std::vector<CInterface*>& getRemoveInterfaces() const { return removeInterfaces; }
    const std::vector<std::vector<core::CoreNode*>>& getRemoveNodeLists() const { return removeNodeLists; }
    const std::vector<CMayaNode*>& getSelectionDelete() const { return selectionDelete; }

private:
    // Removes the callback unless it is removed already; forgets it on every list.
    void removeCallback(MCallbackId id);
    // Drops one tool's deletion from both lists.
    void forgetRemoval(std::size_t entry);
    void deleteToolOfLostNode(CInterface* tool, const CMayaNode& node);
    void dropLostNode(CMayaNode* node);

    std::vector<MCallbackId> callbackStack;
    std::vector<MCallbackId> callbacksUninstalledOnRec;
    std::vector<MCallbackId> callbacksUninstalledOnPlayback;
    bool unloading = false;
    // From the storage written for a save until the clean-up after it.
    bool saveUnderWay = false;
    // Storage nodes a load could not read: they stay as they are until the scene is saved.
    std::vector<MObject> keptStorage;
    // Tool nodes whose objects the host deleted while a take ran, in the order it deleted them.
    std::vector<CMayaNode*> lostDuringTake;
    bool newScene = false;
    bool loadSuspended = false;
    // The nodes the host is deleting with its selection.
    std::vector<CMayaNode*> selectionDelete;
    // For each tool deleted through a host deletion, its nodes when the deletion began, and the tool.
    std::vector<std::vector<core::CoreNode*>> removeNodeLists;
    std::vector<CInterface*> removeInterfaces;
    // Transforms of deleted tool nodes to delete once the host's delete command has run.
    std::vector<MDagPath> afterDelete;
    // While a tool node deletes its own object: removals are the plug-in's own.
    bool deletingNode = false;
    // While the host's delete command takes a tool with it: the tool's objects that the host is not
    // deleting itself must wait until the command has run, also once the selected ones are done.
    bool hostDeleting = false;
    // While a node is cloned: parent changes are the plug-in's own.
    bool cloning = false;
};

} // namespace kiv::mrl::adaptor::maya
