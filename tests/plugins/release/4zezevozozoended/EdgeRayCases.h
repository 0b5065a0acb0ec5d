#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::addon::test {

// How many ray tests one wheel's update asks of a flat ground, by the ray settings: one central
// ray plus, from "Ray Multiplier" 2 on, K rays each way in one or three rows, none beyond 90 degrees
// from straight down.
struct RayCase {
    std::string name;
    int rayMultiplier;
    double degreesPerRay;
    bool edges;
    int rayTests;
};

inline auto edgeRayCases() {
    return testing::Values(RayCase{"MultiplierOne", 1, 2, true, 1},
                           RayCase{"MultiplierThreeWithEdges", 3, 2, true, 1 + 14},
                           RayCase{"MultiplierThreeWithoutEdges", 3, 2, false, 1 + 4},
                           RayCase{"SixtyDegreesPerRay", 3, 60, true, 1 + 8},
                           RayCase{"ZeroDegreesPerRay", 3, 0, true, 1 + 14},
                           RayCase{"FortyFiveDegreesPerRay", 4, 45, false, 1 + 4});
}

} // namespace kiv::mrl::addon::test
