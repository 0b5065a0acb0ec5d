// A plug-in built only for the tests of the stand-in host: it registers three commands and a node type,
// installs scene and node callbacks that write into a log, and removes all of it again when unloaded.

#include <maya/MDGMessage.h>
#include <maya/MDGModifier.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnPlugin.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>
#include <maya/MPxNode.h>
#include <maya/MSceneMessage.h>
#include <maya/MSelectionList.h>

#include <string>
#include <vector>

namespace {

const MTypeId testNodeId(0x7F001, 1);

std::vector<std::string>& eventLog() {
    static std::vector<std::string> log;
    return log;
}

std::vector<MCallbackId>& callbackIds() {
    static std::vector<MCallbackId> ids;
    return ids;
}

// "standinTestGreet [WORD…]": answers "hello" followed by the words.
class GreetCommand : public MPxCommand {
public:
    static void* creator() { return new GreetCommand; }
    MStatus doIt(const MArgList& arguments) override {
        MString greeting("hello");
        for (unsigned int i = 0; i < arguments.length(); ++i)
            greeting += MString(" ") + arguments.asString(i);
        setResult(greeting);
        return MStatus::kSuccess;
    }
};

// "standinTestLog [-clear]": the scene events seen so far, in order.
class LogCommand : public MPxCommand {
public:
    static void* creator() { return new LogCommand; }
    MStatus doIt(const MArgList& arguments) override {
        if (arguments.flagIndex("c", "clear") != MArgList::kInvalidArgIndex) {
            eventLog().clear();
            return MStatus::kSuccess;
        }
        MStringArray events;
        for (const auto& event : eventLog())
            events.append(MString(event));
        setResult(events);
        return MStatus::kSuccess;
    }
};

// "standinTestUndoable": an undoable command that reports when it is destroyed, so that scripts see when
// the undo queue lets go of it.
class UndoableCommand : public MPxCommand {
public:
    static void* creator() { return new UndoableCommand; }
    ~UndoableCommand() override { MGlobal::displayInfo("undoable command destroyed"); }
    MStatus doIt(const MArgList&) override { return MStatus::kSuccess; }
    MStatus undoIt() override { return MStatus::kSuccess; }
    MStatus redoIt() override { return MStatus::kSuccess; }
    bool isUndoable() const override { return true; }
};

class TestNode : public MPxNode {
public:
    static void* creator() { return new TestNode; }
    static MStatus initialize() {
        MFnTypedAttribute attribute;
        note = attribute.create("note", "nt", MFnData::kString);
        return addAttribute(note);
    }
    static MObject note;
};

MObject TestNode::note;

struct SceneEvent {
    MSceneMessage::Message message;
    const char* name;
};

const SceneEvent sceneEvents[] = {
    {MSceneMessage::kBeforeNew, "beforeNew"},       {MSceneMessage::kAfterNew, "afterNew"},
    {MSceneMessage::kBeforeOpen, "beforeOpen"},     {MSceneMessage::kAfterOpen, "afterOpen"},
    {MSceneMessage::kBeforeImport, "beforeImport"}, {MSceneMessage::kAfterImport, "afterImport"},
    {MSceneMessage::kBeforeSave, "beforeSave"},     {MSceneMessage::kAfterSave, "afterSave"}};

void onSceneEvent(void* clientData) {
    eventLog().push_back(static_cast<const SceneEvent*>(clientData)->name);
}

// A node made just before the (first) save, so that the file shows what the callback added.
void onBeforeSave(void*) {
    MSelectionList existing;
    if (existing.add("madeBeforeSave"))
        return;
    MDGModifier modifier;
    MObject node = modifier.createNode("standinTestNode");
    modifier.renameNode(node, "madeBeforeSave");
    modifier.doIt();
}

void onNodeAdded(MObject& node, void*) {
    eventLog().push_back("added:" + MFnDependencyNode(node).name().str());
}

} // namespace

PLUGIN_EXPORT MStatus initializePlugin(MObject object) {
    MFnPlugin plugin(object, "Tests", "1.0", "Any");
    MStatus status = plugin.registerCommand("standinTestGreet", GreetCommand::creator);
    if (!status)
        return status;
    if (plugin.registerCommand("standinTestGreet", GreetCommand::creator))
        return MStatus(MStatus::kFailure, "a command name was registered twice");
    status = plugin.registerCommand("standinTestLog", LogCommand::creator);
    if (status)
        status = plugin.registerCommand("standinTestUndoable", UndoableCommand::creator);
    if (status)
        status = plugin.registerNode("standinTestNode", testNodeId, TestNode::creator, TestNode::initialize);
    if (!status)
        return status;
    for (const auto& event : sceneEvents)
        callbackIds().push_back(
            MSceneMessage::addCallback(event.message, onSceneEvent, const_cast<SceneEvent*>(&event)));
    callbackIds().push_back(MSceneMessage::addCallback(MSceneMessage::kBeforeSave, onBeforeSave));
    callbackIds().push_back(MDGMessage::addNodeAddedCallback(onNodeAdded, "transform"));
    return MStatus::kSuccess;
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject object) {
    MFnPlugin plugin(object);
    for (MCallbackId id : callbackIds())
        MMessage::removeCallback(id);
    callbackIds().clear();
    eventLog().clear();
    MStatus status = plugin.deregisterNode(testNodeId);
    if (status)
        status = plugin.deregisterCommand("standinTestUndoable");
    if (status)
        status = plugin.deregisterCommand("standinTestLog");
    if (status)
        status = plugin.deregisterCommand("standinTestGreet");
    MGlobal::displayInfo("test plug-in uninitialized");
    return status;
}
