#pragma once

#include "sdk/CInterface.h"

#include "kiv/util/Matrix.h"

namespace kiv::mrl::addon {

// Writes the node's world transform at t through a snapshot; false, and nothing written, when the
// host lends none.
bool writeWorldTransform(CInterface& host, CNode* node, double t, const util::Matrix<double>& world);

} // namespace kiv::mrl::addon
