#pragma once

#include "4wheelerfree/CCarCamFree.h"

#include <vector>

namespace kiv::mrl::addon::test {

// A frame step of a 24 frames-per-second take.
constexpr double frameStep = 1.0 / 24;

// The ground as the wheel nodes report it for a flat road under the car: the wheel centres a
// radius above the car frame, every wheel on the ground unless inAir says otherwise.
void putOnFlatGround(CCarCamFree& car, bool inAir = false);

// One frame as the tool runs it: the ground report, the frame step, each wheel's bottom travel
// (its centre's move in the frame) and the wheel spin. The raw inputs are the caller's, written
// before every frame as the tool writes them from its properties.
void driveFrame(CCarCamFree& car, double T = frameStep, bool inAir = false);

// Every number the model holds (settings, motion state and inputs; flags as 0 or 1), in one fixed
// order, so two models compare member for member.
std::vector<double> numbersOf(const CCarCamFree& car);

} // namespace kiv::mrl::addon::test
