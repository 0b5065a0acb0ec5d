#include "CurrentUnitCommand.h"

#include <standin/ArgParser.h>
#include <standin/TimeState.h>

#include <maya/MDistance.h>

namespace standin {

namespace {

struct LinearUnitName {
    MDistance::Unit unit;
    const char* shortName;
    const char* longName;
};

const LinearUnitName linearUnitNames[] = {{MDistance::kMillimeters, "mm", "millimeter"},
                                          {MDistance::kCentimeters, "cm", "centimeter"},
                                          {MDistance::kMeters, "m", "meter"},
                                          {MDistance::kKilometers, "km", "kilometer"},
                                          {MDistance::kInches, "in", "inch"},
                                          {MDistance::kFeet, "ft", "foot"},
                                          {MDistance::kYards, "yd", "yard"},
                                          {MDistance::kMiles, "mi", "mile"}};

bool linearUnitFromName(const std::string& name, MDistance::Unit& unit) {
    for (const auto& entry : linearUnitNames)
        if (name == entry.shortName || name == entry.longName) {
            unit = entry.unit;
            return true;
        }
    return false;
}

std::string linearUnitName(MDistance::Unit unit) {
    for (const auto& entry : linearUnitNames)
        if (entry.unit == unit)
            return entry.shortName;
    return std::string();
}

} // namespace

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
