/*
 * Drives takes of the car tool frame by frame and turns what they leave behind into plain numbers
 * that compare exactly. The constructor makes the car and binds each input to a control the test
 * owns, so values set through hold reach the tool during the next ticks. record and resimulate
 * then push the core through its own steps, and recordedState and sceneKeys read the outcome from
 * the tool's channels and from the scene nodes.
 */
#include "CarTakeFixture.h"

#include "GroundMeshes.h"

#include "kiv/unidevice/Property.h"

#include <type_traits>

namespace kiv::mrl::addon::test {

namespace {

std::vector<double> numbersOf(double v) {
    return {v};
}
std::vector<double> numbersOf(bool v) {
    return {v ? 1.0 : 0.0};
}
std::vector<double> numbersOf(int v) {
    return {static_cast<double>(v)};
}
std::vector<double> numbersOf(const Vector3& v) {
    return {v.x, v.y, v.z};
}
std::vector<double> numbersOf(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// Gives seven numbers, the translation first and then the rotation with w last.
std::vector<double> numbersOf(const util::QTransform<double>& q) {
    return {q.translation.x, q.translation.y, q.translation.z, q.rotation.x,
            q.rotation.y,    q.rotation.z,    q.rotation.w};
}

// The type of key.value picks the numbersOf overload. times and values grow together, so entry i
// of both belongs to the same key.
template <typename Channel> ChannelKeys keysOf(const Channel& channel) {
    ChannelKeys keys;
    for (const auto& key : channel.getKeys()) {
        keys.times.push_back(key.time);
        keys.values.push_back(numbersOf(key.value));
    }
    return keys;
}

} // namespace

// Channels are identified by position alone, so two states compare only while this order stays
// fixed. The six entries of wheel w start at index 14 + 6 * w: wheel 0 at 14, wheel 1 at 20.
std::vector<ChannelKeys> recordedState(const CCarCamObject& car) {
    std::vector<ChannelKeys> state;
    const auto add = [&state](const auto& channel) { state.push_back(keysOf(channel)); };
    add(car.ancCarCamcCarBodyfRelYPos);
    add(car.ancCarCamcCarBodyfRelXAng);
    add(car.ancCarCamcCarBodyfRelZAng);
    add(car.ancCarCamcCarBodyfRelYVel);
    add(car.ancCarCamcCarBodyfRelXAngVel);
    add(car.ancCarCamcCarBodyfRelZAngVel);
    add(car.anFollowCamFilterMem);
    add(car.ancCarCampcInput_STEERING_WHEEL);
    add(car.ancCarCampcInput_GAS_PEDAL);
    add(car.ancCarCampcInput_GAS_PEDAL_inp_prev);
    add(car.ancCarCambIsReverseVelAbsBraking);
    add(car.ancCarCamvSkidBrakePosIncr);
    add(car.ancCarCamdSkidBrakeLocalYawIncr);
    add(car.ancCarCampcInput_BOOSTER);
    for (std::size_t wheel = 0; wheel < CCarCam::WHEEL_COUNT; ++wheel) {
        add(car.ancCarCampcWheelfSuspZeroDiff[wheel]);
        add(car.ancCarCampcWheelfSuspZeroDiff_prev[wheel]);
        add(car.ancCarCampcWheelpfTotalPitch[wheel]);
        add(car.ancWheelNodeCurrDelta[wheel]);
        add(car.ancWheelNodeCurrDeltaW[wheel]);
        add(car.andWheelGroundNormalDiff[wheel]);
    }
    add(car.ancCarCamqTransCarAbsIncr);
    add(car.ancCarCampcInput_SKID_BRAKE);
    add(car.ancCarCambSkidBreakingOn);
    add(car.ancCarCambSkidBreakingOnDisableFeatures);
    add(car.ancCarCambSkidFirstTime);
    add(car.ancCarCampcInput_SKIDDING);
    add(car.ancCarCampcInput_BURNOUT);
    add(car.ancCarCambSkiddingOn);
    add(car.ancCarCamfSkidWantedGasPedalValue);
    add(car.cCarCamdWantedSkiddingValue);
    add(car.cCarCamdInputFilterMem);
    add(car.cCarCamdGasPedalInputFilterMem);
    add(car.andFollowAccMem);
    add(car.andAutoSteeringValueMem);
    add(car.anvAcceleration);
    add(car.ancCarCamfCarLocalYawIncr);
    add(car.anQGravityFilterMem);
    add(car.anbCarInTheAir);
    add(car.ancCarCamrandomValue_gravelShake);
    add(car.ancCarCamrandomValue_burnout);
    add(car.ancCarCamrandomValue_steeringNoise);
    return state;
}

// An object without keys still adds an empty list, so a missing object and an unkeyed one give
// different results.
std::vector<std::vector<std::pair<double, Matrix>>> sceneKeys(const CCarCamObject& car) {
    std::vector<std::vector<std::pair<double, Matrix>>> keys;
    for (const ScriptedNode* node : AttachedCarCore::adaptor->nodes) {
        if (node->getOwner() == car.host) {
            keys.push_back(node->keys);
        }
    }
    return keys;
}

CarTakeTest::CarTakeTest() : car(createCar()) {
    for (ScriptedNode* node : adaptor().nodes) {
        node->keyed = node->getOwner() == car.host;
    }
    for (std::size_t input = 0; input < controls.size(); ++input) {
        // The property is handed a raw pointer while the fixture keeps ownership. TearDown removes
        // the tools before the fixture's members are destroyed, so the control outlives its
        // binding.
        controls[input] = std::make_unique<unidevice::Control>(nullptr, unidevice::Control::TYPE_FINITE, 0.0);
        unidevice::Property& property = *car.pInputProperty[input];
        property.deadzone = 0;
        property.exponent = 1;
        property.multiplier = 1;
        property.offset = 0;
        property.bindControl(controls[input].get());
    }
}

ScriptedNode& CarTakeTest::groundPlane(const Matrix& placement, double size) {
    auto& ground = *static_cast<ScriptedNode*>(
        adaptor().createMesh(nullptr, "pPlane1", nullptr, polyPlane(size, size, 1, 1)));
    ground.transform = placement;
    sceneNodeOf(car.cGravityDirectionNode).setParent(&ground);
    return ground;
}

void CarTakeTest::record(double from, int frames, const std::function<void(int)>& afterFrame) {
    core::Instance& instance = instanceOf(car);
    adaptor().time = from;
    adaptor().beginUndo("Record");
    core().prepare({&instance}, from);
    for (int frame = 1; frame <= frames; ++frame) {
        // Multiplying by the frame number keeps rounding errors from adding up. At 25 frames per
        // second, three frames from 0 tick at 0.04, 0.08 and 0.12, and finish gets the last of
        // these again.
        const double t = from + frame * step();
        adaptor().time = t;
        core().tick(t);
        // An empty std::function throws when called, so the default argument has to be skipped.
        if (afterFrame) {
            afterFrame(frame);
        }
    }
    core().finish(from + frames * step());
    adaptor().acceptUndo();
}

void CarTakeTest::resimulate(double from, double to) {
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(core().resimulate(from, to), 0);
    while (!core().resimulatestep()) {
    }
    core().resimulatestop();
}

} // namespace kiv::mrl::addon::test
