/*
 * Flies the CAeroFreeCam model on its own, without creating a tool. The tests set public inputs
 * and parameters, advance the model by frames or call one of its steps, and compare the resulting
 * state or input values. They cover the scaling of the percentage settings, the repeatability of
 * seeded flights, the wind's random draws, and the regulator that levels a roll.
 */
#include "AirplaneFlightFixture.h"
#include "CaseName.h"

#include "airplanefree/CAeroFreeCam.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using util::QTransform;
using util::Quat;
using util::Vector3;

// Holds one percentage and the four results it must give. The full scales are 250, 15, 20 and 150,
// so 10 percent gives 25, 1.5, 2 and 15.
struct PercentageCase {
    std::string name;
    double percentage;
    double throttle;
    double elevate;
    double turn;
    double weight;
};

void PrintTo(const PercentageCase& c, std::ostream* out) {
    *out << c.name;
}

class AeroFreeCamPercentages : public ::testing::TestWithParam<PercentageCase> {};

TEST_P(AeroFreeCamPercentages, SetTheMaximaAndTheWeightFromTheirFullScales) {
    CAeroFreeCam model;
    model.dTopSpeedPercentage = GetParam().percentage;
    model.dElevationSpeedPercentage = GetParam().percentage;
    model.dTurnSpeedPercentage = GetParam().percentage;
    model.dWeightPercentage = GetParam().percentage;
    // The percentages take effect on the maxima and the mass through this call, so it has to
    // follow the assignments.
    model.applyPercentages();
    // Allows a few units in the last place, as scaling by a percentage may round.
    EXPECT_DOUBLE_EQ(model.pcInput[CAeroFreeCam::Throttle].dMaximum, GetParam().throttle);
    EXPECT_DOUBLE_EQ(model.pcInput[CAeroFreeCam::Elevate].dMaximum, GetParam().elevate);
    EXPECT_DOUBLE_EQ(model.pcInput[CAeroFreeCam::Turn].dMaximum, GetParam().turn);
    EXPECT_DOUBLE_EQ(model.pcParam[AirplaneFlight::Mass].dValue, GetParam().weight);
}

INSTANTIATE_TEST_SUITE_P(Percentages, AeroFreeCamPercentages,
                         ::testing::Values(PercentageCase{"Default", 10, 25, 1.5, 2, 15},
                                           PercentageCase{"FullScale", 100, 250, 15, 20, 150},
                                           PercentageCase{"None", 0, 0, 0, 0, 0}),
                         CaseName());

// A free airplane as its tool flies it: the four controls from devices, the others 0 every frame.
QTransform<double> flyFreeTake(CAeroFreeCam& model, std::uint32_t seed, int frames) {
    // The source is restarted before the airplane is placed, so a take depends on its seed and not
    // on draws made by an earlier take of the same model.
    model.cRandom.restart(seed, 0);
    startAt(model, QTransform<double>());
    for (int frame = 0; frame < frames; ++frame) {
        for (CAeroFreeCam::CInput& in : model.pcInput) {
            // The model writes its wind into raw values, so each frame starts from 0 instead of
            // the previous frame's gusts.
            in.dRawValue = 0;
        }
        model.pcInput[CAeroFreeCam::Throttle].dRawValue = 1;
        // Steers in the first 5 of every 20 frames: over 50 frames that is 0 to 4, 20 to 24 and 40
        // to 44.
        model.pcInput[CAeroFreeCam::Turn].dRawValue = frame % 20 < 5 ? 0.3 : 0;
        flyFrame(model, framePal);
    }
    return stateOf(model);
}

TEST(AeroFreeCamRandom, OneSeedFliesIdenticallyAndTwoSeedsDifferently) {
    CAeroFreeCam first;
    CAeroFreeCam again;
    CAeroFreeCam other;
    const QTransform<double> firstTake = flyFreeTake(first, 17, 50);
    // A take flown before the re-simulation leaves nothing behind.
    flyFreeTake(again, 99, 30);
    // Compared without tolerance: a re-simulated take has to match to the last bit.
    EXPECT_EQ(flyFreeTake(again, 17, 50), firstTake);
    EXPECT_NE(flyFreeTake(other, 18, 50), firstTake);
}

