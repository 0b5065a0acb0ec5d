/*
 * Converts the camera's settings to and from their fixed-size byte record. Writing and reading
 * share one table of offsets, so both sides stay in step when an offset changes. Reading yields
 * either a complete record or none, never a partly filled one.
 */
#include "dodozazu/CDodoZAzuRecord.h"

#include "common/RecordBytes.h"

namespace kiv::mrl::addon {

namespace {

using namespace recordbytes;

constexpr std::size_t hideHelpersDuringRecordingAt = 0;
constexpr std::size_t hideHelpersAt = 1;
constexpr std::size_t hideCameraAt = 2;
constexpr std::size_t fieldOfViewAt = 8;
constexpr std::size_t targetDistanceAt = 16;
constexpr std::size_t allowRollAt = 24;
constexpr std::size_t responseFactorsAt = 32;
// Ten doubles of 8 bytes follow the factors' start: 32 + 80 = 112. The maxima end likewise at 112
// + 80 = 192, and the last double ends at 200, which is SIZE.
constexpr std::size_t maximaAt = 112;
constexpr std::size_t relativeScaleAt = 192;

} // namespace

CDodoZAzuRecord::Bytes CDodoZAzuRecord::write() const {
    // The braces zero the whole array, which is what makes the padding bytes 0.
    Bytes record{};
    std::uint8_t* bytes = record.data();
    putFlag(bytes, hideHelpersDuringRecordingAt, bHideHelpersDuringRecording);
    putFlag(bytes, hideHelpersAt, bHideHelpers);
    putFlag(bytes, hideCameraAt, bHideCamera);
    put(bytes, fieldOfViewAt, dFieldOfView);
    put(bytes, targetDistanceAt, dTargetDistance);
    putFlag(bytes, allowRollAt, bAllowRoll);
    put(bytes, responseFactorsAt, pdResponseFactor);
    put(bytes, maximaAt, pdMaximum);
    put(bytes, relativeScaleAt, dRelativeScale);
    return record;
}

std::optional<CDodoZAzuRecord> CDodoZAzuRecord::read(const void* data, unsigned length) {
    // The length is checked before any byte is read, as the fixed offsets below reach up to byte
    // 199.
    if (!data || length != SIZE) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    CDodoZAzuRecord record;
    record.bHideHelpersDuringRecording = bytes[hideHelpersDuringRecordingAt] != 0;
    record.bHideHelpers = bytes[hideHelpersAt] != 0;
    record.bHideCamera = bytes[hideCameraAt] != 0;
    record.bAllowRoll = bytes[allowRollAt] != 0;
    // The chain stops at the first number that fails; the half-filled record is then dropped.
    const bool finite = readNumber(bytes, fieldOfViewAt, record.dFieldOfView) &&
                        readNumber(bytes, targetDistanceAt, record.dTargetDistance) &&
                        readNumbers(bytes, responseFactorsAt, record.pdResponseFactor) &&
                        readNumbers(bytes, maximaAt, record.pdMaximum) &&
                        readNumber(bytes, relativeScaleAt, record.dRelativeScale);
    if (!finite) {
        return std::nullopt;
    }
    return record;
}

} // namespace kiv::mrl::addon
