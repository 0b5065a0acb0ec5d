#include "CarToolFixture.h"

#include "CaseName.h"
#include "RigPoses.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::addon::test {
namespace {

struct FollowCase {
    std::string name;
    // The target's offset from the point half a body length ahead of the body, in the body's frame.
    Vector3 target;
    double bodyLength;
    double gasMaximum;
    double steeringBefore;
    // What the frame leaves: the two memories, the steering target and whether the ABS brakes.
    double gas;
    double steering;
    double steeringTarget;
    bool braking;
};

// One frame of 0.04 s of the follow mode, the body of the frame before turned 0.7 about Y, the
// filtered steering 0.25 and the ABS input 0 before it.
class AutonomousFollow : public CarToolTest, public testing::WithParamInterface<FollowCase> {
protected:
    static constexpr double t = 1;
    static constexpr double dt = 0.04;

    AutonomousFollow() : car(createCar()) {}
    void SetUp() override {
        CarToolTest::SetUp();
        adaptor().time = t;
    }

    CCarCamObject& car;
};

TEST_P(AutonomousFollow, DrivesTowardTheTarget) {
    const FollowCase& c = GetParam();
    CCarCam& model = car.cCarCam;
    model.dBodyLength = c.bodyLength;
    model.pcInput[CCarCam::GAS_PEDAL].dMaximum = c.gasMaximum;
    model.pcInput[CCarCam::STEERING_WHEEL].dFiltered = 0.25;
    model.pcInput[CCarCam::ABS_BRAKE].dValue = 0;
    model.dAutoSteeringPrev = c.steeringBefore;
    const Quat turn = Quat::fromAxisAngle(Vector3(0, 1, 0), 0.7);
    car.cCarBodyNode.mWorld = pose(turn, c.bodyLength, Vector3(2, 0.15, -1));
    const Vector3 front = Vector3(2, 0.15, -1) + turn * Vector3(0, 0, -0.5 * c.bodyLength);
    // The target a step back counts; where it is now does not.
    ScriptedNode& target = sceneNodeOf(car.cTargetNode);
    target.keyed = true;
    target.keys = {{t - dt, pose(Quat(), 1, front + turn * c.target)},
                   {t, pose(Quat(), 1, front + Vector3(100, 0, 0))}};

    car.followTheTarget(t, dt);
    EXPECT_NEAR(car.dFollowAccMem, c.gas, 1e-15);
    EXPECT_EQ(model.pcInput[CCarCam::GAS_PEDAL].dFiltered, car.dFollowAccMem);
    EXPECT_NEAR(model.dAutoSteeringPrev, c.steeringTarget, 1e-15);
    EXPECT_NEAR(car.dAutoSteeringValueMem, c.steering, 1e-15);
    EXPECT_EQ(model.pcInput[CCarCam::STEERING_WHEEL].dFiltered, c.braking ? 0.25 : car.dAutoSteeringValueMem);
    EXPECT_EQ(model.pcInput[CCarCam::ABS_BRAKE].dValue, c.braking ? 1.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AutonomousFollow,
    testing::Values(
        // Gas 0.5 x (5 - 1.761) / 3.522 x 3.5, low-passed by 0.02 over two sub-steps.
        FollowCase{"StraightAhead", Vector3(0, 0, -5), 3.522, 3, 0, 0.032026739068710966, 0, 0, false},
        // Reversing at half the gas, the steering turned the other way and limited to 2 rad/s.
        FollowCase{"BehindToTheRight", Vector3(3, 0, 4), 3.522, 3, 0, -0.012810695627484384,
                   -0.015200000000000002, -0.08, false},
        FollowCase{"InsideTheSphere", Vector3(0, 0.4, -1), 3.522, 3, 0, 0, 0, 0, true},
        // A target beyond the reach of 3.522 x 1 drives as one at that reach.
        FollowCase{"FarBeyondTheReach", Vector3(0, 0, -50), 3.522, 1, 0, 0.0174125, 0, 0, false},
        FollowCase{"AtTheReach", Vector3(0, 0, -3.522), 3.522, 1, 0, 0.0174125, 0, 0, false},
        // Jumping from left to right, the steering target moves by at most 0.08 in the frame.
        FollowCase{"JumpingToTheRight", Vector3(4, 0, -3), 3.522, 3, -0.5, 0.019216043441226578,
                   -0.07980000000000001, -0.42, false},
        // Twice the body and twice the distance: the same gas.
        FollowCase{"TwiceTheBody", Vector3(0, 0, -10), 7.044, 3, 0, 0.032026739068710966, 0, 0, false}),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
