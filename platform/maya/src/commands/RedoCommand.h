#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "redo": redoes the oldest undone command of the undo queue.
class RedoCommand : public MPxCommand {
public:
    static void* creator() { return new RedoCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