// The wind draws w = ((draw mod 10000) - 5000) / 10000 from the instance's source, sideways first.
TEST(AeroFreeCamRandom, TheWindDrawsFromTheInstancesOwnSource) {
    CAeroFreeCam model;
    model.cRandom.restart(5, 3);
    RandomSource reference;
    reference.restart(5, 3);
    model.fnFilterInputValues(framePal);
    // The order of this list is the order of the draws; swapping the two would pair each input
    // with the other's number.
    for (const int wind : {CAeroFreeCam::SidewaysSpeed, CAeroFreeCam::VerticalSpeed}) {
        // A draw of 12345 leaves 2345, then -2655, so w is -0.2655; the range is -0.5 to 0.4999.
        // The cast comes before the subtraction to keep it signed.
        const double w = (static_cast<int>(reference.next() % 10000) - 5000) / 10000.0;
        EXPECT_EQ(model.pcInput[static_cast<std::size_t>(wind)].dRawValue, w * model.dWindStrength);
    }
}

// In degrees, of an airplane heading along -Z.
double rollOf(const QTransform<double>& state) {
    // w is the cosine of half the angle: for 30 degrees it is about 0.9659, whose arc cosine is
    // 15. The absolute value treats q and -q as the same rotation, and min keeps rounding above 1
    // from giving NaN. This measures the whole rotation, so it equals the roll only without pitch
    // and yaw.
    return 2 * std::acos(std::min(1.0, std::abs(state.rotation.w))) * 180 / util::pi;
}

// With "Realistic Airplane Control" cleared the regulator levels a 30 degree roll; it leaves no
// rotation behind in the steering when it stops.
TEST(AeroFreeCamRegulator, LevelsWithAPlainLowPassAndLeavesTheSteeringAlone) {
    CAeroFreeCam model;
    calm(model);
    model.bRealisticControl = false;
    const QTransform<double> rolled(Vector3<double>(),
                                    Quat<double>::fromAxisAngle(Vector3<double>(0, 0, 1), util::pi / 6));
    startAt(model, rolled, 25);
    model.pcInput[CAeroFreeCam::Throttle].dRawValue = 1;
    flyFrames(model, 25);
    EXPECT_LT(rollOf(stateOf(model)), 20);
    // Brings the flight to 250 frames in all, by which the 30 degrees must have shrunk below 0.5.
    flyFrames(model, 25 * 9);
    EXPECT_LT(rollOf(stateOf(model)), 0.5);
    model.pcInput[CAeroFreeCam::HorizontalRegulator].dRawValue = 1;
    flyFrames(model, 1);
    // Exact zeros are required here; a small remainder would keep steering the airplane.
    EXPECT_EQ(model.pcInput[CAeroFreeCam::Turn].dValue, 0);
    EXPECT_EQ(model.pcInput[CAeroFreeCam::Elevate].dValue, 0);
    EXPECT_EQ(model.pcInput[CAeroFreeCam::Rudder].dValue, 0);
}

TEST(AeroFreeCamRegulator, WithRealisticControlAndNoDeviceItNeverActs) {
    CAeroFreeCam model;
    // bRealisticControl is left as constructed, so this test also relies on the model starting
    // with it on.
    calm(model);
    const QTransform<double> rolled(Vector3<double>(),
                                    Quat<double>::fromAxisAngle(Vector3<double>(0, 0, 1), util::pi / 6));
    startAt(model, rolled, 25);
    model.pcInput[CAeroFreeCam::Throttle].dRawValue = 1;
    flyFrames(model, 25);
    EXPECT_NEAR(rollOf(stateOf(model)), 30, 1e-9);
}

} // namespace
} // namespace kiv::mrl::addon::test
