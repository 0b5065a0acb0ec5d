#pragma once

#include "dodozazu/CDodoZAzu.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kiv::mrl::addon {

// The zero-gravity camera's save data: one raw record of exactly 200 bytes, little-endian, doubles
// in IEEE 754 binary64, bool bytes 0 or 1 (any other byte reads as true). Offsets: 0-2 the check
// boxes "Hide Helpers During Recording", "Hide Helpers" and "Hide Camera"; 8 field of view; 16
// target distance; 24 "Allow Roll"; 32 and 112 the ten response factors and maxima in input order;
// 192 "Relative Scale". The other bytes are padding, written as 0 and ignored when read.
struct CDodoZAzuRecord {
    static constexpr unsigned SIZE = 200;
    using Bytes = std::array<std::uint8_t, SIZE>;
    using PerInput = std::array<double, CDodoZAzu::INPUT_COUNT>;

    bool bHideHelpersDuringRecording = true;
    bool bHideHelpers = false;
    bool bHideCamera = false;
    double dFieldOfView = 0;
    double dTargetDistance = 0;
    bool bAllowRoll = true;
    PerInput pdResponseFactor{};
    PerInput pdMaximum{};
    double dRelativeScale = 1;

    Bytes write() const;
    // The record the bytes hold; none when there are not exactly SIZE of them or a number in them
    // is not finite. Nothing beyond length bytes is read.
    static std::optional<CDodoZAzuRecord> read(const void* bytes, unsigned length);
};

} // namespace kiv::mrl::addon
