#include "CaseName.h"
#include "GroundMeshes.h"
#include "ToolSceneTest.h"

#include "4wheelerfree/CCarCamFreeObject.h"
#include "common/RigMath.h"
#include "common/SpinKeys.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"
#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CCarCamFreeObject;
using Quat = util::Quat<double>;

const double length = 3.522;
const Vector3 bodyScale(1.361, 1.002, length);

// A new car at 25 frames a second whose seven read inputs the test holds through controls of its own
// (no dead zone, exponent 1). The body stands level at its place with the rig's scales.
class FreeCarTakeTest : public ToolSceneTest {
protected:
    FreeCarTakeTest() : car(create<Object>("4WheelerFree")) {
        savedFps = adaptor().fps;
        adaptor().fps = 25;
        for (std::size_t input = 0; input < controls.size(); ++input) {
            controls[input] = std::make_unique<unidevice::Control>(nullptr, unidevice::Control::TYPE_FINITE, 0.0);
            unidevice::Property& property = *car.pcProperty[input];
            property.deadzone = 0;
            property.exponent = 1;
            property.multiplier = 1;
            property.offset = 0;
            property.bindControl(controls[input].get());
        }
        placeBody(Vector3(0, 0.6, 0));
    }
    // The tool goes with the scene; its properties let go of the test's controls first.
    void TearDown() override {
        for (std::size_t input = 0; input < controls.size(); ++input) {
            car.pcProperty[input]->bindControl(nullptr);
        }
        adaptor().fps = savedFps;
        ToolSceneTest::TearDown();
    }

    void hold(CCarCamFree::InputIndex input, double value) { controls[input]->setValue(value); }
    ScriptedNode& body() { return sceneNodeOf(car.cCarBodyNode.pcNode); }
    ScriptedNode& wheel(std::size_t k) { return sceneNodeOf(car.cWheelNodes[k].pcNode); }
    void placeBody(const Vector3& position) { body().transform = scaledTurnedMoved(bodyScale, Quat(), position); }
    // The body at `earlier` one step before t and at `now` at t.
    void moveBody(double t, const Vector3& earlier, const Vector3& now) {
        placeBody(earlier);
        body().keyed = true;
        body().keys = {{t, scaledTurnedMoved(bodyScale, Quat(), now)}};
    }
    double step() const { return 1.0 / adaptor().fps; }
    // The frame times of a take from 0 with gas and steering held, every helper of the car keyed.
    std::vector<double> keyedTakeOfTwelveFrames() {
        for (ScriptedNode* node : adaptor().nodes) {
            node->keyed = node->getOwner() == car.host;
        }
        hold(CCarCamFree::GAS_PEDAL, 0.5);
        hold(CCarCamFree::STEERING_WHEEL, 0.3);
        std::vector<double> times;
        for (int frame = 0; frame <= 12; ++frame) {
            times.push_back(frame * step());
        }
        return times;
    }
    void start(double t) {
        adaptor().time = t;
        adaptor().beginUndo("Record");
        car.onStart(t);
        adaptor().acceptUndo();
    }

    Object& car;
    std::array<std::unique_ptr<unidevice::Control>, 7> controls;
    double savedFps = 24;
};

struct DecisionCase {
    std::string name;
    bool reInitialize;
    double startTime;
    double start;
    bool measures;
    double startTimeAfter;
};

void PrintTo(const DecisionCase& c, std::ostream* out) {
    *out << c.name;
}

class StartDecision : public FreeCarTakeTest, public testing::WithParamInterface<DecisionCase> {};

// A start that measures the rig becomes the start time, so re-simulating its take measures it again.
TEST_P(StartDecision, MeasuresAtOrBeforeTheStartTimeOrWhenAsked) {
    const DecisionCase& c = GetParam();
    car.bReInitialize = c.reInitialize;
    car.dStartTime = c.startTime;
    car.ancCarCamcCarBodyfRelYPos.set(c.start - 1, 0.25);
    start(c.start);
    EXPECT_EQ(car.bReInitialize, c.measures);
    EXPECT_EQ(car.dStartTime, c.startTimeAfter);
    EXPECT_EQ(car.cCarCam.cCarBody.fRelYPos, c.measures ? 0 : 0.25);
}

INSTANTIATE_TEST_SUITE_P(Starts, StartDecision,
                         testing::Values(DecisionCase{"AtTheStartTime", false, 0, 0, true, 0},
                                         DecisionCase{"BeforeTheStartTime", false, 2, 1, true, 1},
                                         DecisionCase{"AfterTheStartTime", false, 0, 3, false, 0},
                                         DecisionCase{"AskedAfterTheStartTime", true, 0, 3, true, 3}),
                         CaseName());

struct PedalCase {
    std::string name;
    double gas;
    double reverse;
    double read;
};

void PrintTo(const PedalCase& c, std::ostream* out) {
    *out << c.name;
}

