/*
 * Flies a camera motion model and checks where it ends up, against worked numbers or a second
 * model. Stick and button values go into pcInput, the model smooths them into filtered speeds and
 * amplitudes, and its steps turn these into velocities, apply active regulators and move the
 * current transform. Motion tests first place the camera or seed it from three samples; the first
 * step after that runs regulators, shaker and walk cycle as off. fly advances whole frames,
 * innerStep a single short step whose intermediate values can then be checked. The memory
 * transform links the store button to the regulators that pull toward it.
 */
#include "ModelFlight.h"

#include "MathNear.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;

using kiv::util::pi;

// The axis (1, 2, -2) has length 3, so dividing by 3 makes it a unit axis. Position and rotation
// involve all three axes with unequal values, so a mixed-up axis or sign can't go unnoticed.
const QTransform tilted(Vector3(3, -2, 7), Quat::fromAxisAngle(Vector3(1, 2, -2) / 3, 0.8));

TEST(CZodorazoRivTest, ANewModelHoldsTheInputTableAndTheSettings) {
    const CZodorazoRiv model;
    // The rows are compared by index, so they must keep the order of the model's inputs: six
    // speeds that take no buttons, then six features that do. A full deflection of 1 is scaled by
    // the maximum, so the first speed settles at 5.
    const struct {
        const char* name;
        bool buttons;
        double responseFactor;
        double maximum;
    } table[] = {{"Forw/Backw Speed", false, 0.2, 5.0},      {"Right/Left Speed", false, 0.2, 5.0},
                 {"Up/Down Speed", false, 0.2, 5.0},         {"Yaw Speed (Right/Left)", false, 0.2, 1.0},
                 {"Pitch Speed (Up/Down)", false, 0.1, 1.0}, {"Roll Speed (Right/Left)", false, 0.2, 1.0},
                 {"Cam Shaker Amplitude", true, 0.9, 3.0},   {"Walk Cycle Amplitude", true, 0.9, 0.03},
                 {"Transl MemRegulator", true, 0.1, 30.0},   {"Orient MemRegulator", true, 0.1, 30.0},
                 {"Save MemReg State", true, 1.0, 1.0},      {"Anti-Roll Regulator", true, 0.2, 30.0}};
    for (std::size_t index = 0; index < model.pcInput.size(); ++index) {
        const CZodorazoRiv::CInput& input = model.pcInput[index];
        EXPECT_EQ(input.name, table[index].name);
        EXPECT_EQ(input.bAcceptsButtons, table[index].buttons) << input.name;
        EXPECT_EQ(input.dResponseFactor, table[index].responseFactor) << input.name;
        EXPECT_EQ(input.dMaximum, table[index].maximum) << input.name;
        EXPECT_EQ(input.dValue + input.dFiltered + input.dFirstStage, 0) << input.name;
    }
    EXPECT_FALSE(model.cAllowRoll.value);
    // The lower bound stays above 0 because the initialisation divides a measured speed by the
    // relative scale. That scale also has a lower ceiling than the three other settings.
    for (const CZodorazoRiv::CRangeSetting* setting :
         {&model.cRelativeScale, &model.cShakerFadeOutFactor, &model.cWalkCycleFadeOutFactor,
          &model.cWalkCycleFrequency}) {
        EXPECT_EQ(setting->minimum, 1e-8) << setting->name;
        EXPECT_EQ(setting->maximum, setting == &model.cRelativeScale ? 1e6 : 1e16) << setting->name;
    }
    EXPECT_EQ(model.cRelativeScale.value, 1.0);
    EXPECT_EQ(model.cShakerFadeOutFactor.value, 0.2);
    EXPECT_EQ(model.cWalkCycleFadeOutFactor.value, 0.3);
    EXPECT_EQ(model.cWalkCycleFrequency.value, 1.0);
    EXPECT_TRUE(sameBits(model.current(), QTransform()));
    EXPECT_TRUE(sameBits(model.qMemory, QTransform()));
}

