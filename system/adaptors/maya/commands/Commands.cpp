/*
 * Script commands that read their arguments, pass the work to the one UtilityManager and report
 * back to the host. Commands that need a name parse it with ToolNameArguments. Every doIt returns
 * kSuccess, so a calling script can't detect missing arguments from the status; it sees a usage
 * line or, from VexloCreateToolCmd, an empty result.
 */
#include "adaptors/maya/commands/Commands.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/commands/CommandArguments.h"

#include "runtime/CoreInterface.h"

#include <maya/M3dView.h>

namespace kiv::mrl::adaptor::maya {

namespace {

UtilityManager& manager() {
    return *UtilityManager::instance();
}

// A command with missing arguments writes its usage line and still succeeds, so that a script
// calling it goes on.
MStatus usage(const char* line) {
    MStatus(MStatus::kSuccess).perror(line);
    return MStatus::kSuccess;
}

// Sets the command's result, which is how a script receives the name of the tool it created or
// cloned.
MStatus nameResult(const std::string& name) {
    MPxCommand::setResult(MString(name));
    return MStatus::kSuccess;
}

} // namespace

MStatus StartVexloMarluneCmd::doIt(const MArgList&) {
    manager();
    core::CoreInterface::cip()->openMainDlg(M3dView::applicationShell());
    return MStatus::kSuccess;
}

// setHotKeys binds Ctrl+Alt+Space to a command of this name, so it has to work without arguments.
MStatus VexloStartAnimationCmd::doIt(const MArgList&) {
    manager().startRecording();
    return MStatus::kSuccess;
}

// Bound to plain Space only for the length of a take; stopRecording in the adaptor puts the
// earlier binding back.
MStatus VexloStopAnimationCmd::doIt(const MArgList&) {
    manager().stopRecording();
    return MStatus::kSuccess;
}

MStatus VexloReSimulateCmd::doIt(const MArgList&) {
    manager().reSimulate();
    return MStatus::kSuccess;
}

MStatus VexloLoadProfileCmd::doIt(const MArgList& arguments) {
    const ToolNameArguments read(arguments);
    // The name is checked first because the second value is never read without one: with no flag
    // both are empty, and this message is the one shown.
    if (!read.hasName()) {
        return usage("Missing tool name. Usage: VexloLoadProfileCmd -name \"nameOfTool\" \"profileFileName\" "
                     "to load.");
    }
    if (!read.hasSecond()) {
        return usage("Missing profile name. Usage: VexloLoadProfileCmd -name \"nameOfTool\" "
                     "\"profileFileName\" to load.");
    }
    manager().loadProfile(read.name(), read.second());
    return MStatus::kSuccess;
}

MStatus VexloCreateToolCmd::doIt(const MArgList& arguments) {
    const ToolNameArguments read(arguments);
    // Without a name no tool is created and the result is "", with no usage line.
    return nameResult(read.hasName() ? manager().createTool(read.name()) : std::string());
}

MStatus VexloSelectToolCmd::doIt(const MArgList& arguments) {
    const ToolNameArguments read(arguments);
    if (!read.hasName()) {
        return usage("Usage: VexloSelectToolCmd -name \"nameOfTool\" 1 to select.");
    }
    // Kept in toolName, which outlives this call, and passed on from there.
    toolName = MString(read.name());
    // Any nonzero integer selects: "-name arm 1" passes true, while "-name arm 0", "-name arm" and
    // a second value that is no integer all pass false.
    manager().selectTool(toolName.str(), read.secondAsInt() != 0);
    return MStatus::kSuccess;
}

// While recording, "+" is bound to this command's name and "-" to that of the next one, so each
// key press makes one step.
MStatus VexloIncSlowFactorCmd::doIt(const MArgList&) {
    manager().incSlowMotionFactor();
    return MStatus::kSuccess;
}

MStatus VexloDecSlowFactorCmd::doIt(const MArgList&) {
    manager().decSlowMotionFactor();
    return MStatus::kSuccess;
}

// Ignores its arguments: the tool name is fixed, and the result is returned as in
// VexloCreateToolCmd.
MStatus VexloCreate4ZezevozOzoCmd::doIt(const MArgList&) {
    return nameResult(manager().createTool("4ZezevozOzo"));
}

MStatus VexloCloneToolCmd::doIt(const MArgList& arguments) {
    const ToolNameArguments read(arguments);
    if (!read.hasName()) {
        return usage("Usage: VexloCloneToolCmd -name \"nameOfTool\".");
    }
    return nameResult(manager().cloneTool(read.name()));
}

MStatus VexloRenameToolCmd::doIt(const MArgList& arguments) {
    const ToolNameArguments read(arguments);
    // Both names are required, and an empty string counts as missing, so a tool can't be renamed
    // to "" from here.
    if (!read.hasName() || !read.hasSecond()) {
        return usage("Usage: VexloRenameToolCmd -name \"nameOfTool\" \"newName\".");
    }
    manager().renameTool(read.name(), read.second());
    return MStatus::kSuccess;
}

MStatus VexloDeleteToolCmd::doIt(const MArgList& arguments) {
    const ToolNameArguments read(arguments);
    if (!read.hasName()) {
        return usage("Usage: VexloDeleteToolCmd -name \"nameOfTool\".");
    }
    manager().deleteTool(read.name());
    return MStatus::kSuccess;
}

} // namespace kiv::mrl::adaptor::maya
