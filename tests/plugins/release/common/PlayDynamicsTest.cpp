/*
 * Plays sliders frame by frame against a container and checks the matrices written and the
 * velocity left. The gliding tests capture slider and container at a take's start, then call step
 * once per frame, feeding each written matrix back in as the next frame's world; when the
 * container moves, it is refreshed before the slider steps. The cone tests need no state: one call
 * takes the pointer's and the container's matrices and gives the held one. Both kinds give an
 * empty optional when a flat axis leaves nothing to write.
 */
#include "common/PlayDynamics.h"

#include "CaseName.h"
#include "MathNear.h"

#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using util::pi;
using util::test::near;

// A step length that keeps the cases' sums exact.
constexpr double step = 0.25;

// The turn supplies the whole matrix, so scale and translation have to be set on it afterwards.
Matrix placed(const Vector3& position, const util::Quat<double>& turn = {},
              const Vector3& scale = {1, 1, 1}) {
    Matrix m = turn.getTransform();
    m.setScale(scale);
    m.setTranslation(position);
    return m;
}

// The axis may have any length but zero, since it is normalised here.
util::Quat<double> turnAbout(const Vector3& axis, double degrees) {
    return util::Quat<double>::fromAxisAngle(axis.normalized(), degrees * pi / 180);
}

// A container standing still at the origin, unturned, through a take.
PlayContainer restingContainer() {
    // Two equal poses one step apart give the container no velocity of its own.
    PlayContainer container;
    container.capture(Matrix(), Matrix(), step);
    return container;
}

// One play: the start state, the expected position after each frame, and the velocity expected
// after the last of them. The length of the list sets how many frames are played.
struct GlideCase {
    std::string name;
    PlayShape shape;
    double friction;
    bool rebounce;
    Vector3 start;
    Vector3 velocity;
    // The positions written in the frames that follow.
    std::vector<Vector3> written;
    // In world space, compared once, after the last frame.
    Vector3 velocityAfter;
};

void PrintTo(const GlideCase& c, std::ostream* out) {
    *out << c.name;
}

class SliderGlide : public testing::TestWithParam<GlideCase> {};

// Frame by frame in a container at rest: the slider moves, is put back on the walls it crossed and
// keeps only its velocity along them.
TEST_P(SliderGlide, WritesThePositionsAndEndsWithTheVelocity) {
    const GlideCase& c = GetParam();
    const PlayContainer container = restingContainer();
    GlidingSlider slider;
    slider.dPlayFriction = c.friction;
    slider.bAllowRebounce = c.rebounce;
    // The slider derives its velocity from two positions, so the case's velocity is handed over as
    // an earlier position. From 0.9 with velocity 2 that is 0.9 - 2 * 0.25 = 0.4, and (0.9 - 0.4)
    // / 0.25 gives 2 again.
    slider.capture(placed(c.start), c.start - c.velocity * step, step);
    Matrix world = placed(c.start);
    for (std::size_t frame = 0; frame < c.written.size(); ++frame) {
        const std::optional<Matrix> next = slider.step(c.shape, world, container, step);
        // Stops the case before an empty result is dereferenced.
        ASSERT_TRUE(next);
        world = *next;
        EXPECT_TRUE(near(world.getTranslation(), c.written[frame])) << "frame " << frame;
        EXPECT_TRUE(near(world.getScaleVector(), {1, 1, 1})) << "frame " << frame;
    }
    EXPECT_TRUE(near(slider.velocity, c.velocityAfter));
}

