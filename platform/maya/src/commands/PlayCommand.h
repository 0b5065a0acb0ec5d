#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "play" starts playback, "play -state off" stops it, "play -query -state" tells whether it runs.
// Frames advance while the host program runs its event loop.
class PlayCommand : public MPxCommand {
public:
    static void* creator() { return new PlayCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
