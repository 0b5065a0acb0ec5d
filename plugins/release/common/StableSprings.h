#pragma once

#include <algorithm>

namespace kiv::mrl::addon {

// The vehicles step their suspension explicitly at a fixed sub-step h: a spring force from the
// compression, a damper force from its change over the last sub-step, and a Verlet step of the body
// that moves on the previous sub-step's acceleration. That step is stable while, for each of the
// body's motions, the stiffness per unit of inertia K (1/s²) and the damping per unit of inertia C
// (1/s) keep C·h ≤ 1/2 and 2·K·h² ≤ C·h: the damper must outweigh the lag of one sub-step, which
// otherwise pumps energy in. Bounding every motion by the sum over the motions of a spring's
// response keeps one bound for every body shape.
struct SpringDamper {
    double stiffness;
    double damping;
};

// A spring's stiffness and damping held to the stable range; `response` is the sum over the body's
// motions of their response to a unit force at the spring (1/mass plus arm²/inertia per turn), for
// all the body's springs together when they share one stiffness and damping. Settings inside the
// range are kept as they are.
inline SpringDamper stableSpringDamper(double stiffness, double damping, double response, double h) {
    if (!(response > 0) || !(h > 0)) {
        return {stiffness, damping};
    }
    const double k = std::min(stiffness, 0.25 / (response * h * h));
    const double c = std::clamp(damping, 2 * k * h, 0.5 / (response * h));
    return {k, c};
}

} // namespace kiv::mrl::addon
