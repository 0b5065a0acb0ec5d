#include "TrackRigTest.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv::mrl::addon::test {
namespace {

using Track = CrawlerTracks::Track;
using Step = Track::Step;

const Vector3 driveCentre(0.9, 0.99, 0);

class CrawlerTracksJointTest : public TrackRigTest {
protected:
    btDiscreteDynamicsWorld& world() { return *rig.physics.m_world; }
};

TEST_F(CrawlerTracksJointTest, EachStepIsJoinedToTheNextAndTheLastClosesTheLoop) {
    Track& track = layTrack(14);

    track.createJoints();
    track.createJoints();

    ASSERT_EQ(track.joints.size(), 14u);
    EXPECT_EQ(world().getNumConstraints(), 14);
    for (std::size_t index = 0; index < 14; ++index) {
        EXPECT_EQ(&track.joints[index]->getRigidBodyA(), track.steps[index]->body) << index;
        EXPECT_EQ(&track.joints[index]->getRigidBodyB(), track.steps[(index + 1) % 14]->body) << index;
    }
}

TEST_F(CrawlerTracksJointTest, APairWithoutBothBodiesIsSkippedAndOneStepGetsNoJoint) {
    Track& track = layTrack(14);
    track.steps[5]->removeFromScene();

    track.createJoints();

    EXPECT_EQ(track.joints.size(), 12u);
    while (track.steps.size() > 1) {
        track.steps.back()->destroyMe();
        track.steps.pop_back();
    }
    track.createJoints();
    EXPECT_TRUE(track.joints.empty());
    EXPECT_EQ(world().getNumConstraints(), 0);
}

TEST_F(CrawlerTracksJointTest, ADefaultJointIsLockedWithTheRigsStiffnessAndDamping) {
    Track& track = layTrack(14);

    btGeneric6DofConstraint* joint = track.create6DOFJoint(track.steps[0]->body, track.steps[1]->body);

    ASSERT_NE(joint, nullptr);
    const btTranslationalLimitMotor& linear = *joint->getTranslationalLimitMotor();
    EXPECT_EQ(linear.m_limitSoftness, 1.5);
    EXPECT_EQ(linear.m_damping, 1.0);
    EXPECT_EQ(linear.m_lowerLimit, btVector3(0, 0, 0));
    EXPECT_EQ(linear.m_upperLimit, btVector3(0, 0, 0));
    struct Expected {
        double damping, softness, erp;
    };
    const Expected axes[] = {{2.0, 0.01, 0.2}, {1.0, 1.0, 0.8}, {1.0, 0.5, 0.2}};
    for (int axis = 0; axis < 3; ++axis) {
        const btRotationalLimitMotor& motor = *joint->getRotationalLimitMotor(axis);
        EXPECT_EQ(motor.m_damping, axes[axis].damping) << axis;
        EXPECT_EQ(motor.m_limitSoftness, axes[axis].softness) << axis;
        EXPECT_EQ(motor.m_stopERP, axes[axis].erp) << axis;
        EXPECT_EQ(motor.m_loLimit, 0);
        EXPECT_EQ(motor.m_hiLimit, 0);
        EXPECT_EQ(motor.m_maxLimitForce, 1000000);
        EXPECT_EQ(motor.m_bounce, 0.01);
    }
    world().removeConstraint(joint);
    delete joint;
}

TEST_F(CrawlerTracksJointTest, ZeroDampingBecomesAHundredth) {
    Track& track = layTrack(14);
    rig.trackDamping = rig.trackTransDamping = rig.trackTwistDamping = 0;

    track.createJoints();

    auto* joint = static_cast<btGeneric6DofConstraint*>(track.joints[0]);
    EXPECT_EQ(joint->getTranslationalLimitMotor()->m_damping, 0.01);
    EXPECT_EQ(joint->getRotationalLimitMotor(0)->m_damping, 0.01);
    EXPECT_EQ(joint->getRotationalLimitMotor(2)->m_damping, 0.01);
}

// Two kinematic wheels carry a track of 14 steps under strong gravity: the joints keep the chain
// together and the wheels hold it out.
TEST_F(CrawlerTracksJointTest, AJoinedTrackHangsRoundTwoWheelsWithoutTearingOrSinkingIn) {
    const double apart = 2;
    auto* bogie = new CrawlerTracks::Wheel(&rig, "bogie1", 0.9, false, true, true, 0);
    rig.wheels.push_back(bogie);
    bogie->setNodeWorldTransform(0, movedBy(driveCentre + Vector3(0, 0, apart)));
    Track& track = layTrack(14);
    rig.createActorWheels(0, 0);
    track.createJoints();
    world().setGravity(btVector3(0, -40, 0));
    const double pitch = rig.getTrackDimensions(0).z + rig.getGlobalTrackGap(0);
    const double radius = 0.9;

    for (int substep = 0; substep < 550; ++substep) {
        world().stepSimulation(1.0 / 275, 1, 1.0 / 275);
    }

    for (std::size_t index = 0; index < track.steps.size(); ++index) {
        const btVector3 centre = track.steps[index]->body->getWorldTransform().getOrigin();
        const btVector3 next = track.steps[(index + 1) % 14]->body->getWorldTransform().getOrigin();
        ASSERT_TRUE(std::isfinite(centre.length())) << index;
        EXPECT_NEAR((next - centre).length(), pitch, 0.2 * pitch) << index;
        for (const Vector3& wheel : {driveCentre, driveCentre + Vector3(0, 0, apart)}) {
            const double inPlane = std::hypot(centre.y() - wheel.y, centre.z() - wheel.z);
            EXPECT_GE(inPlane, radius) << index;
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
