#pragma once

#include <string>

namespace kiv::mrl::adaptor::maya {

// The path with every backslash turned into a forward slash.
std::string changePathSeparator(const std::string& path);

// The text as a double-quoted script string literal, backslashes and double quotes escaped, so that
// whatever the text holds stays one string in the script the adaptor issues.
std::string melStringLiteral(const std::string& text);

// The number as a script reads it back exactly: the shortest digits that round-trip, with a point
// whatever the process's locale says.
std::string melNumber(double number);

} // namespace kiv::mrl::adaptor::maya
