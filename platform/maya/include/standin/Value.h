#pragma once

#include <string>
#include <variant>
#include <vector>

namespace standin {

// A stored attribute value: every numeric kind as a double, strings and string arrays as themselves.
using Value = std::variant<double, std::string, std::vector<std::string>>;

} // namespace standin