// The box reaches from -1 to 1 on each axis and the ball has radius 1. In the first case x goes
// 0.9 + 2 * 0.25 = 1.4, is put back to 1 and loses its velocity, while z arrives at exactly -1 and
// keeps its own. Friction acts after the move: the first frame covers the full 0.25, the second
// 0.25 / 1.05. In the radial ball case the slider reaches (0.9, 1.2), length 1.5, and is scaled
// back to (0.6, 0.8). In the last case only the part of the velocity along the surface normal is
// removed, leaving about (0.62, -0.11).
INSTANTIATE_TEST_SUITE_P(
    Plays, SliderGlide,
    testing::Values(GlideCase{"BoxWallStopsOnlyTheVelocityAcrossIt",
                              PlayShape::Box,
                              0,
                              false,
                              {0.9, 0, 0},
                              {2, 1, -2},
                              {{1, 0.25, -0.5}, {1, 0.5, -1}},
                              {0, 1, -2}},
                    GlideCase{"BoxReboundWritesOnceBeyondTheWallThenOnIt",
                              PlayShape::Box,
                              0,
                              true,
                              {0.75, 0, 0},
                              {2, 0, 0},
                              {{1.25, 0, 0}, {1, 0, 0}, {1, 0, 0}},
                              {0, 0, 0}},
                    GlideCase{"BoxBeyondTwoWallsIsClampedOnBothAndStoppedAtTheLastOnly",
                              PlayShape::Box,
                              0,
                              false,
                              {0.9, -0.9, 0},
                              {2, -2, 0},
                              {{1, -1, 0}},
                              {2, 0, 0}},
                    GlideCase{"BoxWallItselfIsInside",
                              PlayShape::Box,
                              0,
                              false,
                              {0.5, 0, 0},
                              {2, 0, 0},
                              {{1, 0, 0}},
                              {2, 0, 0}},
                    GlideCase{"FrictionTakesItsShareEveryFrame",
                              PlayShape::Box,
                              0.05,
                              false,
                              {0, 0, 0},
                              {1, 0, 0},
                              {{0.25, 0, 0}, {0.25 + 0.25 / 1.05, 0, 0}},
                              {1 / (1.05 * 1.05), 0, 0}},
                    GlideCase{"FrictionBelowZeroNeitherSpeedsUpNorBreaks",
                              PlayShape::Box,
                              -1,
                              false,
                              {0, 0, 0},
                              {1, 0, 0},
                              {{0.25, 0, 0}, {0.5, 0, 0}},
                              {1, 0, 0}},
                    GlideCase{"FrictionFarBelowZeroNeitherSpeedsUpNorBreaks",
                              PlayShape::Ball,
                              -7,
                              false,
                              {0, 0, 0},
                              {0, 1, 0},
                              {{0, 0.25, 0}},
                              {0, 1, 0}},
                    GlideCase{"BallPutsTheSliderRadiallyOnItsSurface",
                              PlayShape::Ball,
                              0,
                              false,
                              {0, 0, 0},
                              {3.6, 4.8, 0},
                              {{0.6, 0.8, 0}},
                              {0, 0, 0}},
                    GlideCase{"BallKeepsTheVelocityAlongItsSurface",
                              PlayShape::Ball,
                              0,
                              false,
                              {0, 0.9, 0},
                              {1, 2, 0},
                              {{0.25 / std::hypot(0.25, 1.4), 1.4 / std::hypot(0.25, 1.4), 0}},
                              Vector3(1, 2, 0) -
                                  Vector3(0.25, 1.4, 0).normalized() *
                                      Vector3(1, 2, 0).dot(Vector3(0.25, 1.4, 0).normalized())}),
    CaseName());

// The container pushes a slider lying at rest on its trailing wall: the slider is written on that
// wall at every frame and travels with the container.
TEST(PlayContainerTest, AContainerMovingOffCarriesTheSliderOnItsTrailingWall) {
    PlayContainer container;
    container.capture(Matrix(), Matrix(), step);
    GlidingSlider slider;
    Matrix world = placed({-1, 0.5, 0});
    // Its own position as the earlier one: the slider starts at rest, so whatever moves it comes
    // from the container.
    slider.capture(world, world.getTranslation(), step);
    for (int frame = 1; frame <= 8; ++frame) {
        const Matrix box = placed({0.5 * frame, 0, 0});
        // The container must have its new pose before the slider steps. It moves 0.5 in 0.25,
        // hence velocity 2; in the first frame the slider at -1 would be at -1.5 in the
        // container's space and is put back to -1.
        container.refresh(box, step);
        EXPECT_TRUE(near(container.velocity, {2, 0, 0}));
        world = *slider.step(PlayShape::Box, world, container, step);
        // Compared in the container's space, where the trailing wall stays at -1 while the world
        // position changes every frame.
        EXPECT_TRUE(near((box.inverse() * world).getTranslation(), {-1, 0.5, 0})) << "frame " << frame;
    }
}

