#pragma once

#include <string>

namespace kiv::unidevice {

// Numbers stored in identities and settings are read the way a text stream reads them: leading
// blanks are skipped, and a text that does not start with a number reads as 0.
int readDecimalInt(const std::string& text);
double readDecimalDouble(const std::string& text);

} // namespace kiv::unidevice
