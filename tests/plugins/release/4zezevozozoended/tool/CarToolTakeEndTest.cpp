/*
 * Checks what the car publishes as time moves and what it puts back when a take ends.
 * instance.update() has the tool copy gauges, steering and wheel flags into its controls; a time
 * change outside a take works the gauges out from the recorded gas, while bStarted holds them
 * still. onEnd() then has to undo what a take changed: steering response, springs, physics world
 * and helper visibility. The tests set model fields by hand to imitate a running take, so they
 * depend on the fields that onEnd() works with.
 */
#include "CarToolFixture.h"

#include "CaseName.h"

#include "sdk/ExtensionCode.h"

#include "kiv/unidevice/Control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using CarToolTakeEndTest = CarToolTest;

// Reads the controls in publishing order, so index 3 is wheel 0. The conversion to double loads
// the value as load() does.
std::vector<double> currentValues(core::Instance& instance) {
    std::vector<double> values;
    for (int index = 0; index < instance.numControls(); ++index) {
        values.push_back(instance.getControl(index)->current);
    }
    return values;
}

// After an update these are the values that current held before it, which lets a test see that the
// old value was handed on.
std::vector<double> previousValues(core::Instance& instance) {
    std::vector<double> values;
    for (int index = 0; index < instance.numControls(); ++index) {
        values.push_back(instance.getControl(index)->previous);
    }
    return values;
}

// The core's update of the instance's device asks the tool for every published output.
TEST_F(CarToolTakeEndTest, TheOutputsShowTheGaugesTheSteeringAndTheWheelsInTheAir) {
    CCarCamObject& car = createCar();
    core::Instance& instance = instanceOf(car);
    // The percentage is published as a fraction, so 40 becomes 0.4. The wheel flags become 0 or 1
    // from index 3 on: wheels 1 and 3 show at indexes 4 and 6.
    car.dCurrentVelocityGauge = 12.5;
    car.dCurrentVelocityPercentGauge = 40;
    car.cCarCam.dSteeringAngle = 0.25;
    car.cCarCam.pcWheel[1].bInTheAir = true;
    car.cCarCam.pcWheel[3].bInTheAir = true;
    instance.update(nullptr);
    EXPECT_EQ(currentValues(instance), (std::vector<double>{12.5, 0.4, 0.25, 0, 1, 0, 1}));
    // The parentheses make seven zeros; braces would make the two-entry list 7, 0.
    EXPECT_EQ(previousValues(instance), std::vector<double>(7, 0));

    // The second round has to hand on the whole first result as previous, including the outputs
    // that did not change.
    car.dCurrentVelocityGauge = -3;
    car.cCarCam.pcWheel[1].bInTheAir = false;
    car.cCarCam.pcWheel[0].bInTheAir = true;
    instance.update(nullptr);
    EXPECT_EQ(currentValues(instance), (std::vector<double>{-3, 0.4, 0.25, 1, 0, 0, 1}));
    EXPECT_EQ(previousValues(instance), (std::vector<double>{12.5, 0.4, 0.25, 0, 1, 0, 1}));
}

TEST_F(CarToolTakeEndTest, OnlyCode40WithAPublishedControlWritesAValue) {
    CCarCamObject& car = createCar();
    car.dCurrentVelocityGauge = 12.5;
    EXPECT_EQ(car.getExtensions(), std::vector<int>{ExtensionCode::ComputeControl});

    // A control that the car did not publish: its 7 has to survive the call. execute() returns 0
    // whether or not it wrote something, so the control's value is what tells the cases apart.
    unidevice::Control foreign(nullptr, unidevice::Control::TYPE_INFINITE, 0.1);
    foreign.setValue(7);
    EXPECT_EQ(car.execute(ExtensionCode::ComputeControl, &foreign), 0);
    EXPECT_EQ(foreign.current.load(), 7);
    EXPECT_EQ(car.execute(ExtensionCode::ComputeControl, nullptr), 0);
    // These codes come before the matching one, while the control is still at 0; a code that wrote
    // by mistake would show as 12.5.
    for (const int code : {ExtensionCode::PublishControl, ExtensionCode::Aliases, 0}) {
        EXPECT_EQ(car.execute(code, car.pVelocityControl), 0) << code;
        EXPECT_EQ(car.pVelocityControl->current.load(), 0) << code;
    }
    EXPECT_EQ(car.execute(ExtensionCode::ComputeControl, car.pVelocityControl), 0);
    EXPECT_EQ(car.pVelocityControl->current.load(), 12.5);
}

// gas is the value wanted at 3 s, the next three fields set up the car, and velocity and percent
// are the gauges expected from them.
struct TimeChangeCase {
    std::string name;
    double gas;
    double length;
    double multiplier;
    double gasMaximum;
    double velocity;
    double percent;
};

class GaugesBetweenTakes : public CarToolTest, public testing::WithParamInterface<TimeChangeCase> {};

