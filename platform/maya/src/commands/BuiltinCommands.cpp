#include "BuiltinCommands.h"

#include "ConfirmDialogCommand.h"
#include "CreateNodeCommand.h"
#include "CurrentTimeCommand.h"
#include "CurrentUnitCommand.h"
#include "DeleteCommand.h"
#include "DuplicateCommand.h"
#include "EchoCommand.h"
#include "FileCommand.h"
#include "FilterCurveCommand.h"
#include "GetAttrCommand.h"
#include "HotkeyCommand.h"
#include "KeyframeCommand.h"
#include "LoadPluginCommand.h"
#include "LsCommand.h"
#include "NameCommandCommand.h"
#include "CurveCommand.h"
#include "NurbsPlaneCommand.h"
#include "ParentCommand.h"
#include "PlayCommand.h"
#include "PlaybackOptionsCommand.h"
#include "PolyCubeCommand.h"
#include "PolyMergeVertexCommand.h"
#include "PolyPlaneCommand.h"
#include "PolySoftEdgeCommand.h"
#include "PolyTriangulateCommand.h"
#include "PressKeyCommand.h"
#include "RedoCommand.h"
#include "SelectCommand.h"
#include "SetAttrCommand.h"
#include "SetKeyframeCommand.h"
#include "SetsCommand.h"
#include "ShelfCommand.h"
#include "UndoCommand.h"
#include "UndoInfoCommand.h"
#include "UnloadPluginCommand.h"

#include <standin/CommandRegistry.h>

namespace standin {

void registerBuiltinCommands(CommandRegistry& registry) {
    const struct {
        const char* name;
        MCreatorFunction creator;
    } commands[] = {{"undo", UndoCommand::creator},
                    {"redo", RedoCommand::creator},
                    {"undoInfo", UndoInfoCommand::creator},
                    {"setAttr", SetAttrCommand::creator},
                    {"getAttr", GetAttrCommand::creator},
                    {"delete", DeleteCommand::creator},
                    {"duplicate", DuplicateCommand::creator},
                    {"parent", ParentCommand::creator},
                    {"select", SelectCommand::creator},
                    {"file", FileCommand::creator},
                    {"currentTime", CurrentTimeCommand::creator},
                    {"currentUnit", CurrentUnitCommand::creator},
                    {"playbackOptions", PlaybackOptionsCommand::creator},
                    {"play", PlayCommand::creator},
                    {"createNode", CreateNodeCommand::creator},
                    {"polyPlane", PolyPlaneCommand::creator},
                    {"polyCube", PolyCubeCommand::creator},
                    {"curve", CurveCommand::creator},
                    {"nurbsPlane", NurbsPlaneCommand::creator},
                    {"sets", SetsCommand::creator},
                    {"polySoftEdge", PolySoftEdgeCommand::creator},
                    {"polyTriangulate", PolyTriangulateCommand::creator},
                    {"polyMergeVertex", PolyMergeVertexCommand::creator},
                    {"filterCurve", FilterCurveCommand::creator},
                    {"hotkey", HotkeyCommand::creator},
                    {"nameCommand", NameCommandCommand::creator},
                    {"confirmDialog", ConfirmDialogCommand::creator},
                    {"keyframe", KeyframeCommand::creator},
                    {"setKeyframe", SetKeyframeCommand::creator},
                    {"ls", LsCommand::creator},
                    {"echo", EchoCommand::creator},
                    {"loadPlugin", LoadPluginCommand::creator},
                    {"unloadPlugin", UnloadPluginCommand::creator},
                    {"pressKey", PressKeyCommand::creator},
                    {"shelf", ShelfCommand::creator}};
    for (const auto& command : commands)
        registry.add(command.name, command.creator, CommandRegistry::builtinOwner);
}

} // namespace standin
