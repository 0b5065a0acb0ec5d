#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "undoInfo -length N", "undoInfo -infinity on|off", "undoInfo -query -length|-infinity": the undo queue's
// limit.
class UndoInfoCommand : public MPxCommand {
public:
    static void* creator() { return new UndoInfoCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
