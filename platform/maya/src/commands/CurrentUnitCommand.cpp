#include "CurrentUnitCommand.h"

#include <standin/ArgParser.h>
#include <standin/TimeState.h>

namespace standin {

MStatus CurrentUnitCommand::doIt(const MArgList& arguments) {
    const bool query = arguments.flagIndex("q", "query") != MArgList::kInvalidArgIndex;
    ArgParser parser("currentUnit", {{"q", "query", 0}, {"t", "time", query ? 0 : 1}});
    MStatus status = parser.parse(arguments, 0, 0, "flags only");
    if (status && !parser.isSet("time"))
        status = parser.fail("missing -time");
    if (!status)
        return status;
    if (!query) {
        MTime::Unit unit;
        if (!TimeState::unitFromName(parser.flagText("time"), unit))
            return parser.fail("unknown time unit '" + parser.flagText("time") + "'");
        TimeState::instance().setUiUnit(unit);
    }
    setResult(MString(TimeState::unitName(TimeState::instance().uiUnit())));
    return MStatus::kSuccess;
}

} // namespace standin
