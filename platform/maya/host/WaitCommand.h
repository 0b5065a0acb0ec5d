#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "wait MS": runs the Qt event loop for that many milliseconds, so that timers (recordings, playback) run.
class WaitCommand : public MPxCommand {
public:
    static void* creator() { return new WaitCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
