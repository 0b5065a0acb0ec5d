#pragma once

#include <maya/MStatus.h>

#include <string>

namespace kiv::mrl::adaptor::maya::test {

// Writes every tool's tags as a save writes them, then rewrites the named tool's own record on its
// tag unpacked, its save tree the tool's own but for one child's payload: the first child of the
// name, depth first, its payload from OFFSET on ("NAME+OFFSET", 0 without) overwritten by the bytes
// HEX gives, or cut to LENGTH bytes ("NAME", "-LENGTH"). So that a script saves, once the plug-in is
// unloaded, a scene whose one tool carries its real record damaged in one field.
MStatus damageSavedRecord(const std::string& tool, const std::string& place, const std::string& change);

} // namespace kiv::mrl::adaptor::maya::test