// Every feature off and no input: each step starts from the last and adds nothing, to the bit.
TEST(CZodorazoRivTest, StillInputsWithTheFeaturesOffKeepTheTransformBitForBit) {
    for (const bool allowRoll : {false, true}) {
        CZodorazoRiv model;
        model.cAllowRoll.value = allowRoll;
        startAt(model, tilted);
        // The reference is read back from the model, so the bit comparison covers what the 50
        // frames do and not how the start transform was taken in.
        const QTransform start = model.current();
        fly(model, 50);
        EXPECT_TRUE(sameBits(model.current(), start)) << "Allow Roll " << allowRoll;
        EXPECT_TRUE(near(start.translation, tilted.translation, 0));
    }
}

// The displacement over the last of many frames of a held full deflection, per second.
Vector3 settledVelocity(CZodorazoRiv& model, CZodorazoRiv::InputIndex input, int frames = 100) {
    model.pcInput[input].dValue = 1;
    fly(model, frames - 1);
    const Vector3 before = model.current().translation;
    fly(model, 1);
    return (model.current().translation - before) / frameLength;
}

TEST(CZodorazoRivTest, FullForwardSettlesAtFiveTimesTheRelativeScaleAlongTheView) {
    for (const double scale : {1.0, 10.0}) {
        for (const bool allowRoll : {false, true}) {
            SCOPED_TRACE("scale " + std::to_string(scale) + (allowRoll ? ", Allow Roll" : ""));
            CZodorazoRiv model;
            model.cRelativeScale.value = scale;
            model.cAllowRoll.value = allowRoll;
            // A pure turn about the vertical keeps the view horizontal, so forward means the same
            // direction with and without Allow Roll and one expectation serves both. At scale 10
            // the speed is 50 per second, and the tolerance grows along with it.
            const QTransform heading(Vector3(1, 2, 3), Quat::fromAxisAngle(Vector3(0, 1, 0), 0.6));
            startAt(model, heading);
            const Vector3 velocity = settledVelocity(model, CZodorazoRiv::FORW_BACKW_SPEED);
            EXPECT_TRUE(near(velocity, viewOf(heading) * (5 * scale), 1e-6 * scale));
        }
    }
}

TEST(CZodorazoRivTest, FullSidewaysAndUpwardSpeedsMoveRightAndUpAtFivePerSecond) {
    CZodorazoRiv model;
    const Quat heading = Quat::fromAxisAngle(Vector3(0, 1, 0), -1.1);
    startAt(model, QTransform(Vector3(), heading));
    EXPECT_TRUE(
        near(settledVelocity(model, CZodorazoRiv::RIGHT_LEFT_SPEED), heading * Vector3(5, 0, 0), 1e-6));
    // A second model is needed because the first one still has its sideways stick held and its
    // speed built up.
    CZodorazoRiv rising;
    startAt(rising, QTransform(Vector3(), heading));
    EXPECT_TRUE(near(settledVelocity(rising, CZodorazoRiv::UP_DOWN_SPEED), Vector3(0, 5, 0), 1e-6));
}

// The heading's turn over the last frame, seen from above; positive turns right.
double settledYawRate(CZodorazoRiv& model) {
    model.pcInput[CZodorazoRiv::YAW_SPEED].dValue = 1;
    fly(model, 99);
    const Vector3 before = viewOf(model.current());
    fly(model, 1);
    const Vector3 after = viewOf(model.current());
    return -std::atan2(before.z * after.x - before.x * after.z, before.x * after.x + before.z * after.z) /
           frameLength;
}

TEST(CZodorazoRivTest, FullYawTurnsRightAtOneRadianPerSecondWhateverTheScale) {
    for (const double scale : {1.0, 10.0}) {
        CZodorazoRiv model;
        model.cRelativeScale.value = scale;
        // The camera looks down by 0.3 rad, which tells a turn about the scene's vertical from one
        // about the camera's own tilted up axis: only the first keeps the view's y at -sin(0.3).
        startAt(model, QTransform(Vector3(), Quat::fromAxisAngle(Vector3(1, 0, 0), -0.3)));
        EXPECT_NEAR(settledYawRate(model), 1.0, 1e-6) << "scale " << scale;
        EXPECT_NEAR(viewOf(model.current()).y, -std::sin(0.3), 1e-12) << "the pitch stays";
        EXPECT_TRUE(near(model.current().translation, Vector3(), 0));
    }
}

