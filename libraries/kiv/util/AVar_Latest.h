#pragma once

#include "kiv/util/AVar.h"

namespace kiv::util {

// Animated value that holds each key's value until the next key: a step function.
template <typename T> class AVar_Latest final : public AVar<T> {
public:
    using Key = typename AVar<T>::Key;

    explicit AVar_Latest(const T& defaultValue = T()) : AVar<T>(defaultValue) {}

    Key interpolate(const Key& a, const Key&, double) const override { return a; }
};

} // namespace kiv::util
