#pragma once

namespace kiv::mrl::addon {

// The panels' bounds of the maxima of inputs that move a rig, one rule for every tool: a full input
// never carries a rig further than 1e7 m within a 2 s take, and every default and every value a
// user could mean stays offered.

// A speed, an acceleration or an offset, in scene units (cm) per second, per second squared or
// plain: a full input moves a rig at 1e5 m/s at most, gains 1e5 m/s per second at most, or
// places it 1e5 m away at most.
constexpr double largestLinearInputMaximum = 1e7;

// "Relative Scale" of the flying cameras: scene units per model unit. A full input at its default
// maximum then moves the camera at no more than about 1e5 m/s.
constexpr double largestRelativeScale = 1e6;

// A dolly by a share of the camera's distance to its target: a full input changes the distance by
// at most a fifth per frame, so held for a 2 s take at 25 frames a second it multiplies the
// distance by at most about 9,100; and no frame changes it faster than a full linear input may.
constexpr double largestDollySharePerFrame = 0.2;

} // namespace kiv::mrl::addon
