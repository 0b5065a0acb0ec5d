#pragma once

#include "sdk/CInterface.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"

namespace kiv::mrl::addon {

// The transform of a camera that a model flies: the rotation of the pose with axes of length scale,
// and the pose's position.
util::Matrix<double> cameraMatrix(const util::QTransform<double>& pose, double scale);

// The transform with each of its three axes brought to the length scale, keeping its direction, and
// its position kept; an axis of length 0 has no direction to keep and is multiplied by scale.
util::Matrix<double> withAxesOfLength(util::Matrix<double> transform, double scale);

// Gives the camera's axes the length scale at the host's current time, as withAxesOfLength does,
// and redraws; nothing is written without a snapshot.
void rescaleCamera(CInterface& host, CNode* camera, double scale);

} // namespace kiv::mrl::addon
