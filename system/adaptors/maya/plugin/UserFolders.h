#pragma once

#include <string>

namespace kiv::mrl::adaptor::maya {

// Makes the maker's folder in the home folder, the personal folder and its "/data" and
// "/data/core"; folders already there stay. The home folder is found as the core's paths find it.
void createUserFolders();

// Copies the shelf icon from the resource bundle into the personal folder, unless an icon is there
// already (a user's replacement stays); the copy's path, with forward slashes.
std::string copyShelfIcon();

} // namespace kiv::mrl::adaptor::maya
