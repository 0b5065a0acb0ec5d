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

class CCrawlerObject;

// The crawler's save data: a tree rooted at "CrawlerDataChunk" + version whose first child is a
// fixed record and whose other children each hold one setting, one recorded history or a group of
// histories read by their place. Files from version 100 on must still load, so every child carries
// the version from which it exists.
namespace crawlersave {

constexpr const char* rootPrefix = "CrawlerDataChunk";
constexpr std::size_t rootPrefixLength = 16;
constexpr const char* recordName = "sDataChunkSaveStruct";
constexpr std::size_t recordSize = 336;
constexpr const char* seedName = "nRandomSeed";
// Files up to this version keep the record's slot at offset 136 against another reference.
constexpr int lastVersionWithOldSlot136 = 114;
// Files up to this version keep no start time.
constexpr int lastVersionWithoutStartTime = 8104;

using Record = std::array<std::uint8_t, recordSize>;

// The version after the root name's prefix (leading digits); none for a name shorter than the
// prefix, a version of 99 or less or digits beyond an int.
std::optional<int> versionOf(const std::string& rootName);

// A new tool's record: its slots that no member reads hold what files have in them.
Record newRecord();
// Refills the tool's record from its members.
void writeRecord(CCrawlerObject& tool);
// Whether every number of a record of recordSize bytes is finite.
bool recordReadable(const std::uint8_t* record);
// Copies a readable record into the tool's record and its members; with convertSlot136 that slot
// is moved onto the current reference, measured with the tool's geometry before the copy.
void readRecord(const std::uint8_t* record, CCrawlerObject& tool, bool convertSlot136);

// How the load and the save treat a child after the record.
enum class SavedChildRule {
    Plain,
    // Groups of histories or values read by their place.
    WheelStore,
    SideRayStore,
    WheelStore2,
    // Read from its version on; older files give the host's step length.
    StartTime,
    // The model's seed, an unsigned 32-bit number.
    Seed,
};

using SavedChild = savetable::Row<SavedChildRule>;

// Every child after the record, in the order the save writes them; the seed after the start time.
std::vector<SavedChild> savedChildren(CCrawlerObject& tool);

// The children of a group row, read by their place: the name and payload of each place.
std::vector<SavedChild> groupPlaces(CCrawlerObject& tool, SavedChildRule rule);

} // namespace crawlersave

} // namespace kiv::mrl::addon
