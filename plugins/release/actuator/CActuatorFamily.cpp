#include "actuator/CActuatorFamily.h"

#include "common/InputBounds.h"
#include "common/RigMath.h"

namespace kiv::mrl::addon {

namespace {

// A turn or a scale moves nothing out of reach, however large.
constexpr double largestTurnOrScale = 1e16;

} // namespace

// A translation channel's value is an offset in the cage's units, or a speed where the channel
// integrates its input.
std::vector<ActuatorChannelDefault> ActuatorFamilyMember::channels() const {
    constexpr double move = largestLinearInputMaximum;
    constexpr double turn = largestTurnOrScale;
    switch (kind) {
    case ActuatorKind::Link:
        return {{"Forw/Backw Transl", 1.0, move},       {"Right/Left Transl", 1.0, move},
                {"Up/Down Transl", 1.0, move},          {"Yaw (Right/Left)", quarterTurn, turn},
                {"Pitch (Up/Down)", quarterTurn, turn}, {"Roll (Right/Left)", quarterTurn, turn}};
    case ActuatorKind::Positioner:
        return {{"Forw/Backw Transl", 1.0, move}};
    case ActuatorKind::Rotator:
        return {{"Roll (Right/Left)", quarterTurn, turn}};
    case ActuatorKind::Scaler:
        return {
            {"Forw/Backw Scale", 1.0, turn}, {"Right/Left Scale", 1.0, turn}, {"Up/Down Scale", 1.0, turn}};
    }
    return {};
}

std::size_t ActuatorFamilyMember::recordSize() const {
    const std::size_t doublesPerChannel = scales() ? 3 : 2;
    return 24 + 8 * doublesPerChannel * channels().size();
}

} // namespace kiv::mrl::addon
