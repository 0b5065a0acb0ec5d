#pragma once

#include "kiv/util/MathConstants.h"

#include <cmath>
#include <utility>

namespace kiv::mrl::addon {

// The extra keys that let a fast-spinning wheel turn the right way in the host: consecutive keys of
// a wheel differ by at most spinKeyStep, just under half a turn, so the host's interpolation between
// them takes the short way round, which is the way the wheel spins.
constexpr double spinKeyStep = util::pi / 1.01;
// A wheel's spin in one frame beyond this many key steps gets no more keys.
constexpr int mostSpinKeysPerFrame = 64;

// For a frame that ends at the spin totalPitch after adding increment, calls key(angle, fraction)
// for each further step of that length from the frame's start, where a steady spin reaches angle
// (kept within (-2π, 2π)) a fraction of the frame before its end; at most mostKeysPerFrame keys, and
// none for a spin that is not finite.
template <typename Key>
void forEachSpinKey(double totalPitch, double increment, double step, int mostKeysPerFrame, Key&& key) {
    constexpr double fullTurn = 2 * util::pi;
    const double direction = increment < 0 ? -1 : 1;
    double angle = totalPitch - increment;
    double rest = std::abs(increment) - step;
    for (int count = 0; std::isfinite(increment) && rest > 0 && count < mostKeysPerFrame; ++count) {
        angle = std::fmod(angle + direction * step, fullTurn);
        key(angle, std::abs(rest / increment));
        rest -= step;
    }
}

// The same for a wheel, in steps of spinKeyStep.
template <typename Key>
void forEachSpinKey(double totalPitch, double increment, int mostKeysPerFrame, Key&& key) {
    forEachSpinKey(totalPitch, increment, spinKeyStep, mostKeysPerFrame, std::forward<Key>(key));
}

} // namespace kiv::mrl::addon
