/*
 * Records takes of two to four frames and checks what the frame step hands to the model, the keys
 * and the published outputs. A test sets the car's options, scene nodes and held inputs, then
 * calls record; the callback sees the model once per frame, and an input it holds there acts from
 * the next frame on. Values that change within a take are gathered in the callback, while keys and
 * gauges are read once the take is over.
 */
#include "CarTakeFixture.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using FrameStepTest = CarTakeTest;

// The keys a take's frames gave the object, leaving out the one its start may give it.
std::size_t framesKeyed(const ScriptedNode& node) {
    // A start key lies at time 0 and frames at 25 per second lie 0.04 apart, so 0.01 parts the
    // two: a three-frame take counts 3 with or without a start key.
    return static_cast<std::size_t>(
        std::count_if(node.keys.begin(), node.keys.end(), [](const auto& key) { return key.first > 0.01; }));
}

// With no push the arrow is not read: the model keeps the direction of the last frame that had one.
TEST_F(FrameStepTest, TheExternalForceArrowIsReadOnlyWhileItPushes) {
    ScriptedNode& arrow = sceneNodeOf(car.cExternalForceNode);
    const std::vector<double> pushes = {0, 1, 0, -2};
    std::vector<Vector3> directions;
    // The callback counts from 1 and follows its frame, so pushes[1] = 1, held in the first call,
    // shows in directions[1], the second frame's entry. The arrow turns 0.3 rad further in each
    // call, so a fresh reading differs from the kept direction.
    record(0, 4, [&](int frame) {
        directions.push_back(car.cCarCam.vExtForceDir);
        hold(CCarCam::EXTERNAL_FORCE, frame < 4 ? pushes[frame] : 0);
        arrow.transform = pose(Quat::fromAxisAngle(Vector3(0, 1, 0), 0.3 * frame), 1, Vector3());
    });
    const Vector3 untouched(1, -1, 1);
    EXPECT_EQ(directions[0], untouched) << "no push in the first frame";
    EXPECT_NE(directions[1], untouched) << "the push of 1 reads the arrow";
    EXPECT_EQ(directions[2], directions[1]) << "no push: the last direction stays";
    EXPECT_NE(directions[3], directions[1]) << "a push again reads the arrow again";
}

struct GravityCase {
    std::string name;
    Matrix arrow;
    Vector3 gravity;
};

class GravityArrow : public FrameStepTest, public testing::WithParamInterface<GravityCase> {};

// The arrow's Y axis two frames back, reversed and made unit length whatever the arrow's scale.
TEST_P(GravityArrow, GivesTheDirectionAgainstItsYAxis) {
    const GravityCase& c = GetParam();
    sceneNodeOf(car.cGravityDirectionNode).transform = c.arrow;
    std::vector<Vector3> gravity;
    // The arrow stands still for the whole take, so a reading two frames old gives the same axis;
    // the last frame's value is the one compared.
    record(0, 3, [&](int) { gravity.push_back(car.cCarCam.vGravityDir); });
    EXPECT_TRUE(near(gravity.back(), c.gravity, 1e-12));
}

// TiltedAndScaled: a turn of 0.5 about Z takes the Y axis to (-sin 0.5, cos 0.5, 0), and reversed
// it is about (0.479, -0.878, 0), the scale of 5 gone. FlatY has a Y axis of length zero, which
// cannot be made unit length; straight down is expected there.
INSTANTIATE_TEST_SUITE_P(
    Arrows, GravityArrow,
    testing::Values(GravityCase{"Upright", pose(Quat(), 3.522, Vector3(0, 0, -2)), Vector3(0, -1, 0)},
                    GravityCase{"TiltedAndScaled",
                                pose(Quat::fromAxisAngle(Vector3(0, 0, 1), 0.5), Vector3(1, 5, 2), Vector3()),
                                Vector3(std::sin(0.5), -std::cos(0.5), 0)},
                    GravityCase{"FlatY", pose(Quat(), Vector3(1, 0, 1), Vector3()), Vector3(0, -1, 0)}),
    CaseName());

