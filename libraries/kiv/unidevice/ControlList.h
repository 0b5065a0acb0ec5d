#pragma once

#include "kiv/unidevice/Control.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kiv::unidevice {

// The control at that position of a device's list of owned controls; null outside the list.
template <typename OwnedControl>
Control* controlAt(const std::vector<std::unique_ptr<OwnedControl>>& controls, long long position) {
    if (position < 0 || static_cast<std::size_t>(position) >= controls.size())
        return nullptr;
    return controls[static_cast<std::size_t>(position)].get();
}

} // namespace kiv::unidevice
