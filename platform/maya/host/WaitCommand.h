#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "wait MS": runs the Qt event loop for that many milliseconds, so that timers (recordings, playback)
// run. "wait -while COMMAND [-timeout MS]": runs the event loop for as long as the command's result is
// true (neither empty nor 0), so that a script waits for something to end rather than guessing how
// long it takes; it fails when the condition still holds after the time-out (a minute by default).
class WaitCommand : public MPxCommand {
public:
    static void* creator() { return new WaitCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
