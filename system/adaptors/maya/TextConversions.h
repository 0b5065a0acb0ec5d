#pragma once

#include <string>

namespace kiv::mrl::adaptor::maya {

// The path with every backslash turned into a forward slash.
std::string changePathSeparator(const std::string& path);

// The text as a double-quoted script string literal, backslashes and double quotes escaped, so that
// whatever the text holds stays one string in the script the adaptor issues.
std::string melStringLiteral(const std::string& text);

} // namespace kiv::mrl::adaptor::maya
