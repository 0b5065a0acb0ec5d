#include "common/FilteredInput.h"

#include "kiv/util/CFilter.h"

#include <cmath>

namespace kiv::mrl::addon {

double FilteredInput::responseFactor() const {
    return dResponseFactor < 0 ? 0 : dResponseFactor;
}

void FilteredInput::filter(double dt) {
    const double k = responseFactor();
    util::CFilter::fnApplyLPFilter(dFirstStage, dValue * dMaximum, k, 0, dt);
    util::CFilter::fnApplyLPFilter(dFiltered, dFirstStage, k, 0, dt);
}

void FilteredInput::seed(double m1, double m2) {
    dFiltered = m1;
    // With a factor of 0 the next filtering passes the target straight through, so the first stage
    // need not (and cannot) lead there.
    const double k = responseFactor();
    dFirstStage = k == 0 ? m1 : util::CFilter::fnGetWantedValue(m1, m2, k, 1);
}

double RangeSetting::clamped() const {
    return std::fmin(std::fmax(value, minimum), maximum);
}

} // namespace kiv::mrl::addon
