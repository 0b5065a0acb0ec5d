#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <optional>

namespace kiv::mrl::addon {

// How the plays' inner slider moves relative to its container, without the scene: the slider's
// world transform for a frame from the container's and its own.

// A transform with an axis of length 0 gives no orientation to follow; the plays write nothing
// for such a frame.
bool hasZeroAxis(const util::Matrix<double>& transform);

// The container of the box and the ball as the slider sees it: its world transform at the latest
// refresh, the one before, and its world velocity between the two.
struct PlayContainer {
    util::Matrix<double> current;
    util::Matrix<double> previous;
    util::Vector3<double> velocity;

    // The state at a take's start from the transforms one step apart.
    void capture(const util::Matrix<double>& before, const util::Matrix<double>& now, double step);
    // Moves on to the frame's transform.
    void refresh(const util::Matrix<double>& now, double step);

private:
    void updateVelocity(double step);
};

// The box is the cube from -1 to 1, the ball the unit ball, both in the container's own space.
enum class PlayShape { Box, Ball };

// The slider gliding in the box or the ball: it keeps its velocity from frame to frame, loses a
// part of it to friction every frame, and is put back on the wall it crossed, where it takes over
// the container's velocity across that wall.
struct GlidingSlider {
    double dPlayFriction = 0.05;
    bool bAllowRebounce = false;
    util::Vector3<double> velocity;
    // The world lengths of the slider's axes at the take's start, which every frame keeps.
    util::Vector3<double> scale;

    // The state at a take's start from the slider's world transform then and its world position
    // one step before.
    void capture(const util::Matrix<double>& world, const util::Vector3<double>& positionBefore, double step);
    // The slider's world transform for the frame from its present one; nothing, leaving the state
    // alone, when the container has an axis of length 0.
    std::optional<util::Matrix<double>> step(PlayShape shape, const util::Matrix<double>& slider,
                                             const PlayContainer& container, double stepLength);

private:
    // The part of the velocity a frame keeps; a friction below 0 counts as 0, so the factor stays
    // finite and the slider never speeds up.
    double frictionFactor() const;
};

// The cone's slider: its world transform for a frame, at the container's origin and turned by the
// smallest rotation that brings its pointing direction (its -Z axis) within 45 degrees of the
// container's -Z axis, measured in the container's space; nothing when the slider or the container
// has an axis of length 0.
std::optional<util::Matrix<double>> holdInCone(const util::Matrix<double>& slider,
                                               const util::Matrix<double>& container);

} // namespace kiv::mrl::addon
