/*
 * Reads or changes the ends of the playback range held by TimeState, in seconds.
 */
#include "PlaybackOptionsCommand.h"

#include <standin/ArgParser.h>
#include <standin/TimeState.h>

namespace standin {

MStatus PlaybackOptionsCommand::doIt(const MArgList& arguments) {
    const bool query = arguments.flagIndex("q", "query") != MArgList::kInvalidArgIndex;
    // -min and -max carry a number when setting but stand alone in a query.
    const int values = query ? 0 : 1;
    ArgParser parser("playbackOptions",
                     {{"q", "query", 0}, {"min", "minTime", values}, {"max", "maxTime", values}});
    MStatus status = parser.parse(arguments, 0, 0, "flags only");
    if (!status)
        return status;
    TimeState& time = TimeState::instance();
    if (query) {
        // Equal answers mean that both flags or neither were given; a query returns a single
        // number.
        if (parser.isSet("minTime") == parser.isSet("maxTime"))
            return parser.fail("-query needs one of -min and -max");
        setResult(parser.isSet("minTime") ? time.minSeconds() : time.maxSeconds());
        return MStatus::kSuccess;
    }
    // An end that is not given keeps its present value and still counts in the check below. With a
    // range of 0 to 10, "-min 20" fails, but "-min 20 -max 30" passes.
    double minimum = time.minSeconds(), maximum = time.maxSeconds();
    if (parser.isSet("minTime"))
        status = parser.flagNumber("minTime", minimum);
    if (status && parser.isSet("maxTime"))
        status = parser.flagNumber("maxTime", maximum);
    if (status && minimum > maximum)
        status = parser.fail("the start of the range lies after its end");
    if (!status)
        return status;
    time.setMinSeconds(minimum);
    time.setMaxSeconds(maximum);
    return MStatus::kSuccess;
}

} // namespace standin
