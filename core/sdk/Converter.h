#pragma once

#include <memory>

namespace kiv::mrl::CS {

// A unit converter a tool hands to its spinners; the identity here. A converter owns the one
// chained behind it.
template <typename T> class Converter {
public:
    Converter() = default;
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    virtual ~Converter() = default;

    virtual T func(const T& x) { return x; }
    virtual T funcinv(const T& x) { return x; }

    std::unique_ptr<Converter> next;
};

} // namespace kiv::mrl::CS
