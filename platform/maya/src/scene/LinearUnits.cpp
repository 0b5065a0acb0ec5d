/*
 * Translates between distance units and their names through one table, searched from the top in
 * both directions.
 */
#include <standin/LinearUnits.h>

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

} // namespace

// Accepts the short or the long name, matched exactly and with case: "cm" and "centimeter" work,
// "CM" and "centimeters" do not. When nothing matches, unit keeps its former value.
bool linearUnitFromName(const std::string& name, MDistance::Unit& unit) {
    for (const auto& entry : linearUnitNames)
        if (name == entry.shortName || name == entry.longName) {
            unit = entry.unit;
            return true;
        }
    return false;
}

// Gives the short name, which linearUnitFromName() reads back to the same unit, or an empty string
// for a unit outside the table.
std::string linearUnitName(MDistance::Unit unit) {
    for (const auto& entry : linearUnitNames)
        if (entry.unit == unit)
            return entry.shortName;
    return std::string();
}

} // namespace standin
