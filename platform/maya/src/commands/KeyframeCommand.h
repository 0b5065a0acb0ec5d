#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "keyframe -query NODE.ATTR": the times (seconds) and values of the keys of the curve driving the
// channel, as time, value, time, value…; nothing when no curve drives it.
class KeyframeCommand : public MPxCommand {
public:
    static void* creator() { return new KeyframeCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
