#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"

#include "adaptors/maya/TextConversions.h"
#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/nodes/CMayaNode.h"
#include "adaptors/maya/undo/CDagModifierRestoreObj.h"
#include "adaptors/maya/undo/CTimesliderRestoreObj.h"
#include "adaptors/maya/undo/KeyModification.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include <maya/MAnimControl.h>
#include <maya/MAnimUtil.h>
#include <maya/MDagModifier.h>
#include <maya/MFnDagNode.h>
#include <maya/MGlobal.h>
#include <maya/MObjectArray.h>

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

// The rotation channels in the order the filter command names their curves.
const char* const filteredRotations[] = {"rz", "ry", "rx"};

// Makes the node's rotation curves continuous again where the baked rotations jump between
// equivalent angles; the command is part of the take's undo step. Only a node the take baked is
// filtered: the filter would unwind a turn the user keyed on a node the take left alone. A node without rotation curves
// has nothing to filter and records nothing.
void filterRotations(const CMayaNode& node, MayaAdaptorInterface& adaptor) {
    const MFnDagNode transform(node.getPath().transform());
    std::string curves;
    for (const char* channel : filteredRotations) {
        MObjectArray found;
        if (MAnimUtil::findAnimation(transform.findPlug(channel), found)) {
            curves += std::string(MFnDependencyNode(found[0]).name().asChar()) + " ";
        }
    }
    if (curves.empty()) {
        return;
    }
    auto* modifier = new MDagModifier;
    modifier->commandToExecute(MString("filterCurve " + curves));
    modifier->doIt();
    adaptor.addUndo(new CDagModifierRestoreObj(modifier, 0));
}

} // namespace

void MayaAdaptorInterface::createAnimations() {
    const KeyModification edits;
    cleanNodeList();
    for (CMayaNode* node : nodes) {
        if (node && node->isKeyTransform()) {
            node->createAnimations();
        }
    }
}

int MayaAdaptorInterface::prepareDirectRecording(const util::ReturnValue<std::vector<CInterface*>>& tools) {
    UndoManagement::instance()->beginTake();
    addUndo(new CTimesliderRestoreObj(MAnimControl::currentTime()));
    createAnimations();
    UtilityManager::instance()->uninstallCallbacksOnRec();
    setHotKeys(recordingKeys);
    for (CInterface* tool : *tools) {
        std::vector<core::CoreNode*> owned;
        getNodeList(tool, util::ReturnValue<std::vector<core::CoreNode*>>(owned));
        for (core::CoreNode* node : owned) {
            auto* mayaNode = static_cast<CMayaNode*>(node);
            if (mayaNode && mayaNode->isKeyTransform()) {
                mayaNode->initCache(getTime());
            }
        }
    }
    noteSceneEdit();
    return 0;
}

int MayaAdaptorInterface::prepareCacheRecording(const util::ReturnValue<std::vector<CInterface*>>&) {
    UndoManagement::instance()->beginTake();
    UtilityManager::instance()->uninstallCallbacksOnRec();
    setHotKeys(recordingKeys);
    noteSceneEdit();
    return 0;
}

int MayaAdaptorInterface::stopRecording() {
    releaseHeldKeys();
    UtilityManager::instance()->settleNodesLostDuringTake();
    for (CMayaNode* node : nodes) {
        if (node) {
            node->forgetKeyedPose();
        }
        if (node && node->isKeyTransform() && !node->isSnapshot() && node->finishCache()) {
            filterRotations(*node, *this);
        }
    }
    UtilityManager::instance()->reinstallCallbacksAfterRec();
    addUndo(new CTimesliderRestoreObj(MAnimControl::currentTime()));
    setHotKeys(restoreRecordingKeys);
    UndoManagement::instance()->endTake();
    noteSceneEdit();
    return 0;
}

void MayaAdaptorInterface::showCachedPoses(double time) {
    for (CMayaNode* node : nodes) {
        if (node->isCacheActive()) {
            node->updateTransformFromCache(time);
        }
    }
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
