#pragma once

#include "common/SaveTable.h"

#include "kiv/util/AVar.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

class CCarCamFreeObject;

// The free four-wheeler's save data: a tree rooted at "CarCamDataChunk" + version whose first child
// is a fixed record and whose other children each hold one setting or one recorded history. Files
// from version 100 on must still load, so every child carries the version from which it exists.
namespace freecarsave {

constexpr const char* rootPrefix = "CarCamDataChunk";
constexpr std::size_t rootPrefixLength = 15;
constexpr const char* recordName = "sDataChunkSaveStruct";
constexpr std::size_t recordSize = 384;
constexpr const char* wheelStoreName = "wheelstore";
constexpr const char* groundNormalStoreName = "wheelstore2";
constexpr const char* groundNormalName = "fWheelGroundNormalDiff";
constexpr const char* seedName = "uRandomSeed";

// The version after the root name's first 15 characters (leading digits, none giving 0); none for
// a name shorter than that, a version of 99 or less, or digits beyond an int.
std::optional<int> versionOf(const std::string& rootName);

// The record from the tool's members.
std::vector<std::uint8_t> writeRecord(CCarCamFreeObject& tool);
// Whether every number of a record of recordSize bytes is finite.
bool recordReadable(const std::uint8_t* record);
// The record into the tool. With convertPivot (versions up to 114) the turn pivot is moved from
// the old reference, measured with the tool's geometry before the copy. Response factors below 0
// read as 0: a negative one would drive its filter away from the input.
void readRecord(const std::uint8_t* record, CCarCamFreeObject& tool, bool convertPivot);

// How the load and the save treat a child after the record.
enum class SavedChildRule {
    // Read under its version alone.
    Plain,
    // Read only when the scene uses the current wheel-node names.
    CurrentWheelNames,
    // Places in the order that the save and the load fill themselves.
    WheelStore,
    GroundNormalStore,
};

using SavedChild = savetable::Row<SavedChildRule>;

// Every child after the record, in the order the save writes them; the seed last.
std::vector<SavedChild> savedChildren(CCarCamFreeObject& tool);

// The four histories each wheel keeps in "wheelstore", in their stored order.
struct WheelHistory {
    const char* name;
    util::AVar<double>* history;
};
constexpr std::size_t historiesPerWheel = 4;
std::array<WheelHistory, historiesPerWheel> wheelHistories(CCarCamFreeObject& tool, std::size_t wheel);

} // namespace freecarsave

} // namespace kiv::mrl::addon
