#pragma once

#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya {

// The maker's folder in the home folder, the personal folder, its "/data" and "/data/core", in
// that order. The home folder is found as the core's paths find it, also without HOME.
std::vector<std::string> userFolders();
// Makes the user folders; folders already there stay.
void createUserFolders();

// Copies the shelf icon from the resource bundle into the personal folder, unless an icon is there
// already (a user's replacement stays); the copy's path, with forward slashes.
std::string copyShelfIcon();

} // namespace kiv::mrl::adaptor::maya
