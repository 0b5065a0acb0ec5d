#pragma once

#include "kiv/util/AVar.h"

#include <algorithm>
#include <cmath>

namespace kiv::util {

// Animated value that blends the two neighbouring keys along a straight line.
template <typename T> class AVar_Linear final : public AVar<T> {
public:
    using Key = typename AVar<T>::Key;

    explicit AVar_Linear(const T& defaultValue = T()) : AVar<T>(defaultValue) {}

    Key interpolate(const Key& a, const Key& b, double t) const override { return Key{t, blend(a, b, t)}; }

private:
    static T blend(const Key& a, const Key& b, double t) {
        return a.value + ((t - a.time) * (b.value - a.value)) / (b.time - a.time);
    }
};

// Integers blend in double and truncate toward zero. Extreme key times can overflow the formula; the blend
// is then kept between the two values, so that its conversion to int stays defined.
template <> inline int AVar_Linear<int>::blend(const Key& a, const Key& b, double t) {
    const double va = a.value;
    const double vb = b.value;
    const double blended = va + ((t - a.time) * (vb - va)) / (b.time - a.time);
    if (std::isnan(blended)) {
        return a.value;
    }
    return static_cast<int>(std::clamp(blended, std::min(va, vb), std::max(va, vb)));
}

// Flags blend as 0 and 1; anything strictly between a false and a true key is true.
template <> inline bool AVar_Linear<bool>::blend(const Key& a, const Key& b, double t) {
    const double va = a.value ? 1.0 : 0.0;
    const double vb = b.value ? 1.0 : 0.0;
    return va + ((t - a.time) * (vb - va)) / (b.time - a.time) != 0.0;
}

} // namespace kiv::util