// Looking exactly along the scene's vertical, the view has no horizontal part.
TEST(CZodorazoRivTest, WithoutAllowRollLookingStraightDownForwardMovesDown) {
    CZodorazoRiv model;
    // A quarter turn about x, given as x, y, z, w with the sine and cosine of -45 degrees. It
    // points the view straight down, where normalising its horizontal part would divide by almost
    // nothing.
    const Quat down(-std::sqrt(0.5), 0, 0, std::sqrt(0.5));
    startAt(model, QTransform(Vector3(4, 10, -2), down));
    ASSERT_TRUE(near(viewOf(model.current()), Vector3(0, -1, 0), 1e-15));
    const Vector3 velocity = settledVelocity(model, CZodorazoRiv::FORW_BACKW_SPEED);
    EXPECT_NEAR(velocity.y, -5, 1e-6);
    // Compared exactly: all the motion goes into y and not even rounding leaks sideways.
    EXPECT_EQ(model.current().translation.x, 4);
    EXPECT_EQ(model.current().translation.z, -2);
}

// Pitched over (the camera's up axis points down), the view faces back; forward carries the
// camera on toward where it faced before.
TEST(CZodorazoRivTest, WithoutAllowRollACameraPitchedOverMovesAgainstItsHorizontalView) {
    CZodorazoRiv model;
    // Pitching by -120 degrees gives a view with z = 0.5 and an up axis with y = -0.5. Going by
    // the view's horizontal part alone, forward would move toward +z. The expected speed is still
    // the full 5, not the view's horizontal share of it.
    const QTransform over(Vector3(), Quat::fromAxisAngle(Vector3(1, 0, 0), -2 * pi / 3));
    startAt(model, over);
    ASSERT_GT(viewOf(over).z, 0);
    ASSERT_LT((over.rotation * Vector3(0, 1, 0)).y, 0);
    const Vector3 velocity = settledVelocity(model, CZodorazoRiv::FORW_BACKW_SPEED);
    EXPECT_TRUE(near(velocity, Vector3(0, 0, -5), 1e-6));
}

TEST(CZodorazoRivTest, TheRollInputTurnsTheCameraOnlyWithAllowRoll) {
    // The reference is a model flown equally long without input, so the roll stick has to leave no
    // trace at all, not merely a small one.
    CZodorazoRiv still;
    startAt(still, tilted);
    fly(still, 20);
    CZodorazoRiv rolled;
    startAt(rolled, tilted);
    rolled.pcInput[CZodorazoRiv::ROLL_SPEED].dValue = 1;
    fly(rolled, 20);
    EXPECT_TRUE(sameBits(rolled.current(), still.current()));

    CZodorazoRiv free;
    free.cAllowRoll.value = true;
    startAt(free, QTransform());
    free.pcInput[CZodorazoRiv::ROLL_SPEED].dValue = 1;
    fly(free, 20);
    // Rolling right tips the up axis toward +x, while the view, being the axis of the roll, must
    // stay at (0, 0, -1).
    const Vector3 up = free.current().rotation * Vector3(0, 1, 0);
    EXPECT_GT(up.x, 0.3) << "a positive roll rolls right";
    EXPECT_TRUE(near(viewOf(free.current()), Vector3(0, 0, -1), 1e-12));
}

// Three samples of a camera moving forward at 2 per second and turning left at 0.5 rad/s and
// rolling: the next steps continue that motion, with Allow Roll off as well.
TEST(CZodorazoRivTest, TheInitialisationSeedsTheSpeedsFromTheSampledMotion) {
    const double h = 0.04;
    // Sample 0 is the newest and higher numbers lie further back: sample 1 is at t = -0.04 with z
    // = 0.08, so the camera has come 0.08 forward since. The initialisation takes the samples in
    // this order, newest first.
    const auto sample = [h](int stepsBack) {
        const double t = -stepsBack * h;
        const Quat turn =
            Quat::fromAxisAngle(Vector3(0, 1, 0), 0.5 * t) * Quat::fromAxisAngle(Vector3(0, 0, 1), 0.25 * t);
        return QTransform(Vector3(0, 0, -2 * t), turn);
    };
    CZodorazoRiv model;
    model.cRelativeScale.value = 2;
    // The measured 2 per second divided by the scale of 2 seeds a forward speed of 1. Left turns
    // and this roll direction count as negative on the sticks, so 0.5 and 0.25 rad/s arrive with
    // their signs turned.
    model.fnInitializeCameraDynamics(sample(0), sample(1), sample(2), h);
    EXPECT_TRUE(model.bFirstStep);
    EXPECT_NEAR(model.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dFiltered, 1, 1e-3);
    EXPECT_NEAR(model.pcInput[CZodorazoRiv::YAW_SPEED].dFiltered, -0.5, 1e-3);
    EXPECT_NEAR(model.pcInput[CZodorazoRiv::ROLL_SPEED].dFiltered, -0.25, 1e-3);
    EXPECT_NEAR(model.pcInput[CZodorazoRiv::PITCH_SPEED].dFiltered, 0, 5e-3);
    EXPECT_TRUE(sameBits(model.current(), sample(0)));

    fly(model, 1, h);
    EXPECT_FALSE(model.bFirstStep);
    // No stick is deflected, so the seeded speeds alone carry the camera the 2 * 0.04 = 0.08 along
    // its view.
    EXPECT_TRUE(near(model.current().translation, viewOf(sample(0)) * (2 * h), 1e-3));
}