// The recorded gas, keyed at 2 s and 4 s, sampled at 3 s through the core's time change.
TEST_P(GaugesBetweenTakes, FollowTheRecordedGas) {
    const TimeChangeCase& c = GetParam();
    CCarCamObject& car = createCar();
    // The two keys lie evenly around c.gas in time and value, so halfway between them the curve
    // gives c.gas: 0.25 and 0.75 give 0.5.
    car.ancCarCampcInput_GAS_PEDAL.set(2, c.gas / 2);
    car.ancCarCampcInput_GAS_PEDAL.set(4, c.gas * 1.5);
    car.cCarCam.dBodyLength = c.length;
    car.dVelocityConversionMult = c.multiplier;
    car.cCarCam.pcInput[CCarCam::GAS_PEDAL].dMaximum = c.gasMaximum;
    core().onTimeChange(3);
    EXPECT_DOUBLE_EQ(car.dCurrentVelocityGauge, c.velocity);
    EXPECT_DOUBLE_EQ(car.dCurrentVelocityPercentGauge, c.percent);
}

INSTANTIATE_TEST_SUITE_P(RecordedGas, GaugesBetweenTakes,
                         testing::Values(TimeChangeCase{"HalfGas", 0.5, 1, 3.6, 3, 1.8, 0.5 * 100 / 3},
                                         TimeChangeCase{"Reverse", -2, 3.522, 3.6, 3, -2 * 3.522 * 3.6,
                                                        -2 * 100.0 / 3},
                                         TimeChangeCase{"BelowTheVelocityThreshold", 5e-5, 2, 1, 3, 0, 0},
                                         TimeChangeCase{"JustAboveIt", 1.1e-4, 1, 1, 0.01, 1.1e-4, 1.1},
                                         TimeChangeCase{"ZeroLength", 0.5, 0, 3.6, 3, 0, 0.5 * 100 / 3},
                                         TimeChangeCase{"ZeroGasMaximum", 0.5, 1, 3.6, 0, 1.8, 0}),
                         CaseName());

TEST_F(CarToolTakeEndTest, DuringATakeTheGaugesStayAsTheFrameLeftThem) {
    CCarCamObject& car = createCar();
    car.ancCarCampcInput_GAS_PEDAL.set(0, 0.5);
    car.dCurrentVelocityGauge = 7;
    car.dCurrentVelocityPercentGauge = 20;
    // Marks the take as running. Without it the key of 0.5 would replace both gauges at the time
    // change.
    car.bStarted = true;
    car.onTimeChange(0);
    EXPECT_EQ(car.dCurrentVelocityGauge, 7);
    EXPECT_EQ(car.dCurrentVelocityPercentGauge, 20);
}

// A burnout lowers the steering response toward 0.05 while it lasts, and puts it back when it has
// faded out; the end of a take puts it back whatever the burnout's state.
struct BurnoutCase {
    std::string name;
    int heldFrames;
    int releasedFrames;
};

class TakeEndDuringBurnout : public CarToolTest, public testing::WithParamInterface<BurnoutCase> {};

TEST_P(TakeEndDuringBurnout, PutsTheSteeringResponseBack) {
    const BurnoutCase& c = GetParam();
    CCarCamObject& car = createCar();
    CCarCam& model = car.cCarCam;
    // A reference, so the later reads see what the model and onEnd() write to this field.
    double& response = model.pcInput[CCarCam::STEERING_WHEEL].dResponseFactor;
    response = 0.3;
    model.fStiffnessFrontStart = model.fStiffnessFront;
    for (int frame = 0; frame < c.heldFrames + c.releasedFrames; ++frame) {
        // The input is 1 for the held frames and 0 afterwards; at 0.04 s a step, 25 held frames
        // are one second.
        model.pcInput[CCarCam::BURNOUT].dValue = frame < c.heldFrames ? 1 : 0;
        model.fnMoveOneStep(0.04);
        model.fnMoveTheWheels();
    }
    // The burnout is judged by the filtered value, which trails the raw input and so can outlast
    // its release. The next line ties the two both ways: the response is lowered while burning and
    // not lowered otherwise.
    const bool burning = model.pcInput[CCarCam::BURNOUT].dFiltered > 0.001;
    EXPECT_EQ(response < 0.3, burning);
    car.bStarted = true;
    car.onEnd(c.heldFrames * 0.04);
    EXPECT_EQ(response, 0.3);
    EXPECT_FALSE(car.bStarted);

    // The next take's burnout saves the restored value again.
    model.fnResetMotionState();
    model.pcInput[CCarCam::BURNOUT].dValue = 1;
    model.fnMoveOneStep(0.04);
    // If onEnd() had left the lowered response in place, this burnout would save that instead, and
    // the steering would weaken from take to take.
    EXPECT_EQ(model.dSavedSteeringRespFact, 0.3);
}

// Held ends the take in mid-burnout and Fading two frames after the release. FadedOut waits 200
// frames, or 8 s, by which time the model has put the response back itself, and None has no
// burnout to undo.
INSTANTIATE_TEST_SUITE_P(Burnouts, TakeEndDuringBurnout,
                         testing::Values(BurnoutCase{"Held", 25, 0}, BurnoutCase{"Fading", 25, 2},
                                         BurnoutCase{"FadedOut", 25, 200}, BurnoutCase{"None", 0, 10}),
                         CaseName());

