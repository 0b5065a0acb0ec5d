#pragma once

#include <string>
#include <string_view>

namespace kiv::util {

// Replaces the file at path with content, or creates it. The content is written to a temporary
// file beside it and renamed over it only once written whole, so a full disk or a failing write
// leaves the old file as it was. False when the file could not be written.
bool saveFile(const std::string& path, std::string_view content);

} // namespace kiv::util
