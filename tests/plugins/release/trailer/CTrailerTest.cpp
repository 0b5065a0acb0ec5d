/*
 * Drives CTrailer directly through its public fields and checks the outcome against closed-form
 * factors, exact limits or a replay of the gravel filter with an equally seeded random source.
 * Most tests start from a trailer standing on its wheels, write the settings of a case, advance it
 * by whole frames or by a single method, and read the state back. Frames that move the base go
 * through one helper, because the step needs the previous base transform to be kept up to date.
 * Parameterized cases carry a name that labels the test and its failure output.
 */
#include "CaseName.h"

#include "trailer/CTrailer.h"

#include "kiv/util/CFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = CTrailer::Vector3;

constexpr double twoPi = 2 * 3.14159265358979323846;

// A trailer whose wheels stand on flat ground where the wheel sensors would put them, so that its
// springs rest at their length.
CTrailer trailerOnItsWheels() {
    CTrailer trailer;
    for (std::size_t k = 0; k < CTrailer::WHEEL_COUNT; ++k) {
        // The wheel's centre stands one radius above the ground, which is the height at which the
        // springs carry no displacement.
        trailer.pcWheel[k].fRelGroundHeight = trailer.sWheel[k].fRadius;
    }
    return trailer;
}

// A frame of the recording cycle: the base where the hook put it, the model's step, the base kept
// as the previous one.
void moveTheBaseOneFrame(CTrailer& trailer, const Vector3& to, double dt) {
    // The order matters: the step must see the new base beside the previous one, since the
    // difference is the frame's movement. Copying the base to the previous one before the step
    // would make each frame look like standing still.
    trailer.qTransTrailer.translation = to;
    trailer.fnMoveOneStep(dt);
    trailer.qTransTrailerPrev = trailer.qTransTrailer;
}

// Relaxing travel and tilt: suspension off or a wheel in the air, over one frame of dt.
struct RelaxCase {
    std::string name;
    double dt;
    bool dampersOn;
    bool wheelInAir;
    // The sub-step count expected for dt. The listed cases fit the whole part of dt / 0.003, but
    // at least 1: 0.0065 / 0.003 is 2.17, giving 2, and 1/24 gives 13.89, so 13.
    int subSteps;
    // The length of one sub-step, dt / subSteps. It can exceed 0.003, as with 0.0065 / 2 =
    // 0.00325, and that is where the cap on the travel factor matters.
    double subStep;
};

// GoogleTest finds this overload by the parameter's type and uses it to print the case when a test
// fails, instead of dumping the struct's bytes.
void PrintTo(const RelaxCase& c, std::ostream* os) {
    *os << c.name << " dt " << c.dt;
}

class TrailerRelaxTest : public testing::TestWithParam<RelaxCase> {};

