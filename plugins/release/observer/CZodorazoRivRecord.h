#pragma once

#include "observer/CZodorazoRiv.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kiv::mrl::addon {

// The observer camera's save data: one raw record of exactly 256 bytes, little-endian, doubles in
// IEEE 754 binary64, bool bytes 0 or 1 (any other byte reads as true). Offsets: 0-2 the check boxes
// "Hide Helpers During Recording", "Hide Helpers" and "Hide Camera"; 4 the shaker's seed (uint32;
// older records hold padding there, which is as good a seed); 8 field of view; 16 target distance;
// 24 "Allow Roll"; 32 and 128 the twelve response factors and maxima in input order; 224-255
// "Relative Scale", "Shaker Fade Out Factor", "Walk Cycle Fade Out Factor" and "Walk Cycle
// Frequency". The other bytes are padding and written as 0.
struct CZodorazoRivRecord {
    static constexpr unsigned SIZE = 256;
    using Bytes = std::array<std::uint8_t, SIZE>;
    using PerInput = std::array<double, CZodorazoRiv::INPUT_COUNT>;

    bool bHideHelpersDuringRecording = true;
    bool bHideHelpers = false;
    bool bHideCamera = false;
    std::uint32_t uSeed = 0;
    double dFieldOfView = 0;
    double dTargetDistance = 0;
    bool bAllowRoll = false;
    PerInput pdResponseFactor{};
    PerInput pdMaximum{};
    double dRelativeScale = 1;
    double dShakerFadeOutFactor = 0.2;
    double dWalkCycleFadeOutFactor = 0.3;
    double dWalkCycleFrequency = 1;

    Bytes write() const;
    // The record the bytes hold; none when there are not exactly SIZE of them or a number in them
    // is not finite. Nothing beyond length bytes is read.
    static std::optional<CZodorazoRivRecord> read(const void* bytes, unsigned length);
};

} // namespace kiv::mrl::addon
