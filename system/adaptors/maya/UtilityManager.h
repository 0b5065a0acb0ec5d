#pragma once

#include "kiv/util/Singleton.h"
#include "kiv/util/xml/Element.h"

#include <maya/MObject.h>

#include <maya/MTypes.h>

#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya {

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
    // read; the others and the tags are loaded all the same); the clean-up deletes every storage
    // node of the scene.
    bool Save();
    bool Load();
    bool StorageCleanup();
    // The tool a storage node of the earlier generation holds, as saved state of version "2.5".
    util::xml::Element convertOldSaveData(MObject node);

    // From the host's before-new message to its after-new message.
    bool newScene = false;
    // While set, a load of the host does not rebuild tools: a merged file's tools stay out.
    bool loadSuspended = false;

private:
    // Removes the callback unless it is removed already; forgets it on every list.
    void removeCallback(MCallbackId id);

    std::vector<MCallbackId> callbackStack;
    std::vector<MCallbackId> callbacksUninstalledOnRec;
    std::vector<MCallbackId> callbacksUninstalledOnPlayback;
    bool unloading = false;
};

} // namespace kiv::mrl::adaptor::maya