// The slider takes the container's orientation at every frame and keeps the size it had at the
// take's start, whatever the container's scale.
TEST(PlayContainerTest, ATurnedAndScaledContainerTurnsTheSliderWhoseSizeStays) {
    // Three different sizes, so that a swapped axis or the container's scale of 4 would show in
    // the result.
    const Matrix sliderStart = placed({0, 0, 0}, {}, {0.5, 2, 3});
    GlidingSlider slider;
    slider.capture(sliderStart, {0, 0, 0}, step);
    const util::Quat<double> turn = turnAbout({1, 2, 3}, 40);
    PlayContainer container;
    container.capture(Matrix(), placed({0, 0, 0}, turn, {4, 4, 4}), step);
    const Matrix written = *slider.step(PlayShape::Box, sliderStart, container, step);
    EXPECT_TRUE(near(written.getScaleVector(), {0.5, 2, 3}));
    for (int axis = 0; axis < 3; ++axis) {
        // The written axes carry the slider's size, so they are normalised before being compared
        // with the pure turn.
        EXPECT_TRUE(near(written.getAxis(axis).normalized(), turn.getTransform().getAxis(axis))) << axis;
    }
}

// A zero scale leaves the container's matrix without an inverse, so there is no container space to
// clamp in. The step then returns nothing and must not change the velocity either.
TEST(PlayContainerTest, AContainerWithAFlatAxisLeavesTheSliderAlone) {
    PlayContainer container;
    container.capture(Matrix(), placed({0, 0, 0}, {}, {1, 0, 1}), step);
    GlidingSlider slider;
    // Not zero, so that a velocity cleared on the way out would be noticed.
    slider.velocity = {1, 0, 0};
    for (const PlayShape shape : {PlayShape::Box, PlayShape::Ball}) {
        EXPECT_FALSE(slider.step(shape, Matrix(), container, step));
    }
    EXPECT_EQ(slider.velocity, Vector3(1, 0, 0));
}

// One pointer direction in one container, with the angle it must have after being held. The cone
// opens 45 degrees to each side of the container's -Z axis.
struct ConeCase {
    std::string name;
    Matrix container;
    // The slider's pointing direction in the container's space.
    Vector3 direction;
    // Its angle from the cone's axis after the frame, in degrees.
    double heldAngle;
    // True for directions already inside the cone: there only the position may change.
    bool keepsWorldOrientation;
};

void PrintTo(const ConeCase& c, std::ostream* out) {
    *out << c.name;
}

class ConeHold : public testing::TestWithParam<ConeCase> {};

// A slider (scaled, away from the apex) pointing along its -Z axis in that direction.
Matrix pointing(const Matrix& container, const Vector3& direction) {
    const Vector3 world = container.vectorMult(direction, 0).normalized();
    // The cross product is the axis that turns -Z onto the wanted direction. Its length is the
    // sine of the angle and -world.z the cosine, so atan2 gives the angle over the full range up
    // to 180 degrees.
    const Vector3 turnAxis = Vector3(0, 0, -1).cross(world);
    const double angle = std::atan2(turnAxis.getLength(), -world.z);
    // Parallel directions have a zero cross product, which cannot be normalised. The pointer then
    // already points the right way, or needs a half turn, for which the x axis is chosen.
    const util::Quat<double> turn = turnAxis.getLength() > 0
                                        ? util::Quat<double>::fromAxisAngle(turnAxis.normalized(), angle)
                                        : turnAbout({1, 0, 0}, world.z < 0 ? 0 : 180);
    // Placed off the apex and scaled, so the test can tell that the position is moved and the size
    // is kept.
    return placed({5, -3, 2}, turn, {1.5, 1.5, 1.5});
}

