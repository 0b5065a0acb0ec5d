#pragma once

#include "sdk/CInterface.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// Writes the node's world transform at t through a snapshot; false, and nothing written, when the
// host lends none.
bool writeWorldTransform(CInterface& host, CNode* node, double t, const util::Matrix<double>& world);

// As writeWorldTransform, except that a node already standing at the pose up to rounding is written
// back exactly as it stands: a tool that reads its own pose and writes it again would otherwise move
// it by rounding at every pass, and a take resumed on an earlier take's key would key other bits
// than its re-simulation, which reads the resumed take's key instead.
bool writeWorldTransformUnlessThere(CInterface& host, CNode* node, double t,
                                    const util::Matrix<double>& world);

// Turns the node where it stands at t: scaled, then turned by rotation, at its own world position
// then; nothing when the host lends no snapshot.
void turnInPlace(CInterface& host, CNode* node, double t, const util::Vector3<double>& scale,
                 const util::Quat<double>& rotation);

} // namespace kiv::mrl::addon