// With a factor of 0 the first stage would not be finite; the next filtering passes the stick's
// value through in any case.
TEST(CZodorazoRivTest, SeedingAnUnsmoothedInputLeavesEveryValueFinite) {
    CZodorazoRiv model;
    model.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dResponseFactor = 0;
    // The move of 0.1 between the last two samples makes the seeded speed nonzero, so the factor
    // of 0 meets a real value.
    const QTransform moved(Vector3(0, 0, -0.1), Quat());
    model.fnInitializeCameraDynamics(moved, QTransform(), QTransform(), frameLength);
    EXPECT_TRUE(std::isfinite(model.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dFirstStage));
    model.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dValue = 0.5;
    fly(model, 1);
    // Without smoothing the speed is there at once and exactly: 0.5 * 5 = 2.5, with nothing left
    // of the seeded speed.
    EXPECT_EQ(model.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dFiltered, 2.5);
}

// Two models fly the same way, one with a hugely negative factor and one with 0. Both let the
// stick through unsmoothed, 0.7 * 5 = 3.5, and have to agree to the last bit after 25 frames.
TEST(CZodorazoRivTest, AResponseFactorBelowZeroCountsAsZeroAndKeepsTheCameraFinite) {
    CZodorazoRiv negative;
    CZodorazoRiv zero;
    negative.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dResponseFactor = -1e16;
    zero.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dResponseFactor = 0;
    for (CZodorazoRiv* model : {&negative, &zero}) {
        startAt(*model, tilted);
        model->pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dValue = 0.7;
        fly(*model, 25);
    }
    EXPECT_EQ(negative.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dFiltered, 3.5);
    EXPECT_TRUE(sameBits(negative.current(), zero.current()));
}

// The spinner can be driven below its minimum or past its maximum by an input.
TEST(CZodorazoRivTest, TheRelativeScaleIsUsedWithinItsRange) {
    CZodorazoRiv tiny;
    tiny.cRelativeScale.value = 0;
    tiny.fnInitializeCameraDynamics(QTransform(Vector3(0, 0, -1), Quat()), QTransform(), QTransform(),
                                    frameLength);
    // The sample moved 1 unit in one frame. A scale of 0 used as it stands would make the division
    // infinite; the limited scale of 1e-8 gives a large but finite speed.
    EXPECT_EQ(tiny.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dFiltered, 1 / frameLength / 1e-8);
    EXPECT_EQ(tiny.relativeScale(), 1e-8);

    CZodorazoRiv huge;
    huge.cRelativeScale.value = 1e20;
    startAt(huge, QTransform());
    // The scale of 1e20 is cut to 1e6, so full deflection gives 5 * 1e6 = 5e6 per second.
    EXPECT_TRUE(near(settledVelocity(huge, CZodorazoRiv::RIGHT_LEFT_SPEED), Vector3(5e6, 0, 0), 1));
}

