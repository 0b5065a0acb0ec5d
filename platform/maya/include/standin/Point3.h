#pragma once

#include <array>

namespace standin {

using Point3 = std::array<double, 3>;

} // namespace standin
