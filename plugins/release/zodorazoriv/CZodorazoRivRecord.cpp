/*
 * Packs the observer camera's settings into a fixed-size byte record and unpacks them again. Both
 * directions use the same table of byte offsets, so a field keeps its place only if the table is
 * left alone. Reading yields a record only when the length is exact and all floating-point numbers
 * are finite.
 */
#include "zodorazoriv/CZodorazoRivRecord.h"

#include <cmath>
#include <cstring>

namespace kiv::mrl::addon {

namespace {

// The record is laid out in the machine's order, which must be the file's.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "save records are little-endian");

constexpr std::size_t hideHelpersDuringRecordingAt = 0;
constexpr std::size_t hideHelpersAt = 1;
constexpr std::size_t hideCameraAt = 2;
// The seed takes bytes 4 to 7, directly before the first double at byte 8.
constexpr std::size_t seedAt = 4;
constexpr std::size_t fieldOfViewAt = 8;
constexpr std::size_t targetDistanceAt = 16;
constexpr std::size_t allowRollAt = 24;
// The 96 bytes from here to maximaAt have room for 12 doubles, and so do those from maximaAt to
// relativeScaleAt; a larger input table would overwrite the fields that follow.
constexpr std::size_t responseFactorsAt = 32;
constexpr std::size_t maximaAt = 128;
constexpr std::size_t relativeScaleAt = 224;
constexpr std::size_t shakerFadeOutFactorAt = 232;
constexpr std::size_t walkCycleFadeOutFactorAt = 240;
constexpr std::size_t walkCycleFrequencyAt = 248;

// Copies the object's raw bytes, so T must be trivially copyable; an array is stored whole. The
// offset is not checked, so the value has to fit within the record.
template <typename T> void put(CZodorazoRivRecord::Bytes& bytes, std::size_t offset, const T& value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Copying instead of casting the pointer allows data at any alignment.
template <typename T> T get(const std::uint8_t* bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

void putFlag(CZodorazoRivRecord::Bytes& bytes, std::size_t offset, bool flag) {
    bytes[offset] = flag ? 1 : 0;
}

// A number that is not finite would reach the model and the scene.
bool readNumber(const std::uint8_t* bytes, std::size_t offset, double& number) {
    // The number is stored before it is tested, so after a false result the caller must drop the
    // record, as read does.
    number = get<double>(bytes, offset);
    return std::isfinite(number);
}

} // namespace

CZodorazoRivRecord::Bytes CZodorazoRivRecord::write() const {
    // Zeroed first, so the gaps, such as byte 3 and bytes 25 to 31, are written as 0.
    Bytes bytes{};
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
    return bytes;
}

std::optional<CZodorazoRivRecord> CZodorazoRivRecord::read(const void* data, unsigned length) {
    // With the exact length established, the fixed offsets below need no bounds checks of their
    // own.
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
    bool finite = readNumber(bytes, fieldOfViewAt, record.dFieldOfView) &&
                  readNumber(bytes, targetDistanceAt, record.dTargetDistance) &&
                  readNumber(bytes, relativeScaleAt, record.dRelativeScale) &&
                  readNumber(bytes, shakerFadeOutFactorAt, record.dShakerFadeOutFactor) &&
                  readNumber(bytes, walkCycleFadeOutFactorAt, record.dWalkCycleFadeOutFactor) &&
                  readNumber(bytes, walkCycleFrequencyAt, record.dWalkCycleFrequency);
    // Stops at the first number that is not finite. Input 3, for example, has its response factor
    // at 32 + 3 * 8 = 56 and its maximum at 128 + 24 = 152.
    for (std::size_t input = 0; finite && input < record.pdMaximum.size(); ++input) {
        finite =
            readNumber(bytes, responseFactorsAt + input * sizeof(double), record.pdResponseFactor[input]) &&
            readNumber(bytes, maximaAt + input * sizeof(double), record.pdMaximum[input]);
    }
    if (!finite) {
        return std::nullopt;
    }
    return record;
}

} // namespace kiv::mrl::addon