// The memory of a new model is the default transform, which is therefore what the regulators pull
// to until something is stored. The long flight lets them close in to the tolerance.
TEST(CZodorazoRivTest, AMemoryRegulatorThatNeverStoredPullsToTheOriginAndTheIdentity) {
    CZodorazoRiv model;
    startAt(model, tilted);
    model.pcInput[CZodorazoRiv::TRANSL_MEM_REGULATOR].dValue = 1;
    model.pcInput[CZodorazoRiv::ORIENT_MEM_REGULATOR].dValue = 1;
    fly(model, 250);
    EXPECT_TRUE(model.bTranslRegulatorActive);
    EXPECT_TRUE(model.bOrientRegulatorActive);
    EXPECT_TRUE(near(model.current().translation, Vector3(), 1e-6));
    EXPECT_TRUE(near(model.current().rotation, Quat(), 1e-6));
}

// Storing runs after the regulators: the stored transform is where the camera was when the store
// was released, and the regulators bring the camera back to it.
TEST(CZodorazoRivTest, TheRegulatorsBringTheCameraBackToTheStoredTransform) {
    CZodorazoRiv model;
    startAt(model, tilted);
    // The store is held for one frame and released before any motion starts; held longer, it would
    // keep overwriting the memory during the flight.
    model.pcInput[CZodorazoRiv::SAVE_MEM_REG_STATE].dValue = 1;
    fly(model, 1);
    model.pcInput[CZodorazoRiv::SAVE_MEM_REG_STATE].dValue = 0;
    EXPECT_TRUE(sameBits(model.qMemory, model.current()));
    // A copy, so the final comparison is against the transform stored here, whatever happens to
    // the model's memory later.
    const QTransform stored = model.qMemory;
    model.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dValue = 1;
    model.pcInput[CZodorazoRiv::YAW_SPEED].dValue = 1;
    fly(model, 50);
    model.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dValue = 0;
    model.pcInput[CZodorazoRiv::YAW_SPEED].dValue = 0;
    // Guards the test itself: the camera must have gone well away, or its coming back would prove
    // nothing. The sticks are at 0 by now, so no held speed works against the regulators.
    ASSERT_GT((model.current().translation - stored.translation).getLength(), 5);
    model.pcInput[CZodorazoRiv::TRANSL_MEM_REGULATOR].dValue = 1;
    model.pcInput[CZodorazoRiv::ORIENT_MEM_REGULATOR].dValue = 1;
    fly(model, 250);
    EXPECT_TRUE(near(model.current().translation, stored.translation, 1e-5));
    EXPECT_TRUE(near(model.current().rotation, stored.rotation, 1e-5));
}

// The store runs after the regulators: held together with the translation regulator, the memory
// is where the regulator left the camera in that step, so the regulator pulls toward the camera's
// own recent position and only drags on the motion.
TEST(CZodorazoRivTest, HoldingTheStoreUnderTheTranslationRegulatorOnlyDragsTheMotion) {
    CZodorazoRiv model;
    startAt(model, QTransform());
    model.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dValue = 1;
    model.pcInput[CZodorazoRiv::TRANSL_MEM_REGULATOR].dValue = 1;
    model.pcInput[CZodorazoRiv::SAVE_MEM_REG_STATE].dValue = 1;
    // The regulator isn't active in the first step, so a frame is flown before the steps are
    // checked.
    fly(model, 1);
    for (int step = 0; step < 300; ++step) {
        innerStep(model, 0.003);
        // The memory is taken after the pull but before the step's velocity is added, so the
        // camera is ahead of it by exactly one step's travel. With a tolerance of 0, storing at
        // any other point in the step would fail here.
        ASSERT_TRUE(
            near(model.qMemory.translation + model.vLinearVelocity * 0.003, model.current().translation, 0))
            << "step " << step;
    }
    // The 300 steps last 0.9 s, in which an undragged camera could cover at most 4.5. Passing 1
    // along -z shows that the pull slows the camera but doesn't pin it.
    EXPECT_LT(model.current().translation.z, -1);
}