TEST_F(CarToolTakeEndTest, TheEndPutsTheBoostedSpringsBackAndSwitchesTheBoosterOff) {
    CCarCamObject& car = createCar();
    CCarCam& model = car.cCarCam;
    // Four different start values, so that mixing up front and back or stiffness and damping would
    // show below.
    model.fStiffnessFrontStart = 2500;
    model.fStiffnessBackStart = 2600;
    model.fDampingFrontStart = 250;
    model.fDampingBackStart = 260;
    model.fStiffnessFront = model.fStiffnessBack = 9000;
    model.fDampingFront = model.fDampingBack = 900;
    model.bBoosterOn = true;
    model.bBoosterStiffened = true;
    car.onEnd(1);
    EXPECT_FALSE(model.bBoosterOn);
    EXPECT_FALSE(model.bBoosterStiffened);
    EXPECT_EQ(model.fStiffnessFront, 2500);
    EXPECT_EQ(model.fStiffnessBack, 2600);
    EXPECT_EQ(model.fDampingFront, 250);
    EXPECT_EQ(model.fDampingBack, 260);
}

TEST_F(CarToolTakeEndTest, TheEndTearsTheGroundWorldDown) {
    CCarCamObject& car = createCar();
    CBulletPhysics& physics = car.cBulletPhysics;
    physics.initPhysics(1);
    // Bullet bodies keep just a pointer to their shape, so this one can live on the stack as long
    // as the world is torn down before the test returns. Mass 0 makes the body static.
    btSphereShape ground(1);
    physics.m_world->addRigidBody(new btRigidBody(0, new btDefaultMotionState(), &ground));
    car.onEnd(1);
    EXPECT_EQ(physics.m_world, nullptr);
    EXPECT_EQ(physics.m_collisionConfig, nullptr);
}

TEST_F(CarToolTakeEndTest, HelpersHiddenForTheTakeComeBackUnlessTheyAreHiddenAnyway) {
    CCarCamObject& car = createCar();
    car.bHideHelpersDuringRecording = true;
    car.hideAllHelpers();
    car.onEnd(1);
    EXPECT_TRUE(sceneNodeOf(car.cCarBodyNode).isVisible());
    EXPECT_TRUE(sceneNodeOf(car.vWheelRelocatorNodes[3]).isVisible());

    // bHideHelpersDuringRecording is still set here; the general switch outweighs it, so the end
    // of the take leaves the helpers hidden.
    car.bHideHelpers = true;
    car.hideAllHelpers();
    car.onEnd(2);
    EXPECT_FALSE(sceneNodeOf(car.cCarBodyNode).isVisible());
    EXPECT_FALSE(sceneNodeOf(car.vWheelRelocatorNodes[3]).isVisible());
}

// A tool that a take left with a ground world, its records and the ray caster goes without leaks
// or double frees, and asks the host to delete none of the rig's objects.
TEST_F(CarToolTakeEndTest, DestroyingTheToolFreesWhatATakeLeftAndKeepsTheRig) {
    CCarCamObject& car = createCar();
    CBulletPhysics& physics = car.cBulletPhysics;
    physics.initPhysics(1);
    for (int surface = 0; surface < 3; ++surface) {
        auto record = std::make_unique<CollisionObjects>();
        record->pTriMeshStorage = std::make_unique<triMeshStorage>();
        util::CMesh square;
        // A square of side 2 in the plane y = 0, split along the diagonal from 0 to 2. Both
        // triangles are wound to face up: for 0, 2, 1 the edges (2, 0, 2) x (2, 0, 0) give (0, 4,
        // 0).
        square.vertexes = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
        square.faces = {0, 2, 1, 0, 3, 2};
        record->pTriMeshStorage->createConcaveShape(square, btTransform::getIdentity(), btVector3(1, 1, 1),
                                                    0);
        // The shape has to exist first, as the body takes a pointer to it. The record owns the
        // shape's storage through a unique_ptr, while the body is a raw pointer known to both
        // record and world, so it must be freed exactly once.
        record->pRigidBody =
            new btRigidBody(0, new btDefaultMotionState(), record->pTriMeshStorage->getCollisionShape());
        physics.m_world->addRigidBody(record->pRigidBody);
        // The move leaves record null, so the body has to be in the world before this line.
        car.vCollisionObjects.push_back(std::move(record));
    }
    // The ray caster refers to the world, so it can be made only after initPhysics().
    car.m_vehicleRaycaster = std::make_unique<btDefaultVehicleRaycaster>(physics.m_world);
    // Drops the calls logged while the car was built, so that the loop below sees those of the
    // destruction alone.
    adaptor().calls.clear();
    // From here on car and physics refer to a destroyed tool and must not be used.
    instanceOf(car).destroyMe();
    for (const std::string& call : adaptor().calls) {
        EXPECT_NE(call.rfind("deleteMe", 0), 0u) << call;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
