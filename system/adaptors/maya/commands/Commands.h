#pragma once

#include <maya/MPxCommand.h>

namespace kiv::mrl::adaptor::maya {

// A command that takes no part in the host's undo queue: undo and redo do nothing.
class PlainCommand : public MPxCommand {
public:
    MStatus undoIt() override { return MStatus::kSuccess; }
    MStatus redoIt() override { return MStatus::kSuccess; }
    bool isUndoable() const override { return false; }
};

// "VexloShowUICmd": opens the main window in the host's window, or brings it to the front.
class StartVexloMarluneCmd : public PlainCommand {
public:
    static void* creator() { return new StartVexloMarluneCmd; }
    MStatus doIt(const MArgList& arguments) override;
};

// "VexloStartAnimationCmd": starts a take.
class VexloStartAnimationCmd : public PlainCommand {
public:
    static void* creator() { return new VexloStartAnimationCmd; }
    MStatus doIt(const MArgList& arguments) override;
};

// "VexloStopAnimationCmd": stops the take.
class VexloStopAnimationCmd : public PlainCommand {
public:
    static void* creator() { return new VexloStopAnimationCmd; }
    MStatus doIt(const MArgList& arguments) override;
};

// "VexloReSimulateCmd": re-simulates from the current time to the end of the playback range.
class VexloReSimulateCmd : public PlainCommand {
public:
    static void* creator() { return new VexloReSimulateCmd; }
    MStatus doIt(const MArgList& arguments) override;
};

// "VexloLoadProfileCmd -name TOOL PROFILE": applies the tool's configuration profile.
class VexloLoadProfileCmd : public PlainCommand {
public:
    static void* creator() { return new VexloLoadProfileCmd; }
    MStatus doIt(const MArgList& arguments) override;
};

// "VexloCreateToolCmd -name TYPE": creates a tool; the result is its name, "" when none was made.
class VexloCreateToolCmd : public PlainCommand {
public:
    static void* creator() { return new VexloCreateToolCmd; }
    MStatus doIt(const MArgList& arguments) override;
};

// "VexloSelectToolCmd -name TOOL 1": selects the tool's scene nodes when the number is not 0.
class VexloSelectToolCmd : public PlainCommand {
public:
    static void* creator() { return new VexloSelectToolCmd; }
    MStatus doIt(const MArgList& arguments) override;

private:
    MString toolName;
};

// "VexloIncSlowFactorCmd": slows the take's clock down one step more, up to factor 10.
class VexloIncSlowFactorCmd : public PlainCommand {
public:
    static void* creator() { return new VexloIncSlowFactorCmd; }
    MStatus doIt(const MArgList& arguments) override;
};

// "VexloDecSlowFactorCmd": one step less, down to factor 1.
class VexloDecSlowFactorCmd : public PlainCommand {
public:
    static void* creator() { return new VexloDecSlowFactorCmd; }
    MStatus doIt(const MArgList& arguments) override;
};

// "VexloCreate4ZezevozOzoCmd": creates a four-wheeler; the result is its name, "" when none was made.
class VexloCreate4ZezevozOzoCmd : public PlainCommand {
public:
    static void* creator() { return new VexloCreate4ZezevozOzoCmd; }
    MStatus doIt(const MArgList& arguments) override;
};

// "VexloCloneToolCmd -name TOOL": clones the tool; the result is the clone's name, "" when none.
class VexloCloneToolCmd : public PlainCommand {
public:
    static void* creator() { return new VexloCloneToolCmd; }
    MStatus doIt(const MArgList& arguments) override;
};

// "VexloRenameToolCmd -name TOOL NEWNAME".
class VexloRenameToolCmd : public PlainCommand {
public:
    static void* creator() { return new VexloRenameToolCmd; }
    MStatus doIt(const MArgList& arguments) override;
};

// "VexloDeleteToolCmd -name TOOL".
class VexloDeleteToolCmd : public PlainCommand {
public:
    static void* creator() { return new VexloDeleteToolCmd; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace kiv::mrl::adaptor::maya