// Released, a regulator hands the camera the velocity it had under the regulator's pull; the
// speed inputs then decay toward the stick.
TEST(CZodorazoRivTest, LeavingTheTranslationRegulatorContinuesTheMeasuredVelocity) {
    CZodorazoRiv model;
    // Nothing has been stored, so the regulator pulls from z = 40 toward the origin, which is
    // straight ahead for this camera.
    startAt(model, QTransform(Vector3(0, 0, 40), Quat()));
    model.pcInput[CZodorazoRiv::TRANSL_MEM_REGULATOR].dValue = 1;
    fly(model, 10);
    const Vector3 before = model.current().translation;
    model.pcInput[CZodorazoRiv::TRANSL_MEM_REGULATOR].dValue = 0;
    // One step after the release is enough: the switch-over happens in it, and a longer flight
    // would blend the handed-over speed with the resting stick.
    innerStep(model, frameLength / 13);
    EXPECT_FALSE(model.bTranslRegulatorActive);
    const double measured =
        (model.qPrevious.translation.z - model.qBeforePrevious.translation.z) / (frameLength / 13);
    EXPECT_LT(measured, -1);
    // The camera looks along -z, so the forward speed is the last z displacement over the step
    // time with its sign turned. At a relative scale of 1 no further conversion is involved.
    EXPECT_DOUBLE_EQ(model.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dFiltered,
                     -(before.z - model.qPrevious.translation.z) / (frameLength / 13));
    // Once released, the regulator's own position sits on the working transform instead of staying
    // where the pull had brought it.
    EXPECT_DOUBLE_EQ(model.qTranslRegulator.translation.z, model.qWorking.translation.z);
}

TEST(CZodorazoRivTest, TheAntiRollRegulatorLevelsARolledCameraAndKeepsItsHeading) {
    CZodorazoRiv model;
    const Quat heading = Quat::fromAxisAngle(Vector3(0, 1, 0), 0.7);
    // The roll is applied about the scene's z axis on top of the heading, tipping the up axis 0.5
    // rad away from the vertical. Undoing just that tip gives the heading back.
    startAt(model, QTransform(Vector3(), Quat::fromAxisAngle(Vector3(0, 0, 1), 0.5) * heading));
    model.pcInput[CZodorazoRiv::ANTI_ROLL_REGULATOR].dValue = 1;
    fly(model, 150);
    EXPECT_TRUE(model.bAntiRollActive);
    EXPECT_TRUE(near(model.current().rotation, heading, 1e-6));
}

TEST(CZodorazoRivTest, TheFirstStepRunsEveryFeatureAsOffButAHeldStoreStores) {
    CZodorazoRiv model;
    for (CZodorazoRiv::CInput& input : model.pcInput) {
        // Buttons are held and speed sticks rest, so all six features are asked for at once while
        // nothing moves the camera on its own.
        input.dValue = input.bAcceptsButtons ? 1 : 0;
    }
    startAt(model, tilted);
    // A leftover amplitude, to show that the first step clears it and doesn't merely leave it
    // unused.
    model.pcInput[CZodorazoRiv::WALK_CYCLE_AMPLITUDE].dFiltered = 0.03;
    innerStep(model, 0.003);
    EXPECT_FALSE(model.bTranslRegulatorActive || model.bOrientRegulatorActive || model.bAntiRollActive);
    EXPECT_EQ(model.pcInput[CZodorazoRiv::WALK_CYCLE_AMPLITUDE].dFiltered, 0);
    EXPECT_EQ(model.pcInput[CZodorazoRiv::CAM_SHAKER_AMPLITUDE].dFiltered, 0);
    EXPECT_TRUE(sameBits(model.current(), model.qWorking));
    EXPECT_TRUE(near(model.current().translation, tilted.translation, 0));
    EXPECT_TRUE(sameBits(model.qMemory, model.current()));
    // The buttons are still held, so the regulators switch on in the second step without being
    // pressed again.
    innerStep(model, 0.003);
    EXPECT_TRUE(model.bTranslRegulatorActive && model.bOrientRegulatorActive && model.bAntiRollActive);
}

