#pragma once

namespace kiv::mrl::addon {

// The largest maxima the vehicles' panels allow for their inputs. A speed is given in the rig's own
// lengths (its scale) per second: 1e4 of them is 1e5 m/s for a rig of 10 m, beyond any vehicle, yet a
// full input for a whole take keeps the rig within reach of the scene. A multiplier of that speed
// (booster, afterburner) goes to 100. Other inputs keep the panels' wide range.
constexpr double largestSpeedMaximum = 1e4;
constexpr double largestSpeedMultiplier = 100;
constexpr double largestInputMaximum = 1e16;

} // namespace kiv::mrl::addon
