#include "CarTakeFixture.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

const std::string nonUniformBody =
    "Nonuniform scaling is not allowed on the body since it would affect children.\n"
    "The 4-wheeler body will now rescale to become uniform.\n"
    "When scaling only the length of the dummy is of importance.\n"
    "Modify the shape by editing the mesh.";
const std::string wheelsNotOnTheirRelocators =
    "In the rigging process the wheels should be moved and scaled with the WheelRelocatorMesh:es.\n"
    "Use the WheelCenterMesh:es for suspension and particles.";
const std::string targetOnTheBody = "The TargetMesh is parented to the CarBodyMesh.\n"
                                    "This will mess up the autonomous mode making the car spin.";

// A start on its own, inside the recording's undo bracket; the end of the take follows in TearDown.
class RecordingStartTest : public CarTakeTest {
protected:
    void TearDown() override {
        car.onEnd(0);
        CarTakeTest::TearDown();
    }

    void start(double t) {
        adaptor().time = t;
        adaptor().beginUndo("Record");
        car.onStart(t);
        adaptor().acceptUndo();
    }
    ScriptedNode& body() { return sceneNodeOf(car.cCarBodyNode); }

    static constexpr int seedAdder = 7;
};

struct DecisionCase {
    std::string name;
    // Takes before the start, each from its time over three frames.
    std::vector<double> takes;
    double start;
    bool first;
    double startTime;
};

class StartDecision : public RecordingStartTest, public testing::WithParamInterface<DecisionCase> {};

// A continuation takes the gravel counter recorded at its start; a first start its starting value
// and the seed adder.
TEST_P(StartDecision, ContinuesOnlyAfterAnEarlierStartWhoseFramesRan) {
    const DecisionCase& c = GetParam();
    car.cCarCam.iRandomSeedAdder = seedAdder;
    for (const double from : c.takes) {
        record(from, 3);
    }
    car.ancCarCamrandomValue_gravelShake.set(c.start, 4242);
    start(c.start);
    EXPECT_EQ(car.bFirstTime, c.first);
    EXPECT_EQ(car.dStartTime, c.startTime);
    EXPECT_EQ(car.cCarCam.randomValue_gravelShake, c.first ? 1000 + seedAdder : 4242);
    EXPECT_TRUE(car.bStarted);
}

INSTANTIATE_TEST_SUITE_P(Starts, StartDecision,
                         testing::Values(DecisionCase{"NewToolAtZero", {}, 0, true, 0},
                                         DecisionCase{"AgainAtZeroAfterATake", {0}, 0, true, 0},
                                         DecisionCase{"AtFiveAfterATakeFromZero", {0}, 5, false, 0},
                                         DecisionCase{"BeforeTheEarliestStart", {0}, -1, true, -1}),
                         CaseName());

// Nothing recorded at or after a first start's time is read: a take that begins there would
// otherwise start from the state of its own first frame.
TEST_F(RecordingStartTest, AFirstStartReadsNothingRecordedAtOrAfterIt) {
    car.cCarCam.iRandomSeedAdder = seedAdder;
    car.cCarCam.bAutonomousMode = true;
    car.cCarCam.dAutoSteeringPrev = 0.4;
    for (const double time : {0.0, step()}) {
        car.ancCarCamrandomValue_gravelShake.set(time, 55);
        car.ancCarCamrandomValue_burnout.set(time, 66);
        car.ancCarCamrandomValue_steeringNoise.set(time, 77);
        car.andFollowAccMem.set(time, 0.8);
        car.andAutoSteeringValueMem.set(time, -0.3);
        car.anbCarInTheAir.set(time, true);
    }
    start(0);
    ASSERT_TRUE(car.bFirstTime);
    const CCarCam& model = car.cCarCam;
    EXPECT_EQ(model.randomValue_gravelShake, 1000 + seedAdder);
    EXPECT_EQ(model.randomValue_burnout, 10000 + seedAdder);
    EXPECT_EQ(model.randomValue_steeringNoise, 100000 + seedAdder);
    EXPECT_EQ(car.dFollowAccMem, 0);
    EXPECT_EQ(car.dAutoSteeringValueMem, 0);
    EXPECT_EQ(model.dAutoSteeringPrev, 0);
    EXPECT_FALSE(model.bCarInTheAir);
}

struct ScaleCase {
    std::string name;
    Vector3 scale;
    bool warned;
};

