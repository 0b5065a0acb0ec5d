/*
 * Converts the observer camera's settings to and from a fixed block of bytes. Both directions use
 * the same offset table, so a change to an offset moves the field for writing and reading alike,
 * and makes blocks saved earlier read differently. Reading either yields a complete record or
 * nothing.
 */
#include "observer/CZodorazoRivRecord.h"

#include "common/RecordBytes.h"

namespace kiv::mrl::addon {

namespace {

using namespace recordbytes;

constexpr std::size_t hideHelpersDuringRecordingAt = 0;
constexpr std::size_t hideHelpersAt = 1;
constexpr std::size_t hideCameraAt = 2;
// Byte 3 is skipped so that the four-byte seed starts at a multiple of 4.
constexpr std::size_t seedAt = 4;
constexpr std::size_t fieldOfViewAt = 8;
constexpr std::size_t targetDistanceAt = 16;
constexpr std::size_t allowRollAt = 24;
// Twelve doubles take 96 bytes, so the factors end at 128, where the maxima start, and those end
// at 224.
constexpr std::size_t responseFactorsAt = 32;
constexpr std::size_t maximaAt = 128;
constexpr std::size_t relativeScaleAt = 224;
constexpr std::size_t shakerFadeOutFactorAt = 232;
constexpr std::size_t walkCycleFadeOutFactorAt = 240;
// The last double ends at 248 + 8 = 256, exactly SIZE.
constexpr std::size_t walkCycleFrequencyAt = 248;

} // namespace

CZodorazoRivRecord::Bytes CZodorazoRivRecord::write() const {
    // Zero-initialised, so the padding that no put reaches is written as 0 and equal settings give
    // equal bytes.
    Bytes record{};
    std::uint8_t* bytes = record.data();
    putFlag(bytes, hideHelpersDuringRecordingAt, bHideHelpersDuringRecording);
    putFlag(bytes, hideHelpersAt, bHideHelpers);
    putFlag(bytes, hideCameraAt, bHideCamera);
    put(bytes, seedAt, uSeed);
    put(bytes, fieldOfViewAt, dFieldOfView);
    put(bytes, targetDistanceAt, dTargetDistance);
    putFlag(bytes, allowRollAt, bAllowRoll);
    put(bytes, responseFactorsAt, pdResponseFactor);
    put(bytes, maximaAt, pdMaximum);
    put(bytes, relativeScaleAt, dRelativeScale);
    put(bytes, shakerFadeOutFactorAt, dShakerFadeOutFactor);
    put(bytes, walkCycleFadeOutFactorAt, dWalkCycleFadeOutFactor);
    put(bytes, walkCycleFrequencyAt, dWalkCycleFrequency);
    return record;
}

std::optional<CZodorazoRivRecord> CZodorazoRivRecord::read(const void* data, unsigned length) {
    // This test must precede any access: the offsets below are fixed and in bounds only for a
    // full-size block.
    if (!data || length != SIZE) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    CZodorazoRivRecord record;
    record.bHideHelpersDuringRecording = bytes[hideHelpersDuringRecordingAt] != 0;
    record.bHideHelpers = bytes[hideHelpersAt] != 0;
    record.bHideCamera = bytes[hideCameraAt] != 0;
    record.uSeed = get<std::uint32_t>(bytes, seedAt);
    record.bAllowRoll = bytes[allowRollAt] != 0;
    // The chain stops at the first number that fails; the partly filled record is local and is
    // dropped.
    const bool finite = readNumber(bytes, fieldOfViewAt, record.dFieldOfView) &&
                        readNumber(bytes, targetDistanceAt, record.dTargetDistance) &&
                        readNumber(bytes, relativeScaleAt, record.dRelativeScale) &&
                        readNumber(bytes, shakerFadeOutFactorAt, record.dShakerFadeOutFactor) &&
                        readNumber(bytes, walkCycleFadeOutFactorAt, record.dWalkCycleFadeOutFactor) &&
                        readNumber(bytes, walkCycleFrequencyAt, record.dWalkCycleFrequency) &&
                        readNumbers(bytes, responseFactorsAt, record.pdResponseFactor) &&
                        readNumbers(bytes, maximaAt, record.pdMaximum);
    if (!finite) {
        return std::nullopt;
    }
    return record;
}

} // namespace kiv::mrl::addon