// The travel and tilt shrink by 0.95 h / 0.003 per sub-step, but never by less than 1 %, and their
// velocities by 0.5 h / 0.003; how many sub-steps a frame makes shows in the powers.
TEST_P(TrailerRelaxTest, TravelAndTiltSettleByTheSubStepsFactors) {
    const RelaxCase& c = GetParam();
    CTrailer trailer = trailerOnItsWheels();
    trailer.bDampersOn = c.dampersOn;
    // One wheel off the ground is enough to relax the whole body, even while the dampers are on.
    trailer.pcWheel[1].bInAir = c.wheelInAir;
    trailer.cTrailerBody.fRelYPos = 0.1;
    trailer.cTrailerBody.fRelYVel = 0.2;
    trailer.cTrailerBody.fRelZAng = 0.05;
    trailer.cTrailerBody.fRelZAngVel = -0.3;
    trailer.fnMoveOneStep(c.dt);

    // A sub-step of 0.002 gives 0.95 × 0.002 / 0.003 = 0.633. One of 0.00325 would give 1.029 and
    // make the travel grow, so the cap of 0.99 applies and two sub-steps leave 0.9801.
    const double travelFactor = std::pow(std::fmin(0.95 * c.subStep / 0.003, 0.99), c.subSteps);
    // No cap is needed here: 0.00325 gives 0.542. The position expectations contain no velocity
    // term, so relaxing must not integrate the velocity into the travel or tilt.
    const double velocityFactor = std::pow(0.5 * c.subStep / 0.003, c.subSteps);
    const CTrailer::CBody& body = trailer.cTrailerBody;
    EXPECT_NEAR(body.fRelYPos, 0.1 * travelFactor, 1e-15);
    EXPECT_NEAR(body.fRelYVel, 0.2 * velocityFactor, 1e-15);
    EXPECT_NEAR(body.fRelZAng, 0.05 * travelFactor, 1e-15);
    EXPECT_NEAR(body.fRelZAngVel, -0.3 * velocityFactor, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TrailerRelaxTest,
    testing::Values(
        RelaxCase{"ShortFrameIsOneSubStepOfItsLength", 0.002, false, false, 1, 0.002},
        RelaxCase{"FrameOf0_0065IsTwoSubStepsOf0_00325", 0.0065, false, false, 2, 0.00325},
        RelaxCase{"At24FpsTheTravelShrinksByOnePercentPerSubStep", 1.0 / 24, false, false, 13, 1.0 / 24 / 13},
        RelaxCase{"AWheelInTheAirRelaxesLikeNoSuspension", 1.0 / 24, true, true, 13, 1.0 / 24 / 13},
        RelaxCase{"At60FpsTheOwnFactorIsUsed", 1.0 / 60, false, false, 5, 1.0 / 60 / 5}),
    CaseName());

TEST(TrailerRelaxFrames, WithoutSuspensionTheBodySettlesAt24FpsOverManyFrames) {
    CTrailer trailer = trailerOnItsWheels();
    trailer.bDampersOn = false;
    trailer.cTrailerBody.fRelYPos = 0.1;
    trailer.cTrailerBody.fRelZAng = 0.05;
    // 48 frames of 13 sub-steps are 624 factors of 0.99, which leave about 0.0019 of the start,
    // well below the 1 % asserted. A factor that reached 1 at this frame rate would never settle.
    for (int frame = 0; frame < 48; ++frame) {
        trailer.fnMoveOneStep(1.0 / 24);
    }
    EXPECT_LT(trailer.cTrailerBody.fRelYPos, 0.1 * 0.01);
    EXPECT_LT(trailer.cTrailerBody.fRelZAng, 0.05 * 0.01);
}

// A degree of freedom pushed past its limit with the suspension working.
struct LimitCase {
    std::string name;
    // Pointers to members let one test body cover both travel and tilt; position and velocity must
    // belong to the same degree of freedom.
    double CTrailer::CBody::*position;
    double CTrailer::CBody::*velocity;
    double pushedTo;
    double limit;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class TrailerLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(TrailerLimitTest, StopsAtTheLimitWithoutVelocity) {
    const LimitCase& c = GetParam();
    CTrailer trailer = trailerOnItsWheels();
    trailer.cTrailerBody.*c.position = c.pushedTo;
    // The velocity is positive in every case, so for the negative pushes it points back into the
    // range. It is still expected to be cleared.
    trailer.cTrailerBody.*c.velocity = 3.0;
    trailer.fnMoveOneStep(0.002);
    // Exact equality is intended: the position is set to the limit, not brought near it. The limit
    // is stored without sign and takes the side of the push, so -0.4 ends at -0.1.
    EXPECT_EQ(trailer.cTrailerBody.*c.position, std::copysign(c.limit, c.pushedTo));
    EXPECT_EQ(trailer.cTrailerBody.*c.velocity, 0.0);
}

// The travel limit 0.9 × 10.0 × 0.2712 is 2.4408, where 0.2712 is the wheel radius the spin test
// divides by. Pushes of 5 and 0.4 lie well outside their limits, so one short step cannot bring
// them back inside.
INSTANTIATE_TEST_SUITE_P(Limits, TrailerLimitTest,
                         testing::Values(LimitCase{"TravelUp", &CTrailer::CBody::fRelYPos,
                                                   &CTrailer::CBody::fRelYVel, 5.0, 0.9 * 10.0 * 0.2712},
                                         LimitCase{"TravelDown", &CTrailer::CBody::fRelYPos,
                                                   &CTrailer::CBody::fRelYVel, -5.0, 0.9 * 10.0 * 0.2712},
                                         LimitCase{"TiltOneWay", &CTrailer::CBody::fRelZAng,
                                                   &CTrailer::CBody::fRelZAngVel, 0.4, 0.1},
                                         LimitCase{"TiltTheOtherWay", &CTrailer::CBody::fRelZAng,
                                                   &CTrailer::CBody::fRelZAngVel, -0.4, 0.1}),
                         CaseName());

// Settings the panel or the scene can set to 0, each on a trailer towed along with its body
// displaced: nothing becomes infinite or NaN.
struct DegenerateCase {
    std::string name;
    double CTrailer::*setting;
    // Whether the travel must be exactly 0 afterwards. When false, as for the body scale, the
    // travel only has to stay finite.
    bool travelAtRest;
    bool tiltAtRest;
};

void PrintTo(const DegenerateCase& c, std::ostream* os) {
    *os << c.name;
}

class TrailerDegenerateTest : public testing::TestWithParam<DegenerateCase> {};

TEST_P(TrailerDegenerateTest, ABodyWithoutMassOrInertiaStaysAtRestOnItsBase) {
    const DegenerateCase& c = GetParam();
    CTrailer trailer = trailerOnItsWheels();
    trailer.*c.setting = 0;
    trailer.cTrailerBody.fRelYPos = 0.05;
    trailer.cTrailerBody.fRelZAng = 0.05;
    for (int frame = 1; frame <= 3; ++frame) {
        // The sideways position grows with the square of the frame, 0.02, 0.08, 0.18, so the base
        // accelerates and the body receives inertial load. At a steady speed a division by zero
        // mass or inertia could go unnoticed.
        moveTheBaseOneFrame(trailer, Vector3(0.02 * frame * frame, 0, -0.3 * frame), 1.0 / 25);
    }
    const CTrailer::CBody& body = trailer.cTrailerBody;
    for (const double value : {body.fRelYPos, body.fRelYVel, body.fRelZAng, body.fRelZAngVel,
                               trailer.vAcceleration.y, trailer.vAcceleration.z}) {
        EXPECT_TRUE(std::isfinite(value)) << value;
    }
    if (c.travelAtRest) {
        EXPECT_EQ(body.fRelYPos, 0.0);
        EXPECT_EQ(body.fRelYVel, 0.0);
    }
    if (c.tiltAtRest) {
        EXPECT_EQ(body.fRelZAng, 0.0);
        EXPECT_EQ(body.fRelZAngVel, 0.0);
    }
    // The body's world transform is checked too, since a bad travel value would carry over into
    // it.
    EXPECT_TRUE(std::isfinite(trailer.qTransTrailerBody.translation.y));
}

INSTANTIATE_TEST_SUITE_P(Settings, TrailerDegenerateTest,
                         testing::Values(DegenerateCase{"MassMultiplier", &CTrailer::dMassMultiplier, true,
                                                        true},
                                         DegenerateCase{"BodyScale", &CTrailer::fBodyScale, false, true}),
                         CaseName());

TEST(TrailerWheels, AWheelOfRadiusZeroDoesNotSpin) {
    CTrailer trailer;
    trailer.sWheel[0].fRadius = 0;
    trailer.pcWheel[0].qTrans.translation = Vector3(0, 0, -0.2);
    // The travel is written by hand because fnMoveTheWheels is called without the step. With a
    // distance of 0.2 and a radius of 0, the plain quotient would be infinite.
    trailer.pcWheel[0].fGroundTravel = 0.2;
    trailer.fnMoveTheWheels(0.04);
    EXPECT_EQ(trailer.pcWheel[0].fPitchIncrement, 0.0);
    EXPECT_EQ(trailer.pcWheel[0].pfTotalPitch, 0.0);
}

// Towed forward, the wheels move against the base's Z axis and roll backward about x; the angle
// keeps within a turn.
TEST(TrailerWheels, AWheelMovingTowardTheHookSpinsNegativeAndStaysAboveMinusTwoPi) {
    CTrailer trailer;
    double previous = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        for (CTrailer::CWheel& wheel : trailer.pcWheel) {
            wheel.qTrans.translation = Vector3(0, 0, -0.3 * frame);
            wheel.fGroundTravel = 0.3;
        }
        trailer.fnMoveTheWheels(0.04);
        const CTrailer::CWheel& wheel = trailer.pcWheel[0];
        // A travel of 0.3 on a radius of 0.2712 turns the wheel by about -1.106 rad per frame.
        EXPECT_NEAR(wheel.fPitchIncrement, -0.3 / 0.2712, 1e-15);
        EXPECT_GT(wheel.pfTotalPitch, -twoPi);
        EXPECT_LE(wheel.pfTotalPitch, 0.0);
        // The remainder removes whole turns, so frames in which the angle wraps pass as well. In
        // the sixth frame the angle goes from -5.531 to about -0.354 instead of -6.637; the
        // difference from the increment is then exactly one turn.
        EXPECT_NEAR(std::remainder(wheel.pfTotalPitch - previous - wheel.fPitchIncrement, twoPi), 0.0, 1e-12);
        previous = wheel.pfTotalPitch;
    }
}

// How many random numbers a gravel amplitude draws: the source's next number tells.
struct GravelCase {
    std::string name;
    double amplitude;
    int draws;
};

void PrintTo(const GravelCase& c, std::ostream* os) {
    *os << c.name << " amplitude " << c.amplitude;
}

class TrailerGravelDrawTest : public testing::TestWithParam<GravelCase> {};

TEST_P(TrailerGravelDrawTest, OnlyAnAmplitudeAbove1eMinus5DrawsOneNumberPerWheel) {
    const GravelCase& c = GetParam();
    CTrailer trailer;
    trailer.cRandomSource = RandomSource(7);
    trailer.qTransTrailer.translation = Vector3(0, 0, -0.5);
    // The filtered value is set directly, bypassing the input filter, so the case's amplitude is
    // exactly what the threshold is compared with.
    trailer.cInput.dFilteredValue = c.amplitude;
    trailer.fnAddGravelVibrations(0.04, 0, 0, 1);
    // A second source with the same seed is advanced by the expected number of draws. The next
    // numbers agree only if the trailer's source stands at the same place in the sequence.
    RandomSource expected(7);
    for (int draw = 0; draw < c.draws; ++draw) {
        expected.next();
    }
    EXPECT_EQ(trailer.cRandomSource.next(), expected.next());
    if (c.draws == 0) {
        EXPECT_EQ(trailer.pcWheel[0].fGravelOffsetTarget, 0.0);
        EXPECT_EQ(trailer.pcWheel[1].fGravelOffsetTarget, 0.0);
    }
}

// The threshold applies to the magnitude and is exclusive: 1e-5 and -1e-5 draw nothing, while 2e-5
// and -0.05 draw one number for each of the two wheels.
INSTANTIATE_TEST_SUITE_P(Amplitudes, TrailerGravelDrawTest,
                         testing::Values(GravelCase{"Zero", 0.0, 0}, GravelCase{"AtTheThreshold", 1e-5, 0},
                                         GravelCase{"NegativeAtTheThreshold", -1e-5, 0},
                                         GravelCase{"AboveTheThreshold", 2e-5, 2},
                                         GravelCase{"NegativeAboveTheThreshold", -0.05, 2}),
                         CaseName());

std::vector<double> gravelOffsetsOfATow(std::uint32_t seed) {
    CTrailer trailer = trailerOnItsWheels();
    trailer.cRandomSource = RandomSource(seed);
    std::vector<double> offsets;
    for (int frame = 1; frame <= 10; ++frame) {
        trailer.cInput.dValue = 0.4;
        moveTheBaseOneFrame(trailer, Vector3(0, 0, -0.4 * frame), 1.0 / 25);
        offsets.push_back(trailer.pcWheel[0].fGravelOffset);
        offsets.push_back(trailer.pcWheel[1].fGravelOffset);
    }
    return offsets;
}

TEST(TrailerGravel, OneSeedGivesOneSequenceOfOffsetsAndAnotherSeedAnother) {
    const std::vector<double> first = gravelOffsetsOfATow(11);
    EXPECT_EQ(gravelOffsetsOfATow(11), first);
    EXPECT_NE(gravelOffsetsOfATow(12), first);
    // Guards the first comparison, which would also hold if the gravel never moved a wheel and all
    // offsets were 0.
    EXPECT_NE(first.back(), 0.0);
}

// A tow at a steady speed with the gravel input held, the base rolled about its own Z axis.
struct ShakeCase {
    std::string name;
    double input;
    double roughness;
    double perFrame;
};

void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.name;
}