class PedalReading : public FreeCarTakeTest, public testing::WithParamInterface<PedalCase> {};

TEST_P(PedalReading, ReverseOverridesGasAndNegativePedalsReadZero) {
    const PedalCase& c = GetParam();
    hold(CCarCamFree::GAS_PEDAL, c.gas);
    hold(CCarCamFree::REVERSE, c.reverse);
    hold(CCarCamFree::STEERING_WHEEL, -0.4);
    car.readInputs();
    EXPECT_DOUBLE_EQ(car.cCarCam.pcInput[CCarCamFree::GAS_PEDAL].dValue, c.read);
    EXPECT_DOUBLE_EQ(car.cCarCam.pcInput[CCarCamFree::STEERING_WHEEL].dValue, -0.4);
    EXPECT_EQ(car.cCarCam.pcInput[CCarCamFree::EXTERNAL_FORCE].dValue, 0);
}

INSTANTIATE_TEST_SUITE_P(Pedals, PedalReading,
                         testing::Values(PedalCase{"GasAlone", 0.5, 0, 0.5},
                                         PedalCase{"ReverseOverGas", 0.8, 0.3, -0.3},
                                         PedalCase{"NegativeGas", -0.2, 0, 0},
                                         PedalCase{"NegativeReverse", 0.4, -0.3, 0.4}),
                         CaseName());

struct SpeedCase {
    std::string name;
    double gas;
    // How far the body went along its own -z over the step before the start.
    double moved;
    double storedInitialVelocity;
    double speed;
    double initialVelocity;
};

void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << c.name;
}

class StartSpeed : public FreeCarTakeTest, public testing::WithParamInterface<SpeedCase> {};

