/*
 * Gives each kind of actuator its channels with their defaults, and derives the size of its save
 * record from the channel count.
 */
#include "razuzedorovider/CActuatorFamily.h"

namespace kiv::mrl::addon {

namespace {

// Pi / 2, the default of each rotation channel.
constexpr double halfTurn = 1.5707963267948966;

} // namespace

std::vector<ActuatorChannelDefault> ActuatorFamilyMember::channels() const {
    switch (kind) {
    case ActuatorKind::Link:
        return {{"Forw/Backw Transl", 1.0},    {"Right/Left Transl", 1.0},
                {"Up/Down Transl", 1.0},       {"Yaw (Right/Left)", halfTurn},
                {"Pitch (Up/Down)", halfTurn}, {"Roll (Right/Left)", halfTurn}};
    case ActuatorKind::Positioner:
        return {{"Forw/Backw Transl", 1.0}};
    case ActuatorKind::Rotator:
        return {{"Roll (Right/Left)", halfTurn}};
    case ActuatorKind::Scaler:
        return {{"Forw/Backw Scale", 1.0}, {"Right/Left Scale", 1.0}, {"Up/Down Scale", 1.0}};
    }
    // Reached only for a kind outside the four cases, which then has no channels.
    return {};
}

std::size_t ActuatorFamilyMember::recordSize() const {
    const std::size_t doublesPerChannel = scales() ? 3 : 2;
    // Six channels of two doubles take 24 + 96 = 120 bytes; three channels of three doubles take
    // 24 + 72 = 96.
    return 24 + 8 * doublesPerChannel * channels().size();
}

} // namespace kiv::mrl::addon
