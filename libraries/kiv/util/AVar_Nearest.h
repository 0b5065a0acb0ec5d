#pragma once

#include "kiv/util/AVar.h"

namespace kiv::util {

// Animated value that takes the key nearer in time; a tie goes to the later key.
template <typename T> class AVar_Nearest final : public AVar<T> {
public:
    using Key = typename AVar<T>::Key;

    explicit AVar_Nearest(const T& defaultValue = T()) : AVar<T>(defaultValue) {}

    Key interpolate(const Key& a, const Key& b, double t) const override {
        return (b.time - t) > (t - a.time) ? a : b;
    }
};

} // namespace kiv::util
