#include "CaseName.h"
#include "TrackRigTest.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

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

// The displacement settings of a hanging track: the panel's defaults, and its softest and least
// damped displacement locks.
struct DisplacementCase {
    std::string name;
    double stiffness, damping;
};

void PrintTo(const DisplacementCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksHangingTrack : public CrawlerTracksJointTest,
                                  public testing::WithParamInterface<DisplacementCase> {};

// Two kinematic wheels carry a track of 14 steps under strong gravity: the joints keep the chain
// together and the wheels hold it out.
TEST_P(CrawlerTracksHangingTrack, HangsRoundTwoWheelsWithoutTearingOrSinkingIn) {
    rig.transFlaccid = GetParam().stiffness;
    rig.trackTransDamping = GetParam().damping;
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

INSTANTIATE_TEST_SUITE_P(Displacement, CrawlerTracksHangingTrack,
                         testing::Values(DisplacementCase{"Defaults", 1.5, 1},
                                         DisplacementCase{"SoftestAndLeastDamped", 0.01, 0.01}),
                         CaseName());

// One of the six "Track Properties" settings, the motion of a joined pair of steps it acts on, and
// whether raising it should make the pair's largest swing smaller (stiffness) or the relative
// motion summed over the run (damping: the motion dies sooner).
struct SettingCase {
    std::string name;
    double CrawlerTracks::*setting;
    double low, high;
    // The kick given to the second step, linear or angular, in its own axes.
    btVector3 linearKick, angularKick;
    bool overTheRun;
};

void PrintTo(const SettingCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksJointSetting : public CrawlerTracksJointTest,
                                  public testing::WithParamInterface<SettingCase> {
protected:
    // Two steps one pitch apart along z in a world without gravity, the second kicked; the largest
    // relative swing (offset from the rest plus turn), or the relative travel, over the run.
    double motionWith(double value) {
        const SettingCase& c = GetParam();
        rig.*(c.setting) = value;
        rig.createScene(0);
        world().setGravity(btVector3(0, 0, 0));
        const Vector3 dim = rig.getTrackDimensions(0);
        const double pitch = dim.z + rig.getGlobalTrackGap(0);
        btRigidBody* a = rig.createStep(Matrix(), dim, rig.trackDensity);
        btRigidBody* b = rig.createStep(movedBy(Vector3(0, 0, pitch)), dim, rig.trackDensity);
        auto* track = new CrawlerTracks::Track(&rig, util::DataChunk("track", nullptr, 0));
        btTypedConstraint* joint = track->create6DOFJoint(a, b);
        track->discard();
        b->setLinearVelocity(c.linearKick);
        b->setAngularVelocity(c.angularKick);
        double most = 0;
        double moved = 0;
        for (int substep = 0; substep < 400; ++substep) {
            world().stepSimulation(1.0 / 275, 1, 1.0 / 275);
            const btTransform relative = a->getWorldTransform().inverse() * b->getWorldTransform();
            const double swing =
                (relative.getOrigin() - btVector3(0, 0, pitch)).length() + relative.getRotation().getAngle();
            most = std::max(most, std::isfinite(swing) ? swing : HUGE_VAL);
            moved += ((b->getLinearVelocity() - a->getLinearVelocity()).length() +
                      (b->getAngularVelocity() - a->getAngularVelocity()).length()) /
                     275;
        }
        world().removeConstraint(joint);
        delete joint;
        for (btRigidBody* body : {a, b}) {
            world().removeRigidBody(body);
            delete body->getMotionState();
            delete body->getCollisionShape();
            delete body;
        }
        return c.overTheRun ? moved : most;
    }
};

TEST_P(CrawlerTracksJointSetting, RaisedMovesThePairTheWayItsHelpSays) {
    const double low = motionWith(GetParam().low);
    const double high = motionWith(GetParam().high);

    ASSERT_TRUE(std::isfinite(low) && std::isfinite(high));
    EXPECT_LT(high, 0.8 * low);
}

INSTANTIATE_TEST_SUITE_P(
    TrackProperties, CrawlerTracksJointSetting,
    testing::Values(
        SettingCase{"BendingStiffness", &CrawlerTracks::flaccid, 0.01, 2, {0, 0, 0}, {2, 0, 0}, false},
        SettingCase{"BendingDamping", &CrawlerTracks::trackDamping, 0.01, 3, {0, 0, 0}, {2, 0, 0}, true},
        SettingCase{
            "DisplacementStiffness", &CrawlerTracks::transFlaccid, 0.01, 2, {0, 0, 0.5}, {0, 0, 0}, false},
        SettingCase{
            "DisplacementDamping", &CrawlerTracks::trackTransDamping, 0.01, 1, {0, 0, 0.5}, {0, 0, 0}, true},
        SettingCase{"TwistStiffness", &CrawlerTracks::twistFlaccid, 0.01, 1, {0, 0, 0}, {0, 0, 2}, false},
        SettingCase{"TwistDamping", &CrawlerTracks::trackTwistDamping, 0.01, 3, {0, 0, 0}, {0, 0, 2}, true}),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
