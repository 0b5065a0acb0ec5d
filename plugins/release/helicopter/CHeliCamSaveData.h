#pragma once

#include "helicopter/CHeliCam.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/QTransform.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kiv::mrl::addon {

class CHeliCamObject;

// The helicopter's save data: a tree rooted at "HeliCamDataChunk" + the writer's version, holding a
// raw record of 136 bytes, the sixteen recorded histories and the settings the panel's profile does
// not keep. Older trees still load: versions above 105 with six inputs (above 107 with the first-take
// flag and the turbulence, above 8104 with the air resistance), and the legacy tree named
// "HeliCamDataChunk" alone with four inputs.
//
// The raw record, little-endian: bytes 0-5 the flags "Hide Helpers During Recording", "Hide
// Helpers", "Hide Cockpit Camera", "Hide Follow Camera", "FollowCam w all directions" and the
// wire-frame display; 8 the wind's seed (uint32; older records hold reserved bytes there, which are
// as good a seed); 32 and 80 the six inputs' smoothed response factors and maxima; 128 the relative
// scale. The other bytes are reserved and written as 0.
struct CHeliCamSaveData {
    template <typename T> using PerInput = std::array<T, CHeliCam::inputCount>;
    static constexpr std::size_t recordSize = 136;
    using Record = std::array<std::uint8_t, recordSize>;

    int layout = 0;
    Record record{};
    std::array<bool, 6> flags{};
    std::uint32_t seed = 0;
    PerInput<double> smoothedResponseFactors{};
    PerInput<double> maxima{};
    double relativeScale = 1;
    PerInput<util::AVar_Linear<double>> inputs;
    PerInput<util::AVar_Linear<double>> inputFilterMems;
    util::AVar_Linear<double> wantedY;
    util::AVar_Linear<double> absZAng;
    util::AVar_Linear<double> wantedAngY;
    util::AVar_Nearest<util::QTransform<double>> followCamFilterMem;
    std::optional<bool> firstTime;
    std::optional<double> turbulenceOffset;
    std::optional<double> turbulenceIrregularity;
    std::optional<double> airResistanceForceMult;
    double mainRotorSpeed = 75;
    double tailRotorSpeed = 75;

    // The raw record of the tool's flags, inputs, relative scale and seed.
    static Record recordOf(const CHeliCamObject& tool);
    // The stored bytes of the tool, its raw record as the tool holds it.
    static std::vector<unsigned char> write(const CHeliCamObject& tool);
    // What the bytes hold; none for bytes that are not exactly one tree, a root name shorter than
    // "HeliCamDataChunk" or with a version beyond an int, a legacy version under another root name,
    // a raw record not of 136 bytes, or a number or history holding one that is not finite. Nothing
    // beyond length bytes is read.
    static std::optional<CHeliCamSaveData> read(const void* bytes, unsigned length);
    // Moves everything read into the tool.
    void applyTo(CHeliCamObject& tool);
};

} // namespace kiv::mrl::addon
