#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// How the cog wheels pass a turn on, without the scene.

// The largest turn between two keys of the passive cog (π/2.01), so that the host's interpolation
// between them takes the way the cog turns.
constexpr double cogKeyStep = 1.5629814196964147;
// A bound on the keys between two frames, so that no turn, however large, keeps a frame busy.
constexpr int mostCogKeysPerFrame = 64;

// The passive cog's turn, in radians about its own Z axis, for the active cog's move from the
// previous to the current transform in its reference frame: the active turn about its Z axis times
// the ratio of the radii, the opposite way unless reversed. 0 when that is not finite (a passive
// radius of 0).
double passiveTurn(const util::Matrix<double>& previous, const util::Matrix<double>& current,
                   double activeRadius, double passiveRadius, bool reverse);

// The right-handed turn by the angle (radians) about Z.
util::Matrix<double> turnAboutZ(double angle);

// The passive cog's world transform that lets its rim touch the active cog's rim: the active rim's
// point facing the passive centre, plus the passive radius along the passive cog's own plane. Both
// world transforms come with unit scale; the result keeps the passive orientation with its scale.
util::Matrix<double> attachedPassive(const util::Matrix<double>& activeWorld,
                                     const util::Matrix<double>& passiveWorld, double activeRadius,
                                     const util::Vector3<double>& passiveScale);

} // namespace kiv::mrl::addon
