#pragma once

#include <maya/MDistance.h>

#include <string>

namespace standin {

// The host's linear units by their short and long names ("m", "meter"), as currentUnit takes them
// and scene files keep them.
bool linearUnitFromName(const std::string& name, MDistance::Unit& unit);
// The short name; empty for a unit that is none.
std::string linearUnitName(MDistance::Unit unit);

} // namespace standin
