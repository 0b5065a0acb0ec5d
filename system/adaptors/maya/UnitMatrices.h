#pragma once

#include "kiv/util/Matrix.h"

namespace kiv::mrl::adaptor::maya {

// The core works in metres with the Y axis up; the host's scene works in its internal length unit
// with either axis up. Both matrices scale by the internal units in one metre; the Z-up one also
// exchanges (x, y, z) for (x, -z, y). They are set when the plug-in's library is loaded.
const util::Matrix<double>& yUpSystem();
const util::Matrix<double>& zUpSystem();

// The matrix from the core's world frame into the scene's frame, for the scene's up axis now.
const util::Matrix<double>& defaultSystem();
// Its inverse, worked out once with the matrices rather than on every transform read.
const util::Matrix<double>& defaultSystemInverse();

// defaultSystem() * matrix and defaultSystemInverse() * matrix, the same to the bit, in fewer
// operations: every transform read and write takes one.
util::Matrix<double> intoDefaultSystem(const util::Matrix<double>& matrix);
util::Matrix<double> fromDefaultSystem(const util::Matrix<double>& matrix);

} // namespace kiv::mrl::adaptor::maya
