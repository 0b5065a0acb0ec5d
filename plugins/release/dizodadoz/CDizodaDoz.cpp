/*
 * Smooths one raw input through two chained low-pass stages, the second following the value the
 * first has just reached in the same step. Both stages carry over between steps, so a take begins
 * with fnPrepareTake, and each frame reads the input before filtering it.
 */
#include "dizodadoz/CDizodaDoz.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/CFilter.h"

#include <algorithm>

namespace kiv::mrl::addon {

void CDizodaDoz::fnFilterInputValues(double dt) {
    const double k = responseFactor();
    util::CFilter::fnApplyLPFilter(dFirstStage, maximum() * dValue, k, 0, dt);
    util::CFilter::fnApplyLPFilter(dFilteredValue, dFirstStage, k, 0, dt);
}

void CDizodaDoz::fnResetFilteredInputValues() {
    dFilteredValue = 0;
}

void CDizodaDoz::fnPrepareTake() {
    fnResetFilteredInputValues();
    dFirstStage = 0;
    dValue = 0;
}

void CDizodaDoz::readInput() {
    if (pProperty && pProperty->getControl()) {
        dValue = pProperty->get();
    }
}

double CDizodaDoz::responseFactor() const {
    return std::max(0.0, dResponseFactor);
}

double CDizodaDoz::maximum() const {
    return std::clamp(dMaximum, -largestMaximum, largestMaximum);
}

} // namespace kiv::mrl::addon
