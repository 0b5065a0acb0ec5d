#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

// The four actuator tools are one implementation; this says what sets each apart: its channels,
// how they move the actuator, its camera, its panel and its save tree.
enum class ActuatorKind {
    // "RazuzeDorovIder": six channels move and turn the actuator; a camera rides on it.
    Link,
    // "1DPositioner": one channel moves it along its -z axis.
    Positioner,
    // "1DRotator": one channel turns it about its z axis.
    Rotator,
    // "DezuzoVodiva": three channels scale it along its axes, each held above its minimum.
    Scaler,
};

// A channel as a new tool has it, with the largest maximum its spinner offers.
struct ActuatorChannelDefault {
    std::string name;
    double maximum;
    double largestMaximum;
};

struct ActuatorFamilyMember {
    ActuatorKind kind;

    // The channels in their order of filtering, registration, panel and save tree.
    std::vector<ActuatorChannelDefault> channels() const;
    bool hasCamera() const { return kind == ActuatorKind::Link; }
    // The scaler floors its channels and scales rather than places the actuator.
    bool scales() const { return kind == ActuatorKind::Scaler; }
    // The scaler's panel has no " Integrate" box.
    bool showsIntegrate() const { return kind != ActuatorKind::Scaler; }
    // The link truncates the integrated and trinary states at a take's start, the others a step
    // before it.
    bool truncatesStatesAtStart() const { return kind == ActuatorKind::Link; }
    // The link's save tree is named "DILDataChunk" and its name is not read back; the others'
    // "DILutil::DataChunk", whose version decides what loads.
    std::string rootPrefix() const {
        return kind == ActuatorKind::Link ? "DILDataChunk" : "DILutil::DataChunk";
    }
    bool readsVersion() const { return kind != ActuatorKind::Link; }
    // The settings record: three flags, 21 reserved bytes, then a response factor and a maximum per
    // channel, and the scaler's minima.
    std::size_t recordSize() const;
};

} // namespace kiv::mrl::addon
