#pragma once

#include "common/SaveTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

class CExtraWheelObject;

// The extra wheel's save data: a tree rooted at "ExtraWheelutil::DataChunk" + version (older
// writers: "ExtraWheelDataChunk" + version) whose first child is an 80-byte record and whose
// other children each hold one setting or one recorded history.
namespace extrawheelsave {

constexpr const char* rootPrefix = "ExtraWheelutil::DataChunk";
constexpr const char* recordName = "sDataChunkSaveStruct";
constexpr std::size_t recordSize = 80;
// The versions above which a tree holds the edge-ray and fixate settings, replaces the stored
// attachment by the scene's, holds the edge-ray switch, and holds the start time.
constexpr int withRaySettings = 105;
constexpr int withSceneAttachment = 106;
constexpr int withEdgeRays = 107;
constexpr int withStartTime = 8103;

// The version of a root name: the number after whichever prefix the name holds, the current one
// winning; 0 for a name with neither or no digits. None for digits beyond an int.
std::optional<int> versionOf(const std::string& rootName);

// The record from the tool's members.
std::vector<std::uint8_t> writeRecord(const CExtraWheelObject& tool);
// Whether every number of a record of recordSize bytes is finite.
bool recordReadable(const std::uint8_t* record);
// The record into the tool, all but the radius, which the next start measures.
void readRecord(const std::uint8_t* record, CExtraWheelObject& tool);

using SavedChild = savetable::Row<bool>;

// Every child after the record, in the order the save writes them, each with the version above
// which a tree holds it.
std::vector<SavedChild> savedChildren(CExtraWheelObject& tool);

} // namespace extrawheelsave

} // namespace kiv::mrl::addon
