#include "utility/extrawheel/CExtraWheelSaveData.h"

#include "utility/extrawheel/CExtraWheelObject.h"

#include "common/RecordBytes.h"

#include <array>

namespace kiv::mrl::addon::extrawheelsave {

namespace {

using namespace recordbytes;

constexpr const char* olderRootPrefix = "ExtraWheelDataChunk";

// Offsets in the record.
constexpr std::size_t firstTimeAt = 0;
constexpr std::size_t hideHelpersDuringRecordingAt = 1;
constexpr std::size_t hideHelpersAt = 2;
constexpr std::size_t wireframeModeAt = 3;
// The random seed sits in padding that older readers skip.
constexpr std::size_t seedAt = 4;
constexpr std::size_t radiusAt = 8;
constexpr std::size_t rayMultiplierAt = 16;
constexpr std::size_t gravelSmoothnessAt = 24;
constexpr std::size_t reservedAt = 32;
constexpr std::size_t suspensionLengthAt = 40;
constexpr std::size_t responseFactorsAt = 48;
constexpr std::size_t maximaAt = 64;
// The doubles from the radius on, but the ray multiplier's eight bytes.
constexpr std::array<std::size_t, 8> numbersAt = {
    radiusAt,          gravelSmoothnessAt,    reservedAt, suspensionLengthAt,
    responseFactorsAt, responseFactorsAt + 8, maximaAt,   maximaAt + 8};

std::optional<int> versionAfter(const std::string& rootName, const std::string& prefix) {
    if (rootName.find(prefix) == std::string::npos) {
        return 0;
    }
    return savetable::versionOf(rootName, prefix.size(), 0);
}

} // namespace

std::optional<int> versionOf(const std::string& rootName) {
    if (rootName.find(rootPrefix) != std::string::npos) {
        return versionAfter(rootName, rootPrefix);
    }
    return versionAfter(rootName, olderRootPrefix);
}

std::vector<std::uint8_t> writeRecord(const CExtraWheelObject& tool) {
    std::vector<std::uint8_t> record(recordSize, 0);
    std::uint8_t* bytes = record.data();
    const CExtraWheelObject::CWheelNode& wheel = tool.cWheelNode;
    putFlag(bytes, firstTimeAt, tool.bFirstTime);
    putFlag(bytes, hideHelpersDuringRecordingAt, tool.bHideHelpersDuringRecording);
    putFlag(bytes, hideHelpersAt, tool.bHideHelpers);
    putFlag(bytes, wireframeModeAt, tool.bWireframeMode);
    put(bytes, seedAt, tool.uRandomSeed);
    put(bytes, radiusAt, wheel.dRadius);
    put(bytes, rayMultiplierAt, static_cast<std::int32_t>(wheel.iRayMultiplier));
    put(bytes, gravelSmoothnessAt, wheel.dGravelSmoothness);
    put(bytes, reservedAt, wheel.dReserved);
    put(bytes, suspensionLengthAt, wheel.dSuspensionLength);
    for (std::size_t input = 0; input < tool.aInputs.size(); ++input) {
        put(bytes, responseFactorsAt + 8 * input, tool.aInputs[input].dResponseFactor);
        put(bytes, maximaAt + 8 * input, tool.aInputs[input].dMaximum);
    }
    return record;
}

bool recordReadable(const std::uint8_t* record) {
    for (const std::size_t offset : numbersAt) {
        double number = 0;
        if (!readNumber(record, offset, number)) {
            return false;
        }
    }
    return true;
}

void readRecord(const std::uint8_t* record, CExtraWheelObject& tool) {
    CExtraWheelObject::CWheelNode& wheel = tool.cWheelNode;
    tool.bFirstTime = record[firstTimeAt] != 0;
    tool.bHideHelpersDuringRecording = record[hideHelpersDuringRecordingAt] != 0;
    tool.bHideHelpers = record[hideHelpersAt] != 0;
    tool.bWireframeMode = record[wireframeModeAt] != 0;
    tool.uRandomSeed = get<std::uint32_t>(record, seedAt);
    wheel.iRayMultiplier = get<std::int32_t>(record, rayMultiplierAt);
    wheel.dGravelSmoothness = get<double>(record, gravelSmoothnessAt);
    wheel.dReserved = get<double>(record, reservedAt);
    wheel.dSuspensionLength = get<double>(record, suspensionLengthAt);
    for (std::size_t input = 0; input < tool.aInputs.size(); ++input) {
        tool.aInputs[input].dResponseFactor = get<double>(record, responseFactorsAt + 8 * input);
        tool.aInputs[input].dMaximum = get<double>(record, maximaAt + 8 * input);
    }
}

std::vector<SavedChild> savedChildren(CExtraWheelObject& tool) {
    return {{"cBumperNodemRelative_init", -1, &tool.cBumperNode.mRelative_init},
            {"ancExtraWheelpcWheelpfTotalPitch", -1, &tool.ancTotalPitch},
            {"ancWheelNodeCurrDelta", -1, &tool.ancCurrDelta},
            {"dDegsPerRay", withRaySettings, &tool.dDegsPerRay},
            {"bFixateWheel", withRaySettings, &tool.bFixateWheel},
            {"bAddRaysAtWheelEdges", withEdgeRays, &tool.bAddRaysAtWheelEdges},
            {"dStartTime", withStartTime, &tool.dStartTime}};
}

} // namespace kiv::mrl::addon::extrawheelsave
