#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "pressKey KEY [-ctl] [-alt] [-sht]": presses and releases the key: the host program's windows get it, and
// the name command bound to it runs.
class PressKeyCommand : public MPxCommand {
public:
    static void* creator() { return new PressKeyCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
