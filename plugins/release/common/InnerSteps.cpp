#include "common/InnerSteps.h"

#include <cmath>
#include <limits>

namespace kiv::mrl::addon {

InnerSteps innerStepsOf(double frameLength, double subStep) {
    const double steps = std::trunc(frameLength / subStep);
    if (!(steps >= 0)) {
        return {0, 0};
    }
    if (steps == 0) {
        return {1, frameLength};
    }
    // A frame too long to count in an int is no frame a host gives; it is cut to the longest count.
    const int count =
        steps < std::numeric_limits<int>::max() ? static_cast<int>(steps) : std::numeric_limits<int>::max();
    return {count, frameLength / count};
}

} // namespace kiv::mrl::addon
