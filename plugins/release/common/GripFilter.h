#pragma once

#include "kiv/util/CFilter.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// A vehicle's translation increment of one inner step through its grip. While the skidding input is
// held the increment follows the wanted one by the grip, which becomes the gain. Released, the gain
// creeps back toward the grip by the release factor, is pulled toward 1 by 0.2 once above 0.5 and
// becomes 1 above 0.99 or when full grip is forced; the increment follows by that gain.
// A wheel's grip under the skidding input's filtered value: 1 − skidding, pulled toward 1 by 0.2 once
// above 0.7 and 1 above 0.99. A skid beyond full counts as a full one: below 0 the grip would be a
// filter gain that swings the heading further each step, until it is no number at all.
double gripOf(double skidding, double h);

struct GripFilter {
    double releaseFactor;
    bool skiddingHeld;
    bool fullGrip;

    void apply(util::Vector3<double>& increment, const util::Vector3<double>& wanted, double& gain,
               double grip, double h) const;
};

// A grip filter for a run of inner steps of one length: its two filters of a fixed factor are worked
// out once, each step the same to the bit as GripFilter::apply.
class InnerStepGripFilter {
public:
    InnerStepGripFilter(const GripFilter& filter, double h);
    void apply(util::Vector3<double>& increment, const util::Vector3<double>& wanted, double& gain,
               double grip) const;
    // Whether a step at this gain and grip only takes the wanted increment, the gain staying at 1.
    bool followsAtFullGain(double gain, double grip) const {
        return !filter.skiddingHeld && keepsFullGain && gain == 1.0 && grip == 1.0;
    }

private:
    GripFilter filter;
    double h;
    // While the skidding is held neither is used, and they follow at once.
    util::CFilter::LowPass release;
    util::CFilter::LowPass towardFullGrip;
    // Whether the two filters give a gain of 1 toward a grip of 1 back to the bit, as they do for
    // every step of a finite length; at full grip the step then needs neither.
    bool keepsFullGain;
};

} // namespace kiv::mrl::addon