class BodyScale : public RecordingStartTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(BodyScale, OnlyANonUniformBodyIsReportedAndItsScalesAreKept) {
    const ScaleCase& c = GetParam();
    body().transform = pose(Quat(), c.scale, Vector3(0, 0.15, 0));
    MessageBoxUser user;
    start(0);
    ASSERT_EQ(user.seen.size(), c.warned ? 1u : 0u);
    if (c.warned) {
        EXPECT_EQ(user.seen[0].text, nonUniformBody);
        EXPECT_EQ(user.seen[0].title, firstCarName);
    }
    EXPECT_DOUBLE_EQ(car.cCarCam.dBodyWidth, c.scale.x);
    EXPECT_DOUBLE_EQ(car.cCarCam.dBodyHeight, c.scale.y);
    EXPECT_DOUBLE_EQ(car.cCarCam.dBodyLength, c.scale.z);
}

INSTANTIATE_TEST_SUITE_P(Scales, BodyScale,
                         testing::Values(ScaleCase{"WithinTolerance", Vector3(1, 1, 1.0005), false},
                                         ScaleCase{"Longer", Vector3(1, 1, 1.002), true},
                                         ScaleCase{"Wider", Vector3(1.002, 1, 1), true},
                                         ScaleCase{"UniformTwo", Vector3(2, 2, 2), false}),
                         CaseName());

TEST_F(RecordingStartTest, TheGaugesTakeTheBodysLengthScale) {
    body().transform = pose(Quat(), 2, Vector3(0, 0.15, 0));
    car.cCarCam.pcInput[CCarCam::GAS_PEDAL].dMaximum = 1;
    car.cCarCam.dGasPedalMaxRateOfChange = 2;
    car.dVelocityConversionMult = 3.6;
    start(0);
    EXPECT_DOUBLE_EQ(car.dMaxVelocityGauge, 7.2);
    EXPECT_NEAR(car.dAcceleration100Gauge, 6.944, 0.0005);
    EXPECT_NEAR(car.dAcceleration60Gauge, 4.167, 0.0005);
}

// At length scale 1 a centre marker 0.02 off its relocator is more than a hundredth of a length;
// the start puts both on the wheel.
TEST_F(RecordingStartTest, AWheelRiggedOffItsRelocatorIsReportedOnceAndPutRight) {
    body().transform = pose(Quat(), 1, Vector3(0, 0.15, 0));
    const double t = 0;
    const Matrix centre = car.vWheelCenterNodes[1].getWorldTransform(t);
    car.host->setWorldTransform(
        car.vWheelCenterNodes[1].node, t,
        pose(Quat(centre), centre.getScaleVector(), centre.getTranslation() + Vector3(0.02, 0, 0)));
    const Matrix before = car.vWheelNodes[1].getWorldTransform(t);
    MessageBoxUser user;
    start(t);
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_EQ(user.seen[0].text, wheelsNotOnTheirRelocators);
    EXPECT_EQ(user.seen[0].title, firstCarName);
    const Vector3 wheel = car.vWheelNodes[1].getWorldTransform(t).getTranslation();
    EXPECT_TRUE(near(wheel, before.getTranslation(), 1e-12));
    EXPECT_TRUE(near(car.vWheelCenterNodes[1].getWorldTransform(t).getTranslation(), wheel, 1e-12));
    EXPECT_TRUE(near(car.vWheelRelocatorNodes[1].getWorldTransform(t).getTranslation(), wheel, 1e-12));
    EXPECT_NEAR(car.cCarCam.vWheelGeom[1].x, wheel.x, 1e-12) << "measured on the body, which is not turned";
    EXPECT_NEAR(car.cCarCam.vWheelGeom[1].z, wheel.z, 1e-12);
}

// A wheel on the body's middle line is nudged off it along its axle before it is measured; a wheel
// left or right of the line stays, so that repeated starts leave the rig as it is.
TEST_F(RecordingStartTest, OnlyAWheelOnTheMiddleLineIsNudgedOffIt) {
    const double t = 0;
    ScriptedNode& middle = sceneNodeOf(car.vWheelNodes[2]);
    Matrix onTheLine = middle.getWorldTransform(t);
    onTheLine.setTranslation(Vector3(0, onTheLine.getTranslation().y, onTheLine.getTranslation().z));
    middle.transform = middle.getParent()->getWorldTransform(t).inverse() * onTheLine;
    std::vector<Matrix> others;
    for (const unsigned wheel : {0u, 1u, 3u}) {
        others.push_back(car.vWheelNodes[wheel].getWorldTransform(t));
    }
    start(t);
    EXPECT_TRUE(near(middle.getWorldTransform(t).getTranslation(),
                     onTheLine.getTranslation() - onTheLine.getAxis(0) * 0.001, 1e-12));
    EXPECT_LT(car.cCarCam.vWheelGeom[2].x, 0);
    std::size_t i = 0;
    for (const unsigned wheel : {0u, 1u, 3u}) {
        EXPECT_TRUE(near(car.vWheelNodes[wheel].getWorldTransform(t), others[i++], 1e-12)) << wheel;
    }
}

