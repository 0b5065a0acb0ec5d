/*
 * Runs one channel's input through its filter stages, each working on the result of the one
 * before. The state kept between calls is in the channel itself, so fnFilter has to be called once
 * per time step and in time order, with fInpValue freshly set beforehand.
 */
#include "actuator/CInputChannel.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

int pressOf(double reading) {
    // The negated comparison also sends a NaN reading to 0, so it counts as no press. Exactly 0.5
    // is no press either.
    if (!(std::abs(reading) > CInputChannel::pressThreshold)) {
        return 0;
    }
    return reading < 0 ? -1 : 1;
}

double CInputChannel::usedResponseFactor() const {
    return std::clamp(fResponseFactor, 0.0, 1.0);
}

double CInputChannel::usedMinimum() const {
    return std::max(fMinimum, lowestMinimum);
}

double CInputChannel::usedMaximum() const {
    return std::clamp(fMaximum, -fMaximumBound, fMaximumBound);
}

// A press toggles the held state only after a reading inside the threshold, so a swing from one
// side straight to the other toggles nothing.
void CInputChannel::fnFilter(double dt, bool floored) {
    double value = fInpValue;
    if (bIsTrinaryStateValue) {
        const int press = pressOf(value);
        if (press != 0 && iPrevTriggerState == 0) {
            iTrinaryState = iTrinaryState == 0 ? press : 0;
        }
        iPrevTriggerState = press;
        value = fInpValue = iTrinaryState;
    }
    if (fChangeLimit != 0) {
        // With a limit of 20 and a step of 0.04 seconds the value may move by 0.8, so a jump from
        // 0 to 1 takes two steps.
        const double reach = dt * fChangeLimit;
        if (std::abs(value - PrevLimitedInpValue) > reach) {
            value = value < PrevLimitedInpValue ? PrevLimitedInpValue - reach : PrevLimitedInpValue + reach;
        }
        fInpValue = PrevLimitedInpValue = value;
    }
    if (bIsIntegratedValue) {
        fIntegratedInpValue += value * dt;
        value = fIntegratedInpValue;
    } else {
        // Following the value while integration is off lets it start from the current value when
        // switched on, without a jump.
        fIntegratedInpValue = value;
    }
    const double k = usedResponseFactor();
    util::CFilter::fnApplyLPFilter(FilterMem, value * usedMaximum(), k, 0, dt);
    util::CFilter::fnApplyLPFilter(fFilteredInpValue, FilterMem, k, 0, dt);
    if (floored && usedMinimum() > fFilteredInpValue) {
        // Both stages are lifted to the floor. If only the output were, the first stage would keep
        // pulling it down from below.
        FilterMem = fFilteredInpValue = usedMinimum();
    }
}

} // namespace kiv::mrl::addon