// In the cases below keyed is true when either flag is set, and markersMove is the opposite of
// essentialOnly, whatever seamless says.
struct KeyingCase {
    std::string name;
    bool seamless;
    bool essentialOnly;
    bool keyed;
    bool markersMove;
};

class Keying : public FrameStepTest, public testing::WithParamInterface<KeyingCase> {};

// Either check box keys the model's state; "Keyframe only essential objects" leaves the markers and
// the follow camera where they are.
TEST_P(Keying, FollowsTheTwoCheckBoxes) {
    const KeyingCase& c = GetParam();
    car.bSaveDynamicData = c.seamless;
    car.bKeyframeOnlyEssential = c.essentialOnly;
    hold(CCarCam::GAS_PEDAL, 0.5);
    record(0, 3);
    std::size_t keyedChannels = 0;
    for (const ChannelKeys& channel : recordedState(car)) {
        keyedChannels += channel.times.empty() ? 0 : 1;
    }
    if (c.keyed) {
        EXPECT_GE(car.ancCarCampcInput_GAS_PEDAL.getKeys().size(), 3u);
        EXPECT_EQ(car.andFollowAccMem.getKeys().size(), 0u) << "only in autonomous mode";
    } else {
        EXPECT_EQ(keyedChannels, 1u) << "only the gravity filter the start sets";
    }
    // The casts give the braced list the single element type it needs.
    for (const SceneNode* node : {static_cast<const SceneNode*>(&car.vWheelCenterNodes[2]),
                                  static_cast<const SceneNode*>(&car.vWheelCenterSuspensionNodes[0]),
                                  static_cast<const SceneNode*>(&car.cFollowCamNode)}) {
        EXPECT_EQ(framesKeyed(sceneNodeOf(*node)), c.markersMove ? 3u : 0u) << node->name;
    }
    EXPECT_EQ(framesKeyed(sceneNodeOf(car.cCarBodyNode)), 3u);
    EXPECT_EQ(framesKeyed(sceneNodeOf(car.cTurnBaseNode)), 3u);
}

INSTANTIATE_TEST_SUITE_P(CheckBoxes, Keying,
                         testing::Values(KeyingCase{"Seamless", true, false, true, true},
                                         KeyingCase{"EssentialOnly", false, true, true, false},
                                         KeyingCase{"Both", true, true, true, false},
                                         KeyingCase{"Neither", false, false, false, true}),
                         CaseName());

// The velocity follows the recorded gas, the percentage the live one; both reach the outputs.
TEST_F(FrameStepTest, TheGaugesReachThePublishedOutputs) {
    hold(CCarCam::GAS_PEDAL, 0.5);
    // With the response factor at 0 and the rate limit at 1e6 the filtered gas is at its target by
    // the end of the two frames.
    car.cCarCam.pcInput[CCarCam::GAS_PEDAL].dResponseFactor = 0;
    car.cCarCam.dGasPedalMaxRateOfChange = 1e6;
    record(0, 2);
    const double gas = car.cCarCam.pcInput[CCarCam::GAS_PEDAL].dFiltered;
    EXPECT_DOUBLE_EQ(gas, 1.5);
    EXPECT_DOUBLE_EQ(car.dCurrentVelocityGauge, gas * car.cCarCam.dBodyLength * 3.6);
    EXPECT_DOUBLE_EQ(car.dCurrentVelocityPercentGauge, 50);
    EXPECT_EQ(car.pVelocityControl->current.load(), car.dCurrentVelocityGauge);
    // The gauge holds 50 where the published output carries the fraction 0.5.
    EXPECT_EQ(car.pVelocityPercentControl->current.load(), 0.5);
    EXPECT_EQ(car.pSteeringAngleControl->current.load(), car.cCarCam.dSteeringAngle);
    for (std::size_t wheel = 0; wheel < 4; ++wheel) {
        EXPECT_EQ(car.pWheelInAirControl[wheel]->current.load(),
                  car.cCarCam.pcWheel[wheel].bInTheAir ? 1.0 : 0.0);
    }
    EXPECT_FALSE(car.bFirstTime) << "the frames clear it";
}

} // namespace
} // namespace kiv::mrl::addon::test
