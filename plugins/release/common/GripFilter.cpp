/*
 * Turns a skidding input into a grip and lets a vehicle's movement increment chase the wanted one
 * by a gain that the caller keeps between steps. GripFilter::apply builds an InnerStepGripFilter
 * for a single step, so both routes run the same code.
 */
#include "common/GripFilter.h"

#include "common/VehicleMath.h"

#include "kiv/util/CFilter.h"

#include <algorithm>

namespace kiv::mrl::addon {

double gripOf(double skidding, double h) {
    // Skidding of 1.5 gives 0 and 0.4 gives 0.6, neither filtered; 0.2 gives 0.8, which is.
    double grip = std::max(1 - skidding, 0.0);
    if (grip > 0.7) {
        util::CFilter::fnApplyLPFilter(grip, 1.0, 0.2, 1.0, h);
    }
    return grip > 0.99 ? 1.0 : grip;
}

void GripFilter::apply(util::Vector3<double>& increment, const util::Vector3<double>& wanted, double& gain,
                       double grip, double h) const {
    InnerStepGripFilter(*this, h).apply(increment, wanted, gain, grip);
}

namespace {

bool fullGainHeldBy(const util::CFilter::LowPass& release, const util::CFilter::LowPass& towardFullGrip) {
    double gain = 1.0;
    release.apply(gain, 1.0);
    // The order matches apply, since the shortcut must reproduce its result exactly.
    towardFullGrip.apply(gain, 1.0);
    return sameBits(gain, 1.0);
}

} // namespace

// keepsFullGain is computed from both filters, so it must stay declared after them in the class.
InnerStepGripFilter::InnerStepGripFilter(const GripFilter& filter, double h)
    : filter(filter), h(h), release(filter.skiddingHeld ? 1.0 : filter.releaseFactor, h),
      towardFullGrip(filter.skiddingHeld ? 1.0 : 0.2, h),
      keepsFullGain(fullGainHeldBy(release, towardFullGrip)) {}

void InnerStepGripFilter::apply(util::Vector3<double>& increment, const util::Vector3<double>& wanted,
                                double& gain, double grip) const {
    using util::CFilter;
    if (filter.skiddingHeld) {
        CFilter::fnApplyLPFilter(increment, wanted, grip, 1.0, h);
        // The first step after the skidding ends starts from this grip.
        gain = grip;
        return;
    }
    if (followsAtFullGain(gain, grip)) {
        increment = wanted;
        return;
    }
    release.apply(gain, grip);
    // This tests the gain release has just updated, so a step that lifts it past 0.5 gets the
    // second pull at once.
    if (gain > 0.5) {
        towardFullGrip.apply(gain, 1.0);
    }
    if (gain > 0.99 || filter.fullGrip) {
        gain = 1.0;
    }
    // At full gain the filter follows at once; not building it is most of a sub-step's grip.
    if (gain == 1.0) {
        increment = wanted;
        return;
    }
    CFilter::fnApplyLPFilter(increment, wanted, gain, 1.0, h);
}

} // namespace kiv::mrl::addon
