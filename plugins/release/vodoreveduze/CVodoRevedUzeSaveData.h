#pragma once

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Linear.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

// The settings record of the save data, 56 bytes, little-endian: the three visibility flags at
// bytes 0 to 2, then from byte 24 the two inputs' response factors and then their multipliers.
// The padding and the two reserved numbers between are written as 0 and ignored when read.
struct CVodoRevedUzeSaveStruct {
    static constexpr std::size_t SIZE = 56;
    using Bytes = std::array<unsigned char, SIZE>;

    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bHideCamera = false;
    // Focal position, then zoom.
    std::array<double, 2> fResponseFactor{};
    std::array<double, 2> fMaxValue{};

    Bytes write() const;
    // The record held in exactly SIZE bytes with finite numbers; nothing otherwise.
    static std::optional<CVodoRevedUzeSaveStruct> read(const std::vector<unsigned char>& payload);
};

// Everything the tool's save data carry: the tree "AutoFocusDataChunk" followed by the layout
// version, holding the settings record, per input its speed, its keyed filter states and its two
// modes, and the camera's lens settings.
struct CVodoRevedUzeSaveData {
    // The first layout that carries the input groups and the lens range, and the first that
    // carries the exponent and the focus change velocity.
    static constexpr int FIRST_INPUT_LAYOUT = 100;
    static constexpr int FIRST_EXPONENT_LAYOUT = 8104;

    struct Input {
        double fChangeLimit = 0;
        util::AVar_Linear<double> ancDILpcInput;
        util::AVar_Linear<double> ancDILpcInputPrevLimitedInpValue;
        util::AVar_Linear<double> ancDILpcInputFilterMem;
        util::AVar_Linear<double> ancDILpcInputfIntegratedInpValue;
        util::AVar_Latest<int> ancDILpcInputiTrinaryState;
        bool bIsIntegratedValue = false;
        bool bIsTrinaryStateValue = false;
    };

    CVodoRevedUzeSaveStruct sDataChunkSaveStruct;
    std::array<Input, 2> inputs;
    double maxFOV = 0;
    double minFOV = 0;
    bool bUseSphericalFocus = false;
    double dMaxFocusChangeVelocity = 0;
    double dIntegrationSpeedExponent = 0;

    // The serialised tree of the given layout version.
    std::vector<unsigned char> write(int version) const;
    // Replaces the values that the serialised tree in the length bytes holds, read as its layout
    // version asks; a group or child the tree lacks leaves its value. Layouts before the exponent
    // keep the exponent and have no focus change velocity (0). False, with nothing changed, when
    // the data are refused: a tree that does not parse to its end, a version too large for an
    // int, a settings record that is not 56 bytes, another payload not of its value's size, a
    // keyed history that does not parse, or a number that is not finite.
    bool read(const void* bytes, std::size_t length);
};

} // namespace kiv::mrl::addon