class TrailerShakeTest : public testing::TestWithParam<ShakeCase> {};

// The amplitude is the held input plus the shake offset, times the maximum 0.1; each wheel's target
// is g² with the sign of g, g = (draw - 1073741823.5) / 2147483647 × √(speed) × amplitude / 5; the
// roughness smooths the offset toward it, and the offset lifts the wheel's centre along the base's
// up axis alone. The tilt is held at 0, so that the wheels keep their arms.
TEST_P(TrailerShakeTest, LiftsEachWheelAlongTheBasesUpByItsSmoothedRandomTarget) {
    const ShakeCase& c = GetParam();
    constexpr double dt = 1.0 / 25;
    CTrailer trailer = trailerOnItsWheels();
    // With no tilt allowed, the wheel arm is a fixed vector in the base's frame and the expected
    // position below needs no tilt term.
    trailer.dMaximumSideTiltAngle = 0;
    trailer.dGravelRoughness = c.roughness;
    trailer.cRandomSource = RandomSource(5);
    const CTrailer::Quat rolled = CTrailer::Quat::fromAxisAngle(Vector3(0, 0, 1), 0.3);
    trailer.qTransTrailer.rotation = rolled;
    // The previous base gets the same roll, so the first frame sees a pure translation and its
    // speed is perFrame / dt, as in later frames.
    trailer.qTransTrailerPrev = trailer.qTransTrailer;
    // The replay must draw in the trailer's order, frame by frame and wheel 0 before wheel 1. One
    // draw more or less would shift all following targets.
    RandomSource draws(5);
    double amplitude = 0;
    double offsets[CTrailer::WHEEL_COUNT] = {0, 0};
    double largest = 0;
    for (int frame = 1; frame <= 25; ++frame) {
        trailer.cInput.dValue = c.input;
        const Vector3 base(0, 0, -c.perFrame * frame);
        moveTheBaseOneFrame(trailer, base, dt);
        // The amplitude is filtered from 0 before the targets use it. An input of 1 aims at 0.1 ×
        // 1.6 = 0.16, and an input of 3 at 0.36, so inputs above 1 are not cut off.
        util::CFilter::fnApplyLPFilter(amplitude, 0.1 * (c.input + 0.6), 1.0, 1.0, dt);
        for (std::size_t k = 0; k < CTrailer::WHEEL_COUNT; ++k) {
            // For 0.4 per frame the speed is 10 and its root 3.162. At amplitude 0.16, a draw
            // whose first quotient is 0.5 gives g = 0.0506 and a target of about 0.00256.
            const double g = (static_cast<double>(draws.next()) - 1073741823.5) / 2147483647 *
                             std::sqrt(c.perFrame / dt) * amplitude / 5;
            util::CFilter::fnApplyLPFilter(offsets[k], g < 0 ? -g * g : g * g, c.roughness, 1.0, dt);
            const CTrailer::CWheel& wheel = trailer.pcWheel[k];
            // The ground height is read back from the trailer, so this checks how offset and
            // height are combined and rotated, not the height itself.
            const Vector3 arm(trailer.sWheel[k].fRelXPos, offsets[k] + wheel.fRelGroundHeight, 0);
            const Vector3 expected = base + rolled * arm;
            EXPECT_LT((wheel.qTrans.translation - expected).getLength(), 1e-12)
                << "wheel " << k << " frame " << frame << ": " << wheel.qTrans.translation << " expected "
                << expected;
            largest = std::max(largest, std::abs(offsets[k]));
        }
    }
    // Without this, offsets that stayed near 0 throughout would let the test pass while showing
    // nothing about the gravel.
    EXPECT_GT(largest, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Tows, TrailerShakeTest,
                         testing::Values(ShakeCase{"FullInputNewTargetEveryFrame", 1, 0, 0.4},
                                         ShakeCase{"FullInputRoughlySmoothed", 1, 0.9, 0.4},
                                         ShakeCase{"SmallInputFastTowHalfSmoothed", 0.2, 0.5, 1.6},
                                         ShakeCase{"LargeInputSlowTow", 3, 0, 0.1}),
                         CaseName());

// Everything a frame changes on a trailer that does not move, bit for bit.
std::vector<double> stillState(const CTrailer& trailer) {
    // The filtered input is left out on purpose: it may go on approaching its target while the
    // trailer stands.
    std::vector<double> state = {trailer.cTrailerBody.fRelYPos, trailer.cTrailerBody.fRelZAng};
    for (const CTrailer::CWheel& wheel : trailer.pcWheel) {
        state.insert(state.end(), {wheel.fSuspZeroDiff, wheel.fSuspZeroDiff_prev, wheel.fSuspForce,
                                   wheel.fGravelOffset, wheel.fGravelOffsetTarget, wheel.pfTotalPitch});
    }
    return state;
}

TEST(TrailerStandingStill, KeepsSpringsGravelAndSpinUnchangedBitForBit) {
    CTrailer trailer = trailerOnItsWheels();
    trailer.qTransTrailer.translation = Vector3(1, 0, 2);
    trailer.qTransTrailerPrev = trailer.qTransTrailer;
    const auto frame = [&trailer] {
        trailer.cInput.dValue = 1.0;
        // The destination is the base's own translation, so the helper assigns it to itself and
        // the base stays where it is.
        moveTheBaseOneFrame(trailer, trailer.qTransTrailer.translation, 1.0 / 25);
        trailer.fnMoveTheWheels(1.0 / 25);
    };
    // The first frame may still bring springs and previous values into line, so the reference
    // state is taken after it.
    frame();
    const std::vector<double> settled = stillState(trailer);
    for (int n = 0; n < 5; ++n) {
        frame();
    }
    const std::vector<double> after = stillState(trailer);
    // The sizes must match before memcmp, which reads after.size() doubles from both arrays.
    ASSERT_EQ(after.size(), settled.size());
    // Comparing bytes is stricter than ==, which would accept 0.0 for -0.0.
    EXPECT_EQ(std::memcmp(after.data(), settled.data(), after.size() * sizeof(double)), 0);
    // The input is above the gravel threshold, so it is the lack of movement, not a missing
    // amplitude, that keeps the offsets unchanged.
    EXPECT_GT(trailer.cInput.dFilteredValue, 1e-5);
}

// Input-driven spinners can leave their panel ranges; the filters use the values held to them.
struct HeldSettingCase {
    std::string name;
    double value;
    double heldTo;
    // Selects the setting under test: the gravel roughness when true, the input's response factor
    // when false.
    bool roughness;
};

void PrintTo(const HeldSettingCase& c, std::ostream* os) {
    *os << c.name << " " << c.value;
}

class TrailerHeldSettingTest : public testing::TestWithParam<HeldSettingCase> {};

double filteredAfterAFrame(bool roughness, double factor) {
    CTrailer trailer;
    if (roughness) {
        // Without amplitude the target is 0, and the offset falls toward it.
        trailer.dGravelRoughness = factor;
        // Starts away from the target, otherwise the result would be 0 for any roughness.
        trailer.pcWheel[0].fGravelOffset = 0.1;
        trailer.fnAddGravelVibrations(0.04, 0, 0, 1);
        return trailer.pcWheel[0].fGravelOffset;
    }
    trailer.cInput.dResponseFactor = factor;
    // Two different inputs make the filter rise toward the first target and then fall toward the
    // second, so the factor affects the result in both directions.
    trailer.cInput.dValue = 0.4;
    trailer.fnFilterInputValues(0.04);
    trailer.cInput.dValue = 0.1;
    trailer.fnFilterInputValues(0.04);
    return trailer.cInput.dFilteredValue;
}

TEST_P(TrailerHeldSettingTest, FiltersAsAtTheNearestEndOfItsRange) {
    const HeldSettingCase& c = GetParam();
    const double filtered = filteredAfterAFrame(c.roughness, c.value);
    // Needed beside the equality: two equal infinities would pass it, though a NaN would not.
    EXPECT_TRUE(std::isfinite(filtered));
    EXPECT_EQ(filtered, filteredAfterAFrame(c.roughness, c.heldTo));
}

INSTANTIATE_TEST_SUITE_P(Settings, TrailerHeldSettingTest,
                         testing::Values(HeldSettingCase{"ResponseFactorBelowZero", -40.0, 0.0, false},
                                         HeldSettingCase{"ResponseFactorAboveOne", 30.0, 1.0, false},
                                         HeldSettingCase{"GravelRoughnessBelowZero", -2.5, 0.0, true},
                                         HeldSettingCase{"GravelRoughnessAboveOne", 7.0, 1.0, true}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
