#pragma once

#include <maya/MDagPath.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

// The path of the first mesh, camera or transform of the scene whose full path name is fullPath,
// as saved tools name their nodes; false when there is none.
bool findByFullPath(const std::string& fullPath, MDagPath& path);

} // namespace kiv::mrl::adaptor::maya
