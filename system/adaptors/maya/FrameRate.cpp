/*
 * Turns a host time unit into frames per second by one bounds-checked table lookup.
 */
#include "adaptors/maya/FrameRate.h"

namespace kiv::mrl::adaptor::maya {

namespace {

// Indexed by the unit's value minus 1.
// clang-format off
constexpr double framesPerSecondByUnit[] = {
    1.0 / 3600.0, 1.0 / 60.0, 1.0, 1000.0,
    15, 24, 25, 30, 48, 50, 60,
    2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 40, 75, 80, 100, 120, 125, 150, 200, 240, 250, 300, 375, 400, 500,
    600, 750, 1200, 1500, 2000, 3000, 6000};
// clang-format on
constexpr unsigned int unitCount = sizeof(framesPerSecondByUnit) / sizeof(framesPerSecondByUnit[0]);
static_assert(unitCount == 42, "one rate per time unit from hours to 6000 frames per second");

} // namespace

double framesPerSecond(int timeUnit) {
    // Unsigned arithmetic lets one comparison reject both ends: 0 wraps to the largest value and
    // negative units land far above 42, while unit 6 gives index 5, a rate of 24.
    const unsigned int index = static_cast<unsigned int>(timeUnit) - 1u;
    return index < unitCount ? framesPerSecondByUnit[index] : 0.0;
}

} // namespace kiv::mrl::adaptor::maya
