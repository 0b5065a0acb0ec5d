/*
 * Starts or stops playback through the shared TimeState, or reports whether it runs.
 */
#include "PlayCommand.h"

#include <standin/ArgParser.h>
#include <standin/TimeState.h>

namespace standin {

MStatus PlayCommand::doIt(const MArgList& arguments) {
    // Looked up before the parser exists, because -state takes a value when setting and none when
    // querying.
    const bool query = arguments.flagIndex("q", "query") != MArgList::kInvalidArgIndex;
    ArgParser parser("play", {{"q", "query", 0}, {"st", "state", query ? 0 : 1}});
    MStatus status = parser.parse(arguments, 0, 0, "flags only");
    if (!status)
        return status;
    TimeState& time = TimeState::instance();
    if (query) {
        if (!parser.isSet("state"))
            return parser.fail("-query needs -state");
        setResult(time.playing());
        return MStatus::kSuccess;
    }
    // Plain "play" starts playback; only -state with a false value stops it.
    bool playing = true;
    if (parser.isSet("state")) {
        status = parser.flagBool("state", playing);
        if (!status)
            return status;
    }
    if (playing)
        time.play();
    else
        time.stop();
    return MStatus::kSuccess;
}

} // namespace standin
