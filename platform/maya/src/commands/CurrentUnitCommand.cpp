#include "CurrentUnitCommand.h"

#include <standin/ArgParser.h>
#include <standin/LinearUnits.h>
#include <standin/TimeState.h>

namespace standin {

MStatus CurrentUnitCommand::doIt(const MArgList& arguments) {
    const bool query = arguments.flagIndex("q", "query") != MArgList::kInvalidArgIndex;
    const int values = query ? 0 : 1;
    ArgParser parser("currentUnit", {{"q", "query", 0}, {"t", "time", values}, {"l", "linear", values}});
    MStatus status = parser.parse(arguments, 0, 0, "flags only");
    if (status && parser.isSet("time") == parser.isSet("linear"))
        status = parser.fail("give one of -time and -linear");
    if (!status)
        return status;
    if (parser.isSet("linear")) {
        MDistance::Unit unit = MDistance::uiUnit();
        if (!query && !linearUnitFromName(parser.flagText("linear"), unit))
            return parser.fail("unknown linear unit '" + parser.flagText("linear") + "'");
        MDistance::setUIUnit(unit);
        setResult(MString(linearUnitName(unit)));
        return MStatus::kSuccess;
    }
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
