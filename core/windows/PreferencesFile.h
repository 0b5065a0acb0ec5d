#pragma once

#include "windows/Preferences.h"

#include <string>

namespace kiv::mrl::core {

// The preferences file: one compact JSON object of version 1 with a key per setting.

// The settings the file at that path holds. A missing or unusable file, or one of another version,
// gives every default; a key that is missing or holds another type gives its own default; the
// countdown is held to the range the dialog offers.
Preferences readPreferencesFile(const std::string& path);

// Writes the settings compactly, keys in byte order, replacing the file as a whole and creating its
// folder when missing; a write that fails leaves the previous file as it was. False when nothing
// was written.
bool writePreferencesFile(const std::string& path, const Preferences& preferences);

} // namespace kiv::mrl::core
