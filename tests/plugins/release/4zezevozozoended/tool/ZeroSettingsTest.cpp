/*
 * Records a take of a hundred frames for each of several extreme settings and checks that no NaN
 * or infinity appears. A case changes the model before the take, the inputs then swing through the
 * whole of it, and the model's numbers are gathered and tested during the recording. Afterwards
 * the recorded channels and the scene's keys are tested too, as a bad number can reach them even
 * if the model looks sound at each check.
 */
#include "CarTakeFixture.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// A setting the panel allows or a saved record can hold, at the value that divides by zero.
struct ZeroSetting {
    std::string name;
    bool autonomous;
    std::function<void(CCarCam&)> apply;
};

// GoogleTest finds this overload by the argument's namespace and shows the case by its name, where
// it would otherwise dump the struct's bytes.
void PrintTo(const ZeroSetting& setting, std::ostream* out) {
    *out << setting.name;
}

void setMaximum(CCarCam& model, CCarCam::InputIndex input, double maximum) {
    model.pcInput[input].dMaximum = maximum;
}

// Every number of the model a frame leaves behind for the next one or for the rig.
std::vector<double> modelNumbers(const CCarCam& model) {
    const CCarBody& body = model.cCarBody;
    // The order carries no meaning, since the numbers are only tested for being finite; a number
    // added to the model's state can go anywhere in the list.
    std::vector<double> numbers = {body.fRelYPos,          body.fRelYVel,
                                   body.fRelXAng,          body.fRelXAngVel,
                                   body.fRelZAng,          body.fRelZAngVel,
                                   body.dBodyYAcc,         body.dBodyXAngAcc,
                                   body.dBodyZAngAcc,      body.vBodyPos.x,
                                   body.vBodyPos.y,        body.vBodyPos.z,
                                   body.qBody.x,           body.qBody.y,
                                   body.qBody.z,           body.qBody.w,
                                   model.vPosition.x,      model.vPosition.y,
                                   model.vPosition.z,      model.qOrientation.x,
                                   model.qOrientation.y,   model.qOrientation.z,
                                   model.qOrientation.w,   model.dVelocity,
                                   model.fCarLocalYawIncr, model.dTractionResponse,
                                   model.vAcceleration.x,  model.vAcceleration.y,
                                   model.vAcceleration.z};
    for (const CCarCam::CInput& input : model.pcInput) {
        numbers.push_back(input.dValue);
        numbers.push_back(input.dFiltered);
    }
    for (const CWheel& wheel : model.pcWheel) {
        numbers.insert(numbers.end(),
                       {wheel.vWorldPos.x, wheel.vWorldPos.y, wheel.vWorldPos.z, wheel.qWorld.x,
                        wheel.qWorld.y, wheel.qWorld.z, wheel.qWorld.w, wheel.dSuspForce, wheel.dSuspIntegral,
                        wheel.fSuspZeroDiff, wheel.pfTotalPitch, wheel.dYaw});
    }
    return numbers;
}

// An empty list passes, so a caller that must have seen some numbers has to check that itself.
bool allFinite(const std::vector<double>& numbers) {
    for (const double number : numbers) {
        if (!std::isfinite(number)) {
            return false;
        }
    }
    return true;
}

bool allFinite(const Matrix& m) {
    return allFinite(std::vector<double>(std::begin(m.m), std::end(m.m)));
}

class ZeroSettings : public CarTakeTest, public testing::WithParamInterface<ZeroSetting> {
protected:
    // Gas and steering swing all the take; skidding, booster, burnout, skid brake and the external
    // force each come on for a while.
    void moveInputs(int frame) {
        // The comparisons are strict, so skidding is on for frames 21 to 34, booster for 41 to 49,
        // burnout for 56 to 64, the skid brake for 71 to 77 and the external force for 86 to 91.
        // No two of these overlap, so each acts on its own over the swinging gas and steering.
        hold(CCarCam::GAS_PEDAL, 0.8 * std::sin(frame * 0.2));
        hold(CCarCam::STEERING_WHEEL, 0.6 * std::cos(frame * 0.15));
        hold(CCarCam::SKIDDING, frame > 20 && frame < 35 ? 1 : 0);
        hold(CCarCam::BOOSTER, frame > 40 && frame < 50 ? 1 : 0);
        hold(CCarCam::BURNOUT, frame > 55 && frame < 65 ? 1 : 0);
        hold(CCarCam::SKID_BRAKE, frame > 70 && frame < 78 ? 1 : 0);
        hold(CCarCam::EXTERNAL_FORCE, frame > 85 && frame < 92 ? 1 : 0);
        hold(CCarCam::GRAVEL_SHAKE, 0.5);
    }
};

// A hundred frames with the setting at zero: the model, its recorded values and every key stay finite.
TEST_P(ZeroSettings, KeepEveryKeyFinite) {
    const ZeroSetting& setting = GetParam();
    // The plane stands at 0.26 - 0.247 = 0.013, so a wheel of radius 0.247 touches it with its
    // centre at 0.26.
    groundPlane(pose(Quat(), 1, Vector3(0, 0.26 - 0.26 * 0.95, 0)));
    car.cCarCam.bAutonomousMode = setting.autonomous;
    sceneNodeOf(car.cTargetNode).transform = pose(Quat(), 1, Vector3(4, 0, -20));
    setting.apply(car.cCarCam);
    // Inputs are set before recording starts, so the take begins with gas 0 and steering 0.6.
    moveInputs(0);
    record(0, 100, [&](int frame) {
        moveInputs(frame);
        // A failed ASSERT leaves only this lambda, not the test, so later frames can report
        // failures as well.
        ASSERT_TRUE(allFinite(modelNumbers(car.cCarCam))) << "frame " << frame;
    });

    for (const ChannelKeys& channel : recordedState(car)) {
        for (const std::vector<double>& value : channel.values) {
            ASSERT_TRUE(allFinite(value));
        }
    }
    // Without this flag a take that wrote no keys would pass, as the loops would have nothing to
    // test.
    bool keyed = false;
    for (const auto& node : sceneKeys(car)) {
        for (const auto& [time, transform] : node) {
            keyed = true;
            ASSERT_TRUE(allFinite(transform)) << "at " << time;
        }
    }
    EXPECT_TRUE(keyed);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ZeroSettings,
    testing::Values(
        ZeroSetting{"MassMultiplierZero", false, [](CCarCam& m) { m.dMassMult = 0; }},
        ZeroSetting{"MassMultiplierNegative", false, [](CCarCam& m) { m.dMassMult = -3; }},
        ZeroSetting{"GasMaximumZero", false, [](CCarCam& m) { setMaximum(m, CCarCam::GAS_PEDAL, 0); }},
        ZeroSetting{"SkiddingMaximumZero", false, [](CCarCam& m) { setMaximum(m, CCarCam::SKIDDING, 0); }},
        ZeroSetting{"SkidBrakeMaximumZero", false, [](CCarCam& m) { setMaximum(m, CCarCam::SKID_BRAKE, 0); }},
        ZeroSetting{"AutonomousGasMaximumZero", true,
                    [](CCarCam& m) { setMaximum(m, CCarCam::GAS_PEDAL, 0); }},
        ZeroSetting{"AutonomousSteeringMaximumZero", true,
                    [](CCarCam& m) { setMaximum(m, CCarCam::STEERING_WHEEL, 0); }},
        ZeroSetting{"AutonomousMassMultiplierZero", true, [](CCarCam& m) { m.dMassMult = 0; }}),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
