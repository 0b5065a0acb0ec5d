#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "playbackOptions -min SECONDS -max SECONDS" sets the playback range; "playbackOptions -query -min|-max".
class PlaybackOptionsCommand : public MPxCommand {
public:
    static void* creator() { return new PlaybackOptionsCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