struct VelocityCase {
    std::string name;
    double gas;
    double percent;
    // How far the body came along its length axis over the last step before the start.
    double keyframedMotion;
    double velocity;
};

class InitialVelocity : public RecordingStartTest, public testing::WithParamInterface<VelocityCase> {};

// The gas held at the start, else the keyframed motion, else "Initital Velocity (% of max)".
TEST_P(InitialVelocity, ComesFromTheGasTheKeyframedMotionOrThePercentage) {
    const VelocityCase& c = GetParam();
    const double t = 1;
    body().transform = pose(Quat(), 1, Vector3(0, 0.15, 0));
    body().keys = {{t - step(), pose(Quat(), 1, Vector3(0, 0.15, c.keyframedMotion))}};
    car.cCarCam.pcInput[CCarCam::GAS_PEDAL].dMaximum = 2;
    car.dInitialVelocity = c.percent;
    hold(CCarCam::GAS_PEDAL, c.gas);
    start(t);
    EXPECT_DOUBLE_EQ(car.cCarCam.pcInput[CCarCam::GAS_PEDAL].dFiltered, c.velocity);
    const Vector3 stepAhead(0, 0, -c.velocity * car.cCarCam.dInnerStepLen);
    EXPECT_TRUE(near(car.cCarCam.qTransCarAbsIncr.translation, stepAhead, 1e-15));
    EXPECT_TRUE(near(car.cCarCam.qTransCarAbsIncrPrev.translation, stepAhead, 1e-15));
}

INSTANTIATE_TEST_SUITE_P(Ways, InitialVelocity,
                         testing::Values(VelocityCase{"GasHeld", 0.5, 0, 0.1, 1.0},
                                         VelocityCase{"Percentage", 0, 50, 0, 1.0},
                                         VelocityCase{"KeyframedMotion", 0, 0, 0.1, 2.5}),
                         CaseName());

// The 59 records keep every recorded value as it was before the cut, and one host undo gives all of
// it back.
TEST_F(RecordingStartTest, OneUndoGivesBackEveryRecordedValueTheStartCut) {
    record(0, 5);
    ASSERT_FALSE(car.bFirstTime);
    const std::vector<ChannelKeys> before = recordedState(car);
    const std::size_t entries = adaptor().undoList.size();
    start(2 * step());
    ASSERT_EQ(adaptor().undoList.size(), entries + 1);
    EXPECT_EQ(adaptor().undoList.back().records.size(), 59u);
    const std::vector<ChannelKeys> cut = recordedState(car);
    EXPECT_NE(cut, before);
    adaptor().undo();
    EXPECT_EQ(recordedState(car), before);
    adaptor().redo();
    EXPECT_EQ(recordedState(car), cut);
}

TEST_F(RecordingStartTest, WithoutSeamlessTransitionsNorEssentialKeysNothingIsKeptButTheCutIsMade) {
    record(0, 5);
    car.bSaveDynamicData = false;
    car.bKeyframeOnlyEssential = false;
    start(2 * step());
    EXPECT_TRUE(adaptor().undoList.back().records.empty());
    EXPECT_EQ(car.ancCarCampcInput_GAS_PEDAL.getKeys().size(), 2u) << "the keys up to the start";
}

// On a first start, a value cut from t keeps nothing from t on; one cut after t keeps its key at t.
TEST_F(RecordingStartTest, AFirstStartCutsEachRecordedValueFromTheStartOrAfterIt) {
    record(0, 5);
    const double t = 2 * step();
    car.bFirstTime = true;
    start(t);
    const auto lastTime = [](const auto& channel) { return channel.getKeys().back().time; };
    EXPECT_DOUBLE_EQ(lastTime(car.ancCarCampcInput_GAS_PEDAL), step());
    EXPECT_DOUBLE_EQ(lastTime(car.ancCarCamrandomValue_gravelShake), step());
    EXPECT_DOUBLE_EQ(lastTime(car.ancCarCamcCarBodyfRelYPos), t);
    EXPECT_DOUBLE_EQ(lastTime(car.ancCarCampcWheelpfTotalPitch[3]), t);
    EXPECT_DOUBLE_EQ(lastTime(car.anbCarInTheAir), t);
    ASSERT_EQ(car.anQGravityFilterMem.getKeys().size(), 3u)
        << "the first take's start, its first frame and this start's own";
    EXPECT_DOUBLE_EQ(lastTime(car.anQGravityFilterMem), t);
}

