#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "undo": undoes the newest applied command of the undo queue.
class UndoCommand : public MPxCommand {
public:
    static void* creator() { return new UndoCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
