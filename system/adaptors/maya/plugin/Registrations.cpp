/*
 * Registers and deregisters the plug-in's commands and node types from static tables. Registration
 * walks the tables forwards, commands before nodes, and notes an undo step after each success; a
 * failure plays those steps backwards. Deregistration is split in two so that the caller can act
 * between nodes and commands. Nodes go in reverse table order, while commands follow a name list
 * of their own, so a new command has to be entered in both the command table and that list.
 */
#include "adaptors/maya/plugin/Registrations.h"

#include "adaptors/maya/commands/Commands.h"
#include "adaptors/maya/commands/VexloUndoWrapper.h"
#include "adaptors/maya/storage/CStorageNode.h"
#include "adaptors/maya/storage/StorageNode.h"

#include <cstring>
#include <functional>
#include <vector>

namespace kiv::mrl::adaptor::maya {

namespace {

// What it takes to register a command and to report a failure. The messages are kept as whole
// texts because they do not always carry the registered name: VexloShowUICmd reports its failed
// registration as StartVexloMarluneCmd.
struct CommandEntry {
    const char* name;
    MCreatorFunction creator;
    const char* registerFailure;
    // Null for a deregistration whose status is not checked.
    const char* deregisterFailure;
};

// In registration order.
const CommandEntry commands[] = {
    {"VexloShowUICmd", StartVexloMarluneCmd::creator, "registerCommand StartVexloMarluneCmd failed",
     "deregisterCommand VexloShowUICmd failed"},
    {"VexloUndoWrapperII", VexloUndoWrapper::creator, "registerCommand VexloUndoWrapperII failed",
     "deregisterCommand VexloUndoWrapperII failed"},
    {"VexloStartAnimationCmd", VexloStartAnimationCmd::creator,
     "registerCommand VexloStartAnimationCmd failed", "deregisterCommand VexloStartAnimationCmd failed"},
    {"VexloStopAnimationCmd", VexloStopAnimationCmd::creator, "registerCommand VexloStopAnimationCmd failed",
     "deregisterCommand VexloStopAnimationCmd failed"},
    {"VexloReSimulateCmd", VexloReSimulateCmd::creator, "registerCommand VexloReSimulate failed",
     "deregisterCommand VexloReSimulate failed"},
    {"VexloLoadProfileCmd", VexloLoadProfileCmd::creator, "registerCommand VexloLoadProfileCmd failed",
     "deregisterCommand VexloLoadProfileCmd failed"},
    {"VexloCreateToolCmd", VexloCreateToolCmd::creator, "registerCommand VexloCreateToolCmd failed",
     "deregisterCommand VexloCreateToolCmd failed"},
    {"VexloSelectToolCmd", VexloSelectToolCmd::creator, "registerCommand VexloSelectToolCmd failed",
     "deregisterCommand VexloSelectToolCmd failed"},
    {"VexloIncSlowFactorCmd", VexloIncSlowFactorCmd::creator, "registerCommand VexloIncSlowFactorCmd failed",
     "deregisterCommand VexloIncSlowFactorCmd failed"},
    {"VexloDecSlowFactorCmd", VexloDecSlowFactorCmd::creator, "registerCommand VexloDecSlowFactorCmd failed",
     "deregisterCommand VexloDecSlowFactorCmd failed"},
    {"VexloCreate4ZezevozOzoCmd", VexloCreate4ZezevozOzoCmd::creator,
     "registerCommand VexloCreate4ZezevozOzoCmd failed", nullptr},
    {"VexloCloneToolCmd", VexloCloneToolCmd::creator, "registerCommand VexloCloneToolCmd failed", nullptr},
    {"VexloRenameToolCmd", VexloRenameToolCmd::creator, "registerCommand VexloRenameToolCmd failed", nullptr},
    {"VexloDeleteToolCmd", VexloDeleteToolCmd::creator, "registerCommand VexloDeleteToolCmd failed", nullptr},
};

// Neither the table's order nor its reverse. Each name must match a table entry exactly and stand
// here once: a command left out would stay registered after an unload.
const char* const commandDeregistrationOrder[] = {
    "VexloIncSlowFactorCmd", "VexloDecSlowFactorCmd", "VexloCreate4ZezevozOzoCmd", "VexloCloneToolCmd",
    "VexloRenameToolCmd",    "VexloDeleteToolCmd",    "VexloStartAnimationCmd",    "VexloStopAnimationCmd",
    "VexloSelectToolCmd",    "VexloLoadProfileCmd",   "VexloCreateToolCmd",        "VexloReSimulateCmd",
    "VexloUndoWrapperII",    "VexloShowUICmd"};

// The id is held by reference, so it is read when the node is registered or deregistered. The
// table thus does not depend on the node classes' static ids being constructed before it.
struct NodeEntry {
    const char* typeName;
    const MTypeId& id;
    MCreatorFunction creator;
    MInitializeFunction initialize;
    const char* registerFailure;
    const char* deregisterFailure;
};

// In registration order; deregistered the other way round.
const NodeEntry nodes[] = {
    {StorageNode::typeName, StorageNode::id, StorageNode::creator, StorageNode::initialize,
     "registerNode StorageNode failed", "deregisterNode StorageNode failed"},
    {CStorageNode::typeName, CStorageNode::id, CStorageNode::creator, CStorageNode::initialize,
     "registerNode CStorageNode failed", "deregisterNode CStorageNode failed"}};

// An unknown name yields the first entry, VexloShowUICmd, rather than an error. The names in the
// deregistration list all have an entry, so the loop there does not reach that fallback.
const CommandEntry& commandNamed(const char* name) {
    for (const CommandEntry& entry : commands) {
        if (std::strcmp(entry.name, name) == 0) {
            return entry;
        }
    }
    return commands[0];
}

// Hands the status back so that a caller can report and return in one statement.
MStatus failed(const MStatus& status, const char* message) {
    status.perror(message);
    return status;
}

} // namespace

MStatus registerCommandsAndNodes(MFnPlugin& plugin) {
    // Holds one step per success so far, and is dropped unused when everything registers. If
    // VexloStartAnimationCmd, the third command, fails, it holds two steps: VexloUndoWrapperII is
    // deregistered first, then VexloShowUICmd.
    std::vector<std::function<void()>> undoRegistrations;
    const auto rollBack = [&undoRegistrations](const MStatus& status, const char* message) {
        failed(status, message);
        for (auto undo = undoRegistrations.rbegin(); undo != undoRegistrations.rend(); ++undo) {
            (*undo)();
        }
        // The statuses of the undo steps are ignored, so the caller gets the failure that started
        // the rollback.
        return status;
    };
    for (const CommandEntry& entry : commands) {
        const MStatus status = plugin.registerCommand(entry.name, entry.creator);
        if (!status) {
            return rollBack(status, entry.registerFailure);
        }
        // Added only after the success check, so the failing step itself is not undone. The
        // captured entry refers to the static table and the plugin to the caller's object; both
        // outlive the list.
        undoRegistrations.push_back([&plugin, &entry] { plugin.deregisterCommand(entry.name); });
    }
    // The same undo list goes on here: if CStorageNode fails, StorageNode is deregistered and then
    // all the commands, from VexloDeleteToolCmd back to VexloShowUICmd.
    for (const NodeEntry& entry : nodes) {
        const MStatus status = plugin.registerNode(entry.typeName, entry.id, entry.creator, entry.initialize,
                                                   MPxNode::kDependNode);
        if (!status) {
            return rollBack(status, entry.registerFailure);
        }
        undoRegistrations.push_back([&plugin, &entry] { plugin.deregisterNode(entry.id); });
    }
    return MStatus::kSuccess;
}

MStatus deregisterNodes(MFnPlugin& plugin) {
    // CStorageNode goes first; if that fails, StorageNode stays registered.
    for (auto entry = std::rbegin(nodes); entry != std::rend(nodes); ++entry) {
        const MStatus status = plugin.deregisterNode(entry->id);
        if (!status) {
            return failed(status, entry->deregisterFailure);
        }
    }
    return MStatus::kSuccess;
}

MStatus deregisterCommands(MFnPlugin& plugin) {
    // Overwritten by each step, so the value returned after the loop is that of the last name,
    // VexloShowUICmd. That step is checked, so reaching the end means success.
    MStatus status;
    for (const char* name : commandDeregistrationOrder) {
        const CommandEntry& entry = commandNamed(name);
        status = plugin.deregisterCommand(entry.name);
        // With a null message a failure is passed over: if VexloCloneToolCmd fails, the loop goes
        // on to VexloRenameToolCmd, whose status replaces it. The unchecked commands must
        // therefore not come last in the list, or their failure would be returned without a
        // message.
        if (!status && entry.deregisterFailure) {
            return failed(status, entry.deregisterFailure);
        }
    }
    return status;
}

} // namespace kiv::mrl::adaptor::maya