// A continuation took its state from the keys at its start: every recorded value keeps its keys up
// to t, so that a re-simulation from t reads that state again, and loses every later one.
TEST_F(RecordingStartTest, AContinuationKeepsEveryRecordedValueUpToItsStart) {
    car.cCarCam.bAutonomousMode = true;
    record(0, 5);
    const double t = 2 * step();
    const std::vector<ChannelKeys> before = recordedState(car);
    start(t);
    ASSERT_FALSE(car.bFirstTime);
    const std::vector<ChannelKeys> after = recordedState(car);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t channel = 0; channel < before.size(); ++channel) {
        std::vector<double> upToTheStart;
        for (const double time : before[channel].times) {
            if (time < t + step() / 2) {
                upToTheStart.push_back(time);
            }
        }
        ASSERT_FALSE(upToTheStart.empty()) << "channel " << channel;
        EXPECT_DOUBLE_EQ(upToTheStart.back(), t) << "channel " << channel;
        EXPECT_EQ(after[channel].times, upToTheStart) << "channel " << channel;
    }
}

// A body with no length cannot be driven: one message, then neither the rig nor the records change.
TEST_F(RecordingStartTest, ABodyWithoutLengthLeavesTheRigAndTheRecordsAlone) {
    for (const double length : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(length);
        body().transform = pose(Quat(), Vector3(1, 1, length), Vector3(0, 0.15, 0));
        car.cCarCam.bAutonomousMode = true;
        hold(CCarCam::GAS_PEDAL, 0.5);
        const std::vector<ChannelKeys> records = recordedState(car);
        MessageBoxUser user;
        record(0, 3);
        ASSERT_EQ(user.seen.size(), 1u);
        EXPECT_EQ(user.seen[0].title, firstCarName);
        EXPECT_EQ(recordedState(car), records);
        for (const auto& keys : sceneKeys(car)) {
            EXPECT_TRUE(keys.empty());
        }
        EXPECT_FALSE(car.bStarted);
    }
}

TEST_F(RecordingStartTest, InAutonomousModeATargetCarriedByTheBodyIsReported) {
    car.cCarCam.bAutonomousMode = true;
    {
        MessageBoxUser user;
        start(0);
        EXPECT_TRUE(user.seen.empty());
        car.onEnd(0);
    }
    sceneNodeOf(car.cTargetNode).setParent(&body());
    MessageBoxUser user;
    start(0);
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_EQ(user.seen[0].text, targetOnTheBody);
    EXPECT_EQ(user.seen[0].title, firstCarName);
    EXPECT_EQ(adaptor().lentNodes, 0);
}

// A continuation takes the model's state back from what the earlier take recorded at its start,
// and the steering and gas of the step before it.
TEST_F(RecordingStartTest, AContinuationTakesTheRecordedStateBack) {
    hold(CCarCam::GAS_PEDAL, 0.5);
    hold(CCarCam::STEERING_WHEEL, 0.4);
    hold(CCarCam::GRAVEL_SHAKE, 1);
    record(0, 6);
    const double t = 4 * step();
    const double yPosition = car.ancCarCamcCarBodyfRelYPos(t);
    const double pitchRate = car.ancCarCamcCarBodyfRelXAngVel(t);
    const int gravel = car.ancCarCamrandomValue_gravelShake(t);
    const double spring = car.ancCarCampcWheelfSuspZeroDiff[2](t);
    const double delta = car.ancWheelNodeCurrDelta[2](t);
    const double height = car.andWheelGroundNormalDiff[2](t);
    const double steeringBefore = car.ancCarCampcInput_STEERING_WHEEL(t - step());
    const double gasBefore = car.ancCarCampcInput_GAS_PEDAL(t - step());
    const double yaw = car.ancCarCamfCarLocalYawIncr(t);
    const util::QTransform<double> filter = car.anFollowCamFilterMem(t);
    start(t);
    const CCarCam& model = car.cCarCam;
    EXPECT_FALSE(car.bFirstTime);
    EXPECT_EQ(model.cCarBody.fRelYPos, yPosition);
    EXPECT_EQ(model.cCarBody.fRelXAngVel, pitchRate);
    EXPECT_EQ(model.randomValue_gravelShake, gravel);
    EXPECT_GT(model.randomValue_gravelShake, 1000) << "after the reset, not before it";
    EXPECT_EQ(model.pcWheel[2].fSuspZeroDiff, spring);
    EXPECT_EQ(car.vWheelNodes[2].CurrDelta, delta);
    EXPECT_EQ(model.pcWheel[2].dGroundHeight, height);
    EXPECT_EQ(model.dSteeringFilt_prev, steeringBefore);
    EXPECT_EQ(model.dGasFilt_prev2, gasBefore);
    EXPECT_EQ(model.fCarLocalYawIncr, yaw);
    EXPECT_EQ(car.cFollowCamNode.qTransFilterMem, filter);
    EXPECT_EQ(model.vGroundBasePoint, car.cBaseMeshNode.getWorldTransform(t).getTranslation());
}

} // namespace
} // namespace kiv::mrl::addon::test
