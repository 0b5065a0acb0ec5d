#pragma once

#include <maya/MPxCommand.h>

namespace kiv::mrl::adaptor::maya {

// "VexloUndoWrapperII -id N": the host's undo entry of one accepted bracket of the adaptor's undo
// stack. Undo and redo step the stack by one bracket; when the host forgets the entry, the
// bracket's units go. Only the entry the stack issues itself is kept: the command typed with any
// other id changes nothing and leaves no entry.
class VexloUndoWrapper : public MPxCommand {
public:
    static void* creator() { return new VexloUndoWrapper; }
    VexloUndoWrapper() = default;
    ~VexloUndoWrapper() override;

    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return undoable; }

private:
    double identifier = -1.0;
    bool undoable = true;
    // The stack issued this entry, so the bracket's units are the entry's.
    bool owned = false;
};

} // namespace kiv::mrl::adaptor::maya