TEST_P(ConeHold, BringsThePointerToTheApexWithinTheCone) {
    const ConeCase& c = GetParam();
    const Matrix slider = pointing(c.container, c.direction);
    const std::optional<Matrix> held = holdInCone(slider, c.container);
    ASSERT_TRUE(held);
    EXPECT_TRUE(near(held->getTranslation(), c.container.getTranslation()));
    EXPECT_TRUE(near(held->getScaleVector(), {1.5, 1.5, 1.5}));
    // Back in the container's space, where the cone's axis is -Z whatever the container's own
    // turn.
    const Vector3 direction = -(c.container.inverse() * *held).getAxis(2).normalized();
    // Rounding can bring the cosine slightly above 1, where acos would give no number.
    EXPECT_NEAR(std::acos(std::min(1.0, -direction.z)) * 180 / pi, c.heldAngle, 1e-9);
    const Vector3 across(c.direction.x, c.direction.y, 0);
    // The part of the original direction across the axis; it is zero when the pointer lay along
    // the axis, and then fixes no plane.
    if (across.getLength() > 0) {
        // Still in the plane of the axis and the direction it had.
        EXPECT_NEAR(across.normalized().cross(direction).z, 0, 1e-12);
        // The cross product alone would also accept a pointer turned over to the opposite side of
        // the axis.
        EXPECT_GT(across.dot(direction), 0);
    } else {
        // With no plane given by the direction, the result has to stay in the YZ plane.
        EXPECT_NEAR(direction.x, 0, 1e-12);
    }
    if (c.keepsWorldOrientation) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_TRUE(near(held->getAxis(axis), slider.getAxis(axis))) << axis;
        }
    }
}

// A unit vector tilted from -Z by the first angle, toward the side given by the second, counted
// from +X to +Y. For 60 and 30 degrees it is about (0.75, 0.43, -0.5); for a tilt of 0 it is -Z
// itself.
Vector3 offAxis(double degrees, double azimuthDegrees) {
    const double a = degrees * pi / 180;
    const double b = azimuthDegrees * pi / 180;
    return {std::sin(a) * std::cos(b), std::sin(a) * std::sin(b), -std::cos(a)};
}

// Both moved and turned, so that confusing world and container space would fail the cases.
const Matrix turnedContainer = placed({1, 2, 3}, turnAbout({1, -1, 0.5}, 35));

// Tilts of 60, 150 and 180 degrees all come back to the 45 degree limit, while 30 and 0 stay as
// they are.
INSTANTIATE_TEST_SUITE_P(
    Plays, ConeHold,
    testing::Values(
        ConeCase{"SixtyDegreesOffTurnsBackToFortyFive", turnedContainer, offAxis(60, 30), 45, false},
        ConeCase{"ThirtyDegreesOffKeepsItsWorldOrientation", turnedContainer, offAxis(30, 200), 30, true},
        ConeCase{"AlongTheAxisKeepsItsWorldOrientation", Matrix(), offAxis(0, 0), 0, true},
        ConeCase{"AContainerTurned150DegreesInAFrameStillHoldsIt", turnedContainer, offAxis(150, 80), 45,
                 false},
        ConeCase{"StraightAgainstTheAxisTurnsBackInTheYZPlane", Matrix(), {0, 0, 1}, 45, false}),
    CaseName());

// Flat along z, the axis that a pointer points along and that a cone opens around. Either argument
// being flat is enough for an empty result.
TEST(ConeHoldTest, APointerOrConeWithAFlatAxisWritesNothing) {
    const Matrix flat = placed({0, 0, 0}, {}, {1, 1, 0});
    EXPECT_FALSE(holdInCone(flat, Matrix()));
    EXPECT_FALSE(holdInCone(Matrix(), flat));
}

} // namespace
} // namespace kiv::mrl::addon::test