// The gas pedal's maximum is 3 car lengths a second at the default settings; 0.04 s is 13 sub-steps.
TEST_P(StartSpeed, ComesFromTheGasOrTheBodysOwnMotionOrTheStoredVelocity) {
    const SpeedCase& c = GetParam();
    const double t = 1.0;
    hold(CCarCamFree::GAS_PEDAL, c.gas);
    moveBody(t, Vector3(0, 0.6, c.moved), Vector3(0, 0.6, 0));
    car.dInitialVelocity = c.storedInitialVelocity;
    start(t);
    const CCarCamFree& model = car.cCarCam;
    ASSERT_EQ(model.pcInput[CCarCamFree::GAS_PEDAL].dMaximum, 3);
    EXPECT_NEAR(model.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue, c.speed, 1e-4);
    EXPECT_NEAR(car.dInitialVelocity, c.initialVelocity, 0.01);
    // The increments move the car in metres: the speed times the car length and the sub-step.
    const Vector3 increment(0, 0, -model.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue * length * 0.04 / 13);
    for (const auto* pose : {&model.qTransCarAbsIncr, &model.qTransCarAbsIncrPrev}) {
        EXPECT_NEAR(pose->translation.x, increment.x, 1e-12);
        EXPECT_NEAR(pose->translation.y, increment.y, 1e-12);
        EXPECT_NEAR(pose->translation.z, increment.z, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, StartSpeed,
                         testing::Values(SpeedCase{"HeldGas", 0.5, 0, 0, 1.5, 50},
                                         SpeedCase{"BodyDrivenForward", 0, 0.5, 0, 3.5491, 118.30},
                                         SpeedCase{"StillBodyTakesStoredVelocity", 0, 0, 20, 0.6, 20},
                                         SpeedCase{"StillBodyFromRest", 0, 0, 0, 0, 0}),
                         CaseName());

struct WheelPlaceCase {
    std::string name;
    // Where the front left wheel stands across the body, or none to keep the rig's place.
    std::optional<double> frontLeftX;
    bool nudged;
};

void PrintTo(const WheelPlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstStart : public FreeCarTakeTest, public testing::WithParamInterface<WheelPlaceCase> {};

// The wheels' places on the body, their radii and the car length come from the helpers. A wheel on
// the body's middle line is nudged 0.001 of its x scale along its -x axis and keyed there; one on
// either side stays where it is and unkeyed, so that a repeated start measures the same car.
TEST_P(FirstStart, MeasuresTheCarFromItsHelpers) {
    const WheelPlaceCase& c = GetParam();
    if (c.frontLeftX) {
        Matrix placed = wheel(0).getWorldTransform(0);
        placed.setTranslation(Vector3(*c.frontLeftX, placed.getTranslation().y, placed.getTranslation().z));
        car.host->setWorldTransform(car.cWheelNodes[0].pcNode, 0, placed);
    }
    std::array<Matrix, CCarCamFree::WHEEL_COUNT> before;
    for (std::size_t k = 0; k < before.size(); ++k) {
        before[k] = wheel(k).getWorldTransform(0);
        wheel(k).keyed = true;
    }
    start(0);
    const CCarCamFree& model = car.cCarCam;
    EXPECT_DOUBLE_EQ(model.dVehicleLength, length);
    const Vector3 bodyAt(0, 0.6, 0);
    for (std::size_t k = 0; k < before.size(); ++k) {
        SCOPED_TRACE(k);
        const Vector3 nudge = k == 0 && c.nudged ? before[k].getAxis(0) * -0.001 : Vector3();
        const Vector3 centre = before[k].getTranslation() + nudge;
        const Vector3 attach = model.pvWheelAttach[k];
        EXPECT_NEAR(attach.x, before[k].getScaleVector().y, 1e-12);
        EXPECT_NEAR(attach.y, centre.z - bodyAt.z, 1e-12);
        EXPECT_NEAR(attach.z, centre.x - bodyAt.x, 1e-12);
        const bool moved = k == 0 && c.nudged;
        ASSERT_EQ(wheel(k).keys.size(), moved ? 1u : 0u);
        if (moved) {
            EXPECT_EQ(wheel(k).keys[0].first, 0);
        }
        EXPECT_NEAR((wheel(k).getWorldTransform(0).getTranslation() - centre).getLength(), 0, 1e-12);
    }
    // Level wheels of one radius: the body stands its height above their bottoms' plane.
    const double bottom = before[0].getTranslation().y - before[0].getScaleVector().y;
    EXPECT_NEAR(model.dBodyHeight, bodyAt.y - bottom, 1e-9);
    EXPECT_NEAR(model.qTransCar.translation.y, bottom, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(WheelPlaces, FirstStart,
                         testing::Values(WheelPlaceCase{"RigAsMade", std::nullopt, false},
                                         WheelPlaceCase{"WheelOnTheMiddleLine", 0.0, true},
                                         WheelPlaceCase{"WheelRightOfTheMiddle", 0.3, false}),
                         CaseName());

// Whatever the last take left running, a start at the earliest start time begins from the same
// state, and measures the rig again even after it was told to continue.
TEST_F(FreeCarTakeTest, AStartAtTheStartTimeIsRepeatable) {
    car.uRandomSeed = 99;
    start(0);
    const CCarCamFree first = car.cCarCam;
    CCarCamFree& model = car.cCarCam;
    model.bBoosterOn = true;
    model.bSkidBreakingOn = true;
    model.bBurnoutOff = false;
    model.dBurnoutRandom = 0.7;
    model.fCarLocalYawIncr = 0.2;
    model.dInputFilterMem = 0.4;
    car.onEnd(0);
    car.bReInitialize = false;
    start(0);
    EXPECT_TRUE(car.bReInitialize);
    EXPECT_EQ(model.dBurnoutRandom, first.dBurnoutRandom);
    EXPECT_EQ(model.fCarLocalYawIncr, first.fCarLocalYawIncr);
    EXPECT_EQ(model.dInputFilterMem, first.dInputFilterMem);
    EXPECT_EQ(model.bSkidBreakingOn, first.bSkidBreakingOn);
    EXPECT_EQ(model.bBoosterOn, first.bBoosterOn);
    EXPECT_EQ(model.dBodyHeight, first.dBodyHeight);
    EXPECT_EQ(model.qTransCar.translation, first.qTransCar.translation);
}

// A later start continues: the recorded state at its time comes back, the car's rotation from the
// body helper and its position from the base helper.
TEST_F(FreeCarTakeTest, AContinuingStartReadsTheRecordedStateAtItsTime) {
    start(0);
    car.onEnd(0);
    car.bReInitialize = false;
    const double t = 0.4;
    const auto keyAround = [t](auto& value, auto atStart) {
        value.set(t - 0.2, atStart);
        value.set(t, atStart);
        value.set(t + 0.2, atStart);
    };
    keyAround(car.ancCarCamcCarBodyfRelYPos, 0.11);
    keyAround(car.ancCarCamcCarBodyfRelXAngVel, -0.12);
    keyAround(car.ancCarCampcInput_GAS_PEDAL, 0.7);
    keyAround(car.ancCarCampcWheelfSuspZeroDiff[2], 0.03);
    keyAround(car.ancCarCampcWheelpfTotalPitch[1], 1.25);
    keyAround(car.ancWheelNodeCurrDelta[3], 0.31);
    keyAround(car.ancCarCamfCarLocalYawIncr, 0.002);
    keyAround(car.ancCarCambSkidBreakingOn, true);
    keyAround(car.anvAcceleration, Vector3(0.1, 0.2, 0.3));
    car.ancCarCampcInput_STEERING_WHEEL.set(t - step(), 0.25);
    car.ancCarCampcInput_STEERING_WHEEL.set(t, 0.5);
    const Quat heading(0, std::sin(0.3), 0, std::cos(0.3));
    body().transform = scaledTurnedMoved(bodyScale, heading, Vector3(0, 0.6, 0));
    car.host->setWorldTransform(car.cBaseMeshNode.pcNode, t, movedBy(Vector3(2, 0.1, -3)));
    start(t);
    const CCarCamFree& model = car.cCarCam;
    EXPECT_FALSE(car.bReInitialize);
    EXPECT_EQ(model.cCarBody.fRelYPos, 0.11);
    EXPECT_EQ(model.cCarBody.fRelXAngVel, -0.12);
    EXPECT_EQ(model.pcWheel[2].fSuspZeroDiff, 0.03);
    EXPECT_EQ(model.pcWheel[1].pfTotalPitch, 1.25);
    EXPECT_EQ(car.cWheelNodes[3].dCurrDelta, 0.31);
    EXPECT_EQ(model.fCarLocalYawIncr, 0.002);
    EXPECT_TRUE(model.bSkidBreakingOn);
    EXPECT_FALSE(model.bSkidBrakeReady);
    EXPECT_EQ(model.vAcceleration, Vector3(0.1, 0.2, 0.3));
    EXPECT_EQ(model.dSteeringInputPrev, 0.25);
    EXPECT_EQ(model.pcInput[CCarCamFree::STEERING_WHEEL].dFilteredValue, 0.5);
    EXPECT_NEAR((model.qTransCar.translation - Vector3(2, 0.1, -3)).getLength(), 0, 1e-12);
    EXPECT_NEAR(std::abs(model.qTransCar.rotation.y), std::sin(0.3), 1e-12);
    // Everything after the start is gone; the keys before it and at it stay.
    EXPECT_EQ(car.ancCarCamcCarBodyfRelYPos.getKeys().back().time, t);
    EXPECT_EQ(car.ancWheelNodeCurrDelta[3].getKeys().back().time, t);
}

struct OptionsCase {
    std::string name;
    bool saveDynamicData;
    bool keyframeOnlyEssential;
};

void PrintTo(const OptionsCase& c, std::ostream* out) {
    *out << c.name;
}

class StartUndo : public FreeCarTakeTest, public testing::WithParamInterface<OptionsCase> {};

// The start cuts the earlier take whatever the options, so its undo step must bring it back.
TEST_P(StartUndo, UndoingTheTakeBringsBackTheCutKeys) {
    const OptionsCase& c = GetParam();
    car.bSaveDynamicData = c.saveDynamicData;
    car.bKeyframeOnlyEssential = c.keyframeOnlyEssential;
    car.ancCarCamcCarBodyfRelZAng.set(0.04, 0.5);
    car.ancCarCampcWheelfSuspZeroDiff_prev[3].set(0.04, 0.01);
    car.ancCarCamqTransCarAbsIncr.set(0.08, util::QTransform<double>(Vector3(1, 2, 3), Quat()));
    start(0);
    ASSERT_TRUE(car.ancCarCamcCarBodyfRelZAng.getKeys().empty());
    ASSERT_TRUE(car.ancCarCampcWheelfSuspZeroDiff_prev[3].getKeys().empty());
    adaptor().undo();
    EXPECT_EQ(car.ancCarCamcCarBodyfRelZAng(0.04), 0.5);
    EXPECT_EQ(car.ancCarCampcWheelfSuspZeroDiff_prev[3](0.04), 0.01);
    EXPECT_EQ(car.ancCarCamqTransCarAbsIncr(0.08).translation, Vector3(1, 2, 3));
}

INSTANTIATE_TEST_SUITE_P(Options, StartUndo,
                         testing::Values(OptionsCase{"NoOption", false, false},
                                         OptionsCase{"SaveDynamicData", true, false},
                                         OptionsCase{"KeyframeOnlyEssential", false, true}),
                         CaseName());

struct BodyCase {
    std::string name;
    double lengthScale;
};

void PrintTo(const BodyCase& c, std::ostream* out) {
    *out << c.name;
}

class UnusableBody : public FreeCarTakeTest, public testing::WithParamInterface<BodyCase> {};

TEST_P(UnusableBody, TheTakeLeavesTheRigAndTheRecordedKeysAlone) {
    body().transform = scaledTurnedMoved(Vector3(1, 1, GetParam().lengthScale), Quat(), Vector3(0, 0.6, 0));
    const Matrix wheelBefore = wheel(0).transform;
    car.ancCarCamcCarBodyfRelYPos.set(0, 0.2);
    const double lengthBefore = car.cCarCam.dVehicleLength;
    EXPECT_EQ(
        messagesShownBy([this] { start(0); }),
        std::vector<std::string>{
            "4WheelerFree_01: The CarBodyMesh has no usable length: its scale along its length axis is 0 "
            "or not a number.\nNothing is recorded. Scale the body to the length of the car and record "
            "again."});
    EXPECT_TRUE(car.bTakeRefused);
    EXPECT_EQ(car.cCarCam.dVehicleLength, lengthBefore);
    EXPECT_EQ(car.ancCarCamcCarBodyfRelYPos.getKeys().size(), 1u);
    EXPECT_TRUE(wheel(0).keys.empty());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(wheel(0).transform.m[i], wheelBefore.m[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, UnusableBody,
                         testing::Values(BodyCase{"ZeroLength", 0},
                                         BodyCase{"NotANumber", std::numeric_limits<double>::quiet_NaN()},
                                         BodyCase{"Infinite", std::numeric_limits<double>::infinity()}),
                         CaseName());

// The four wheels of a frame cast at one loan of the ground's mesh: each frame more in a take
// lends it once more, and every loan is handed back.
TEST_F(FreeCarTakeTest, TheWheelsOfAFrameShareOneLoanOfTheGroundsMesh) {
    auto* ground =
        static_cast<ScriptedNode*>(adaptor().createMesh(nullptr, "pPlane1", nullptr, polyPlane(40, 40, 2, 2)));
    sceneNodeOf(car.cGravityDirectionNode.pcNode).setParent(ground);
    hold(CCarCamFree::GAS_PEDAL, 0.5);
    const auto meshViewsOfATake = [&](int frames) {
        const int before = adaptor().meshViews;
        std::vector<double> times;
        for (int frame = 0; frame <= frames; ++frame) {
            times.push_back(frame * step());
        }
        take(car, times);
        EXPECT_EQ(adaptor().lentViews, 0);
        return adaptor().meshViews - before;
    };
    const int oneFrame = meshViewsOfATake(1);
    EXPECT_EQ(meshViewsOfATake(4) - oneFrame, 3);
    EXPECT_GT(adaptor().rayTests, 0);
}

// A boost or a burnout running when the take ends gives back what it changed.
TEST_F(FreeCarTakeTest, AnEndDuringBoostAndBurnoutPutsBackSpringsAndSteering) {
    start(0);
    CCarCamFree& model = car.cCarCam;
    model.bBoosterOn = true;
    model.dSavedStiffnessFront = 111;
    model.dSavedStiffnessBack = 222;
    model.dSavedDampingFront = 33;
    model.dSavedDampingBack = 44;
    model.fStiffnessFront = 999;
    model.bBurnoutOff = false;
    model.dSavedTurnRespFact = 0.8;
    model.pcInput[CCarCamFree::STEERING_WHEEL].dResponseFactor = 0.05;
    car.onEnd(0);
    EXPECT_FALSE(car.bRecording);
    EXPECT_FALSE(model.bBoosterOn);
    EXPECT_EQ(model.fStiffnessFront, 111);
    EXPECT_EQ(model.fStiffnessBack, 222);
    EXPECT_EQ(model.fDampingFront, 33);
    EXPECT_EQ(model.fDampingBack, 44);
    EXPECT_EQ(model.pcInput[CCarCamFree::STEERING_WHEEL].dResponseFactor, 0.8);
}

struct EndCase {
    std::string name;
    bool boosting;
    bool refreshes;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class EndOfATake : public FreeCarTakeTest, public testing::WithParamInterface<EndCase> {};

// An end that gives a boost's springs back refreshes the panel, which then shows the settings as
// they are; an end without a boost leaves the panel alone.
TEST_P(EndOfATake, RefreshesThePanelWhenABoostEnds) {
    ShownPanel panel(instanceOf(car));
    start(0);
    car.cCarCam.bBoosterOn = GetParam().boosting;
    car.cCarCam.dAccelerationPercentage = 250;
    car.onEnd(0);
    EXPECT_EQ(panel.shown("Acceleration (in Percent)"), GetParam().refreshes ? 250 : 10);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndOfATake,
                         testing::Values(EndCase{"DuringABoost", true, true},
                                         EndCase{"WithoutABoost", false, false}),
                         CaseName());

struct SkidCase {
    std::string name;
    // A take from frame 0 to `firstEnd` holds the handbrake from frame 1 to `heldUntil`; a take
    // resumed at `resumeAt` (none when 0) lets it go and runs to frame 30.
    int firstEnd;
    int heldUntil;
    int resumeAt;
};

void PrintTo(const SkidCase& c, std::ostream* out) {
    *out << c.name;
}

class SkidOfTheHandbrake : public FreeCarTakeTest, public testing::WithParamInterface<SkidCase> {
protected:
    void drive(int from, int to, int heldUntil) {
        core().prepare({&instanceOf(car)}, from * step());
        for (int frame = from + 1; frame <= to; ++frame) {
            hold(CCarCamFree::SKID_BREAK, frame <= heldUntil ? 1 : 0);
            core().tick(frame * step());
        }
        core().finish(to * step());
    }
};

// A handbrake let go in a skid runs it out with the release factor. The skid's end, or the take's,
// gives the handbrake its own factor back, the one the panel shows and the save data holds; also
// for a skid that was going on where a take resumed.
TEST_P(SkidOfTheHandbrake, GivesTheHandbrakeItsOwnResponseFactorBack) {
    const SkidCase& c = GetParam();
    auto* ground =
        static_cast<ScriptedNode*>(adaptor().createMesh(nullptr, "pPlane1", nullptr, polyPlane(400, 400, 2, 2)));
    sceneNodeOf(car.cGravityDirectionNode.pcNode).setParent(ground);
    hold(CCarCamFree::GAS_PEDAL, 0.5);
    CCarCamFree& model = car.cCarCam;
    const double own = model.pcInput[CCarCamFree::SKID_BREAK].dResponseFactor;
    ASSERT_NE(own, model.dSkidBrakeReleaseRespFact);
    drive(0, c.firstEnd, c.heldUntil);
    if (c.resumeAt != 0) {
        ASSERT_TRUE(car.ancCarCambSkidBreakingOn(c.resumeAt * step())) << "the skid goes on at the resume";
        drive(c.resumeAt, 30, 0);
        EXPECT_FALSE(model.bSkidBreakingOn) << "the skid ran out";
    }
    EXPECT_EQ(model.pcInput[CCarCamFree::SKID_BREAK].dResponseFactor, own);
}

INSTANTIATE_TEST_SUITE_P(Skids, SkidOfTheHandbrake,
                         testing::Values(SkidCase{"TakeEndsWhileTheSkidRunsOut", 6, 3, 0},
                                         SkidCase{"TakeResumedInsideTheSkid", 4, 4, 3}),
                         CaseName());

double dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// A continuing start takes the follow camera's pose and its recorded filter memory on the car's
// side of the quaternion sphere, so that the camera's filters turn it the short way.
TEST_F(FreeCarTakeTest, AContinuingStartSeatsTheFollowCameraOnTheCarsHemisphere) {
    start(0);
    car.onEnd(0);
    car.bReInitialize = false;
    const double t = 0.4;
    const auto yaw = [](double degrees) {
        const double half = degrees * util::pi / 360;
        return Quat(0, std::sin(half), 0, std::cos(half));
    };
    // The camera rides on the body: 170 and 20 degrees make it face about 190 degrees, whose
    // quaternion as read from its matrix lies on the other side of the sphere from the body's.
    body().transform = scaledTurnedMoved(bodyScale, yaw(170), Vector3(0, 0.6, 0));
    sceneNodeOf(car.cFollowCamNode.pcNode).transform =
        scaledTurnedMoved(Vector3(1, 1, 1), yaw(20), Vector3());
    Object::QTransform memory;
    memory.rotation = yaw(-175);
    car.anFollowCamFilterMem.set(t, memory);
    start(t);
    const Object::CFollowCamNode& camera = car.cFollowCamNode;
    const Quat seen(camera.getWorldTransform(t));
    ASSERT_LT(dot(seen, car.cCarCam.qTransCar.rotation), 0);
    EXPECT_GT(dot(camera.qTransCam.rotation, car.cCarCam.qTransCar.rotation), 0);
    EXPECT_NEAR(std::abs(dot(camera.qTransCam.rotation, seen)), 1, 1e-12);
    EXPECT_GT(dot(camera.qTransFilterMem.rotation, camera.qTransCam.rotation), 0);
    EXPECT_NEAR(std::abs(dot(camera.qTransFilterMem.rotation, yaw(-175))), 1, 1e-12);
}

struct KeyingCase {
    std::string name;
    bool saveDynamicData;
    bool keyframeOnlyEssential;
    bool keyed;
    bool cameraFollows;
};

void PrintTo(const KeyingCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameKeying : public FreeCarTakeTest, public testing::WithParamInterface<KeyingCase> {};

// Only the recording options key the model's state; keying only the essentials also leaves the
// follow camera where it is and keys its unchanged filter memory.
TEST_P(FrameKeying, TheOptionsDecideWhatAFrameKeys) {
    const KeyingCase& c = GetParam();
    car.bSaveDynamicData = c.saveDynamicData;
    car.bKeyframeOnlyEssential = c.keyframeOnlyEssential;
    hold(CCarCamFree::GAS_PEDAL, 0.5);
    ScriptedNode& camera = sceneNodeOf(car.cFollowCamNode.pcNode);
    camera.keyed = true;
    const std::vector<double> times{0, step(), 2 * step(), 3 * step()};
    take(car, times);
    const auto& gasKeys = car.ancCarCampcInput_GAS_PEDAL.getKeys();
    const auto& filterKeys = car.anFollowCamFilterMem.getKeys();
    ASSERT_EQ(gasKeys.size(), c.keyed ? 3u : 0u);
    EXPECT_EQ(car.ancWheelNodeCurrDelta[3].getKeys().size(), gasKeys.size());
    EXPECT_FALSE(car.bReInitialize);
    EXPECT_EQ(camera.keys.empty(), !c.cameraFollows);
    if (c.keyed) {
        EXPECT_EQ(gasKeys.back().time, times.back());
        EXPECT_GT(gasKeys.back().value, 0);
        EXPECT_EQ(filterKeys.front().value.translation == filterKeys.back().value.translation,
                  !c.cameraFollows);
    }
}

INSTANTIATE_TEST_SUITE_P(Options, FrameKeying,
                         testing::Values(KeyingCase{"NoOption", false, false, false, true},
                                         KeyingCase{"SaveDynamicData", true, false, true, true},
                                         KeyingCase{"KeyframeOnlyEssential", false, true, true, false}),
                         CaseName());

// Whether two recorded values hold the same keys, bit for bit.
template <typename Keys> bool sameKeys(const Keys& a, const Keys& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const auto& x, const auto& y) { return x.time == y.time && x.value == y.value; });
}

// A take repeated from its start gives every recorded value and every helper key back bit for bit.
TEST_F(FreeCarTakeTest, ATakeRepeatedFromItsStartGivesTheSameKeys) {
    car.bSaveDynamicData = true;
    const std::vector<double> times = keyedTakeOfTwelveFrames();
    const auto keysOfTheTake = [this] {
        std::vector<std::vector<std::pair<double, Matrix>>> helpers;
        for (const ScriptedNode* node : adaptor().nodes) {
            if (node->getOwner() == car.host) {
                helpers.push_back(node->keys);
            }
        }
        return std::make_tuple(helpers, car.ancCarCamcCarBodyfRelXAng.getKeys(),
                               car.ancCarCampcWheelpfTotalPitch[2].getKeys(),
                               car.ancCarCamqTransCarAbsIncr.getKeys());
    };
    take(car, times);
    EXPECT_EQ(adaptor().lentNodes, 0);
    const auto first = keysOfTheTake();
    ASSERT_EQ(std::get<1>(first).size(), times.size() - 1);
    // The host cuts its helpers' animation at a take's start; the scripted host only notes the call.
    for (ScriptedNode* node : adaptor().nodes) {
        node->keys.clear();
    }
    take(car, times);
    const auto second = keysOfTheTake();
    ASSERT_EQ(std::get<0>(first).size(), std::get<0>(second).size());
    for (std::size_t node = 0; node < std::get<0>(first).size(); ++node) {
        const auto& a = std::get<0>(first)[node];
        const auto& b = std::get<0>(second)[node];
        ASSERT_EQ(a.size(), b.size()) << node;
        for (std::size_t key = 0; key < a.size(); ++key) {
            EXPECT_EQ(a[key].first, b[key].first);
            EXPECT_TRUE(std::equal(std::begin(a[key].second.m), std::end(a[key].second.m),
                                   std::begin(b[key].second.m)))
                << "node " << node << " key " << key;
        }
    }
    EXPECT_TRUE(sameKeys(std::get<1>(first), std::get<1>(second)));
    EXPECT_TRUE(sameKeys(std::get<2>(first), std::get<2>(second)));
    EXPECT_TRUE(sameKeys(std::get<3>(first), std::get<3>(second)));
}

// A take continuing at t reads the values recorded at t, which its own frames, all after t, leave in
// place: repeated, it gives the same keys again.
TEST_F(FreeCarTakeTest, AContinuingTakeRepeatedGivesTheSameKeys) {
    const std::vector<double> times = keyedTakeOfTwelveFrames();
    take(car, times);
    const std::vector<double> continued(times.begin() + 6, times.end());
    const auto keysOfTheTake = [this] {
        return std::make_tuple(car.ancCarCamcCarBodyfRelYPos.getKeys(),
                               car.ancCarCamcCarBodyfRelXAng.getKeys(),
                               car.ancCarCampcWheelfSuspZeroDiff[1].getKeys(),
                               car.ancCarCamqTransCarAbsIncr.getKeys(), body().keys);
    };
    take(car, continued);
    const auto first = keysOfTheTake();
    take(car, continued);
    const auto second = keysOfTheTake();

    EXPECT_TRUE(sameKeys(std::get<0>(first), std::get<0>(second)));
    EXPECT_TRUE(sameKeys(std::get<1>(first), std::get<1>(second)));
    EXPECT_TRUE(sameKeys(std::get<2>(first), std::get<2>(second)));
    EXPECT_TRUE(sameKeys(std::get<3>(first), std::get<3>(second)));
    const auto& bodyFirst = std::get<4>(first);
    const auto& bodySecond = std::get<4>(second);
    ASSERT_EQ(bodyFirst.size(), bodySecond.size());
    for (std::size_t key = 0; key < bodyFirst.size(); ++key) {
        EXPECT_TRUE(std::equal(std::begin(bodyFirst[key].second.m), std::end(bodyFirst[key].second.m),
                               std::begin(bodySecond[key].second.m)))
            << "key " << key;
    }
}

bool finiteMatrix(const Matrix& m) {
    return std::all_of(std::begin(m.m), std::end(m.m), [](double e) { return std::isfinite(e); });
}

// A top speed of 0 percent leaves no percentage to derive: the stored start speed stays, and two
// takes in a row key every helper and every recorded value finite.
TEST_F(FreeCarTakeTest, ATopSpeedOfZeroKeepsTheStoredStartSpeedAndKeysFiniteValues) {
    const std::vector<double> times = keyedTakeOfTwelveFrames();
    car.cCarCam.dTopSpeedPercentage = 0;
    car.dInitialVelocity = 20;
    for (int run = 0; run < 2; ++run) {
        car.bReInitialize = true;
        take(car, times);
        EXPECT_EQ(car.dInitialVelocity, 20) << run;
        for (ScriptedNode* node : adaptor().nodes) {
            for (const auto& key : node->keys) {
                ASSERT_TRUE(finiteMatrix(key.second)) << node->getObjectName() << " at " << key.first << " run " << run;
            }
        }
        for (const auto& key : car.ancCarCamqTransCarAbsIncr.getKeys()) {
            ASSERT_TRUE(std::isfinite(key.value.translation.x)) << key.time << " run " << run;
        }
    }
}

// A take that starts at the held gas's speed goes on at it: its first frame has no jump of speed,
// so neither an acceleration spike nor the pitch it throws the body into.
TEST_F(FreeCarTakeTest, ATakeStartedAtSpeedGoesOnWithoutAnAccelerationSpike) {
    hold(CCarCamFree::GAS_PEDAL, 0.5);
    take(car, {0, step()});
    ASSERT_EQ(car.anvAcceleration.getKeys().size(), 1U);
    EXPECT_LT(car.anvAcceleration.getKeys()[0].value.getLength(), 1.0);
    EXPECT_LT(std::abs(car.cCarCam.cCarBody.fRelXAng), 1e-3);
}

struct SuspensionCase {
    std::string name;
    double massPercentage;
    double suspensionPercentage;
};

void PrintTo(const SuspensionCase& c, std::ostream* out) {
    *out << c.name;
}

class SteadySuspension : public FreeCarTakeTest, public testing::WithParamInterface<SuspensionCase> {};

// Driven for 2 s on flat ground, the body settles on its springs: over the second second its heave
// changes by less than a centimetre from frame to frame.
TEST_P(SteadySuspension, SettlesTheBodyAtSettingsThePanelAllows) {
    car.cCarCam.dMassPercentage = GetParam().massPercentage;
    car.cCarCam.dSuspensionValue = GetParam().suspensionPercentage;
    hold(CCarCamFree::GAS_PEDAL, 0.5);
    std::vector<double> times;
    for (int frame = 0; frame <= 50; ++frame) {
        times.push_back(frame * step());
    }
    take(car, times);
    const auto& heave = car.ancCarCamcCarBodyfRelYPos.getKeys();
    ASSERT_EQ(heave.size(), 50U);
    for (std::size_t k = 26; k < heave.size(); ++k) {
        ASSERT_TRUE(std::isfinite(heave[k].value)) << k;
        EXPECT_LT(std::abs(heave[k].value - heave[k - 1].value), 0.01) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SteadySuspension,
                         testing::Values(SuspensionCase{"Defaults", 10, 10},
                                         SuspensionCase{"WeightOfOnePercentFullSuspension", 1, 100},
                                         SuspensionCase{"WeightOfTwoPercentFullSuspension", 2, 100}),
                         CaseName());

// A wheel spinning further than just under half a turn in a frame gets keys in between, so that
// the host, taking the short way between keys, turns it the whole way it spun.
TEST_F(FreeCarTakeTest, AFastWheelsKeysFollowItsWholeSpin) {
    car.cCarCam.dTopSpeedPercentage = 100;
    hold(CCarCamFree::GAS_PEDAL, 1);
    ScriptedNode& frontLeft = wheel(0);
    frontLeft.keyed = true;
    body().keyed = true;
    start(0);
    double spun = 0;
    double fastest = 0;
    for (int frame = 1; frame <= 8; ++frame) {
        const double t = frame * step();
        adaptor().time = t;
        car.onFrame(t);
        const double increment = std::abs(car.cCarCam.pcWheel[0].fPitchIncrement);
        spun += increment;
        fastest = std::max(fastest, increment);
    }
    car.onEnd(0);
    ASSERT_GT(fastest, 2 * util::pi);
    // The wheel's rotations relative to the body, from its pose at the start on: turns about the
    // axle, a key step or less apart.
    std::vector<Matrix> poses{frontLeft.transform};
    for (const auto& key : frontLeft.keys) {
        poses.push_back(key.second);
    }
    double turned = 0;
    for (std::size_t key = 1; key < poses.size(); ++key) {
        const Quat before(poses[key - 1]);
        const Quat after(poses[key]);
        const double angle = 2 * std::acos(std::min(1.0, std::abs(before.dot(after))));
        EXPECT_LE(angle, spinKeyStep + 0.02) << key;
        turned += angle;
    }
    EXPECT_NEAR(turned, spun, 0.02 * static_cast<double>(poses.size()));
}

} // namespace
} // namespace kiv::mrl::addon::test
