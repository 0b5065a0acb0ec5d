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

class CTrailerObject;

// The trailer's save data: a tree rooted at "TrailerDataChunk" + version whose first child is a
// fixed record and whose other children each hold one setting or one recorded history. Files from
// version 101 on must still load, so every child carries the version from which it exists.
namespace trailersave {

constexpr const char* rootPrefix = "TrailerDataChunk";
constexpr std::size_t rootPrefixLength = 16;
constexpr const char* recordName = "sDataChunkSaveStruct";
constexpr std::size_t recordSize = 192;
constexpr const char* wheelStoreName = "wheelstore";
constexpr const char* seedName = "uRandomSeed";
// Files up to this version name the wheel-centre helpers "WheelBottomMesh" and keep no ray settings.
constexpr int lastBottomMeshVersion = 113;
// Files up to this version keep no start time.
constexpr int lastVersionWithoutStartTime = 8103;

// The version after the root name's prefix (leading digits, none giving 0); none for a name
// shorter than the prefix or digits beyond an int.
std::optional<int> versionOf(const std::string& rootName);

// The record from the tool's members, padding and reserved slots as files have them.
std::array<std::uint8_t, recordSize> writeRecord(CTrailerObject& tool);
// Whether every number the load takes from a record of recordSize bytes is finite.
bool recordReadable(const std::uint8_t* record);
void readRecord(const std::uint8_t* record, CTrailerObject& tool);

// How the load and the save treat a child after the record.
enum class SavedChildRule {
    Plain,
    // The eight wheel histories, read by their place.
    WheelStore,
    // Read from its version on; older files give the host's step length.
    StartTime,
};

using SavedChild = savetable::Row<SavedChildRule>;

// Every child after the record, in the order the save writes them; the seed last.
std::vector<SavedChild> savedChildren(CTrailerObject& tool);

constexpr std::size_t historiesPerWheel = 4;
constexpr std::size_t storedHistories = 2 * historiesPerWheel;
// The history at that place of "wheelstore": wheel by wheel, four each.
struct WheelHistory {
    const char* name;
    util::AVar<double>* history;
};
WheelHistory wheelHistory(CTrailerObject& tool, std::size_t place);

} // namespace trailersave

} // namespace kiv::mrl::addon
