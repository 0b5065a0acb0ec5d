#include "CurrentTimeCommand.h"

#include <standin/ArgParser.h>
#include <standin/TimeState.h>

namespace standin {

MStatus CurrentTimeCommand::doIt(const MArgList& arguments) {
    ArgParser parser("currentTime", {{"q", "query", 0}});
    MStatus status = parser.parse(arguments);
    if (status)
        status = parser.needPositional(parser.isSet("query") ? 0 : 1, parser.isSet("query") ? 0 : 1,
                                       "the time in seconds");
    if (!status)
        return status;
    if (!parser.isSet("query")) {
        double seconds = 0.0;
        if (!ArgParser::toNumber(parser.positional()[0], seconds))
            return parser.fail("'" + parser.positional()[0] + "' is not a time in seconds");
        TimeState::instance().setCurrentSeconds(seconds);
    }
    setResult(TimeState::instance().currentSeconds());
    return MStatus::kSuccess;
}

} // namespace standin
