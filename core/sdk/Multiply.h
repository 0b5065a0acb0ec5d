#pragma once

#include "sdk/Converter.h"

namespace kiv::mrl::CS {

// Converts by a constant factor, such as radians to degrees or fractions to percent.
template <typename T> class Multiply : public Converter<T> {
public:
    explicit Multiply(const T& factor) : factor(factor) {}

    T func(const T& x) override { return x * factor; }
    T funcinv(const T& x) override { return x / factor; }

    T factor;
};

} // namespace kiv::mrl::CS
