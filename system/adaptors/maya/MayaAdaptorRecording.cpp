#include "adaptors/maya/MayaAdaptorInterface.h"

#include "adaptors/maya/TextConversions.h"
#include "adaptors/maya/UtilityManager.h"

#include <maya/MGlobal.h>

namespace kiv::mrl::adaptor::maya {

namespace {

// The commands that give the recording keys back their earlier bindings, in installation order.
std::vector<std::string>& hotKeyRestoreCommands() {
    static std::vector<std::string> commands;
    return commands;
}

struct HotKey {
    const char* key;
    const char* modifiers;
    const char* command;
};

const HotKey startHotKey = {"Space", "-ctl -alt", "VexloStartAnimationCmd"};
const HotKey recordingHotKeys[] = {{"+", "", "VexloIncSlowFactorCmd"},
                                   {"-", "", "VexloDecSlowFactorCmd"},
                                   {"Space", "", "VexloStopAnimationCmd"}};

void run(const std::string& command) {
    MGlobal::executeCommand(MString(command), false, false);
}

} // namespace

int MayaAdaptorInterface::prepareDirectRecording(const util::ReturnValue<std::vector<CInterface*>>&) {
    // With the animation curves, first: the take's start time kept for undo, and curves for every
    // recorded node of every tool.
    UtilityManager::instance()->uninstallCallbacksOnRec();
    setHotKeys(recordingKeys);
    // With the animation curves, last: the recording caches of the listed tools' recorded nodes.
    return 0;
}

int MayaAdaptorInterface::prepareCacheRecording(const util::ReturnValue<std::vector<CInterface*>>&) {
    UtilityManager::instance()->uninstallCallbacksOnRec();
    setHotKeys(recordingKeys);
    return 0;
}

int MayaAdaptorInterface::stopRecording() {
    // With the animation curves, first: each recorded node's cache baked into keys and its rotation
    // curves filtered.
    UtilityManager::instance()->reinstallCallbacksAfterRec();
    // With the animation curves: the stop time kept for undo.
    setHotKeys(restoreRecordingKeys);
    return 0;
}

void MayaAdaptorInterface::setHotKey(const std::string& key, const std::string& modifiers,
                                     const std::string& command, std::string& restore) {
    // A query naming "-" would read as a flag, so the host calls that key Dash.
    const std::string query = key == "-" ? "hotkey -q -name Dash " : "hotkey -q -name \"" + key + "\"";
    MString binding;
    MGlobal::executeCommand(MString(query), binding, false, false);
    // The earlier binding is the user's name: it goes back as a string, whatever it holds.
    restore = binding.length() == 0 ? std::string()
                                    : "hotkey -k \"" + key + "\" -name " + melStringLiteral(binding.str());
    run("nameCommand -ann " + command + " -c " + command + " " + command);
    run("hotkey -k \"" + key + "\" " + modifiers + " -name " + command);
}

void MayaAdaptorInterface::setHotKeys(int sets) {
    if (sets & startKey) {
        std::string unrestored;
        setHotKey(startHotKey.key, startHotKey.modifiers, startHotKey.command, unrestored);
    }
    if (sets & recordingKeys) {
        for (const HotKey& hotKey : recordingHotKeys) {
            std::string restore;
            setHotKey(hotKey.key, hotKey.modifiers, hotKey.command, restore);
            hotKeyRestoreCommands().push_back(restore);
        }
    }
    if (sets & restoreRecordingKeys) {
        std::vector<std::string>& commands = hotKeyRestoreCommands();
        while (!commands.empty()) {
            const std::string command = commands.back();
            commands.pop_back();
            if (!command.empty()) {
                run(command);
            }
        }
    }
}

} // namespace kiv::mrl::adaptor::maya
