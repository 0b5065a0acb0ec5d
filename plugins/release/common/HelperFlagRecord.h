#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kiv::mrl::addon {

// The record of four flags the passive helper tools save, one byte each, 1 for set: first time,
// hide helpers during recording, hide helpers, wireframe mode. Tool has the members bFirstTime,
// bHideHelpersDuringRecording, bHideHelpers and bWireframeMode.
using HelperFlagRecord = std::array<std::uint8_t, 4>;

template <typename Tool> HelperFlagRecord helperFlagRecordOf(const Tool& tool) {
    return {tool.bFirstTime, tool.bHideHelpersDuringRecording, tool.bHideHelpers, tool.bWireframeMode};
}

// Reads a whole record into the flags, any byte but 0 setting its flag; false, and nothing read,
// for a record of another size.
template <typename Tool> bool readHelperFlagRecord(const std::vector<unsigned char>& record, Tool& tool) {
    if (record.size() != HelperFlagRecord().size()) {
        return false;
    }
    tool.bFirstTime = record[0] != 0;
    tool.bHideHelpersDuringRecording = record[1] != 0;
    tool.bHideHelpers = record[2] != 0;
    tool.bWireframeMode = record[3] != 0;
    return true;
}

} // namespace kiv::mrl::addon