// The walk cycle nods about the camera's x axis with the amplitude of its filtered input.
TEST(CZodorazoRivTest, TheWalkCycleNodsWithThePhaseOfItsStepCounter) {
    CZodorazoRiv model;
    startAt(model, tilted);
    model.cWalkCycleFrequency.value = 1.5;
    model.pcInput[CZodorazoRiv::WALK_CYCLE_AMPLITUDE].dValue = 1;
    fly(model, 30);
    const double dt = 0.04 / 13;
    // Read before the step because the model counts first and then takes the phase: the nod uses
    // counter + 1. At 1.5 cycles per second and this step time, one cycle takes about 217 steps.
    const std::int32_t counter = model.iWalkCycleCounter;
    innerStep(model, dt);
    const double amplitude = model.pcInput[CZodorazoRiv::WALK_CYCLE_AMPLITUDE].dFiltered;
    EXPECT_EQ(model.iWalkCycleCounter, counter + 1);
    EXPECT_EQ(model.dWalkCycleAmplitude, amplitude);
    EXPECT_GT(amplitude, 0.029);
    // With the other features off and the sticks at rest, the nod is the whole angular velocity,
    // so it can be compared as a vector. The axis is read after the step, along with the velocity
    // it belongs to.
    const Vector3 nod =
        model.mOrientation.getAxis(0) * (std::sin((counter + 1) * 2 * pi * 1.5 * dt) * amplitude);
    EXPECT_TRUE(near(model.vAngularVelocity, nod, 1e-15));
}

// Two values are involved: the input's filtered value drops to 0 in the step of the release, while
// the amplitude that drives the nod fades on its own. Without the second one the nod would stop
// dead.
TEST(CZodorazoRivTest, AReleasedWalkInputFadesWithItsFactorAndHoldsItsOwnValueAtZero) {
    CZodorazoRiv model;
    startAt(model, tilted);
    model.cWalkCycleFadeOutFactor.value = 0.25;
    model.pcInput[CZodorazoRiv::WALK_CYCLE_AMPLITUDE].dValue = 1;
    fly(model, 20);
    model.pcInput[CZodorazoRiv::WALK_CYCLE_AMPLITUDE].dValue = 0;
    const double dt = 0.04 / 13;
    for (int step = 0; step < 40; ++step) {
        // The expectation starts from the model's amplitude before the step and goes through the
        // same filter toward 0 with the fade-out factor, so it must match exactly, step by step.
        double expected = model.dWalkCycleAmplitude;
        util::CFilter::fnApplyLPFilter(expected, 0, 0.25, 0, dt);
        innerStep(model, dt);
        ASSERT_EQ(model.dWalkCycleAmplitude, expected) << "step " << step;
        ASSERT_EQ(model.pcInput[CZodorazoRiv::WALK_CYCLE_AMPLITUDE].dFiltered, 0);
    }
    // After 40 steps, about 0.12 s, the amplitude must be below 0.0225 but not yet 0, which rules
    // out both a stuck value and a sudden stop.
    EXPECT_LT(model.dWalkCycleAmplitude, 0.03 * 0.75);
    EXPECT_GT(model.dWalkCycleAmplitude, 0);
}

// Three draws per step about the camera's axes with Allow Roll, one about its x axis and one about
// the scene's vertical without; each from the model's own source. The camera only turns about the
// vertical, so its x axis stays level and the draws can be told apart.
TEST(CZodorazoRivTest, TheShakerTurnsWithinItsAmplitudeAndRepeatsFromTheSameStart) {
    const QTransform heading(Vector3(3, -2, 7), Quat::fromAxisAngle(Vector3(0, 1, 0), 0.8));
    for (const bool allowRoll : {false, true}) {
        SCOPED_TRACE(allowRoll ? "Allow Roll" : "level");
        const auto shake = [allowRoll, &heading](std::uint32_t seed) {
            CZodorazoRiv model;
            model.cAllowRoll.value = allowRoll;
            model.pcInput[CZodorazoRiv::PITCH_SPEED].dMaximum = 0;
            startAt(model, heading);
            model.cRandom.restart(seed, 0);
            model.pcInput[CZodorazoRiv::CAM_SHAKER_AMPLITUDE].dValue = 1;
            std::vector<Vector3> turns;
            for (int step = 0; step < 400; ++step) {
                innerStep(model, 0.003);
                const Vector3& w = model.vAngularVelocity;
                // With three draws each one stays within half the amplitude, with two within the
                // whole of it. The small addition allows for rounding in the dot product.
                const double limit = (allowRoll ? 0.5 : 1.0) * model.dShakerAmplitude + 1e-12;
                const std::vector<Vector3> axes =
                    allowRoll
                        ? std::vector<Vector3>{model.mOrientation.getAxis(0), model.mOrientation.getAxis(1),
                                               model.mOrientation.getAxis(2)}
                        : std::vector<Vector3>{model.mOrientation.getAxis(0), Vector3(0, 1, 0)};
                for (const Vector3& axis : axes) {
                    EXPECT_LE(std::abs(w.dot(axis)), limit) << "step " << step << ", about " << axis;
                }
                turns.push_back(w);
            }
            // The bound above would hold trivially for an amplitude near 0, so the shaker must
            // have come close to its maximum of 3 by the end.
            EXPECT_GT(model.dShakerAmplitude, 2.9);
            return turns;
        };
        const std::vector<Vector3> first = shake(7);
        const std::vector<Vector3> again = shake(7);
        const std::vector<Vector3> other = shake(8);
        ASSERT_EQ(first.size(), again.size());
        bool differs = false;
        for (std::size_t step = 0; step < first.size(); ++step) {
            ASSERT_TRUE(near(first[step], again[step], 0)) << "step " << step;
            // One differing step is enough. The first step runs the shaker as off whatever the
            // seed, so a difference in each step can't be asked for.
            differs = differs || !near(first[step], other[step], 1e-9);
        }
        EXPECT_TRUE(differs);
    }
}

