#pragma once

#include <maya/MStatus.h>
#include <maya/MTime.h>

// The current time, the playback range and playback.
class MAnimControl {
public:
    static MTime currentTime();
    // Fires "timeChanged".
    static MStatus setCurrentTime(const MTime& time);
    static MTime minTime();
    static MTime maxTime();
    static MStatus setMinTime(const MTime& time);
    static MStatus setMaxTime(const MTime& time);
    static MStatus setMinMaxTime(const MTime& minimum, const MTime& maximum);
    static MTime animationStartTime() { return minTime(); }
    static MTime animationEndTime() { return maxTime(); }
    static bool isPlaying();
    // Starting and stopping set the "playingBack" condition.
    static MStatus playForward();
    static MStatus stop();
};