TEST(CZodorazoRivTest, PreparingATakeSetsTheWalkPhaseFromTheStartAndClearsTheFeaturesLeftovers) {
    CZodorazoRiv model;
    for (CZodorazoRiv::CInput& input : model.pcInput) {
        input.dFirstStage = 0.5;
    }
    model.dShakerAmplitude = 2;
    model.dWalkCycleAmplitude = 0.02;
    model.iWalkCycleCounter = 99999;
    model.fnPrepareTake(2.4, 0.04 / 13);
    // 2.4 s are 60 frames of 0.04 s with 13 steps each, so the counter becomes 780. The phase thus
    // depends on where the take starts and not on what ran before.
    EXPECT_EQ(model.iWalkCycleCounter, 60 * 13);
    EXPECT_EQ(model.dShakerAmplitude, 0);
    EXPECT_EQ(model.dWalkCycleAmplitude, 0);
    for (std::size_t index = 0; index < model.pcInput.size(); ++index) {
        // The six speeds keep their first stage, because it may hold motion seeded for this take.
        // The feature inputs after them start from 0.
        EXPECT_EQ(model.pcInput[index].dFirstStage, index < CZodorazoRiv::CAM_SHAKER_AMPLITUDE ? 0.5 : 0)
            << model.pcInput[index].name;
    }
    // A start before time 0 gives a negative count, here -260.
    model.fnPrepareTake(-0.8, 0.04 / 13);
    EXPECT_EQ(model.iWalkCycleCounter, -20 * 13);
    model.fnPrepareTake(1e300, 0.04 / 13);
    // A step number this large doesn't fit the 32-bit counter, and converting it directly would be
    // undefined, so the count falls back to 0.
    EXPECT_EQ(model.iWalkCycleCounter, 0);
}

// Days into a scene the walk phase still comes from the step counter, which wraps at its end.
TEST(CZodorazoRivTest, TheWalkCycleRunsOnAtLargeStepCounts) {
    CZodorazoRiv model;
    startAt(model, tilted);
    // Uses up the first step, in which the walk cycle is off, so the steps checked below really
    // compute a nod.
    innerStep(model, 0.003);
    model.pcInput[CZodorazoRiv::WALK_CYCLE_AMPLITUDE].dValue = 1;
    model.fnPrepareTake(3.3e6, 0.003);
    // 3.3e6 s at 0.003 s per step are 1.1e9 steps, still within the 32-bit range.
    EXPECT_EQ(model.iWalkCycleCounter, 1100000000);
    innerStep(model, 0.003);
    EXPECT_EQ(model.iWalkCycleCounter, 1100000001);
    EXPECT_TRUE(std::isfinite(model.vAngularVelocity.x));
    // One below the largest value: the first step reaches 2147483647 and the second wraps to the
    // smallest. That is written as a subtraction because 2147483648 isn't an int literal.
    model.iWalkCycleCounter = 2147483646;
    innerStep(model, 0.003);
    innerStep(model, 0.003);
    EXPECT_EQ(model.iWalkCycleCounter, -2147483647 - 1);
    EXPECT_TRUE(std::isfinite(model.vAngularVelocity.x));
}

} // namespace
} // namespace kiv::mrl::addon::test
