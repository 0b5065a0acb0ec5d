#include "CaseName.h"
#include "TrackRigTest.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Wheel = CrawlerTracks::Wheel;
using Track = CrawlerTracks::Track;
using Step = Track::Step;

constexpr double thickness = 0.045;
constexpr double stepLength = 0.378;
constexpr double newRadius = 0.9;
const Vector3 driveCentre(0.9, 0.99, 0);

class CrawlerTracksTrackTest : public TrackRigTest {
protected:
    // A tracked wheel of that radius with its centre offset from the drive wheel's.
    Wheel* addWheel(const Vector3& offset, double radius = newRadius, bool inner = true) {
        auto* wheel =
            new Wheel(&rig, "bogie" + std::to_string(rig.wheels.size()), radius, false, inner, true, 0);
        rig.wheels.push_back(wheel);
        wheel->setNodeWorldTransform(0, movedBy(driveCentre + offset));
        return wheel;
    }
    Vector3 stepCentre(const Step& step) {
        return rig.host->getWorldTransform(step.node, 0).getTranslation();
    }
};

// The distance from p to the segment between a and b.
double distanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const double along = std::clamp((p - a).dot(ab) / ab.getSquaredLength(), 0.0, 1.0);
    return (p - (a + ab * along)).getLength();
}

TEST_F(CrawlerTracksTrackTest, TheDriveWheelAloneCarriesEveryStepAtEqualAnglesPastItsY) {
    EXPECT_NEAR(rig.calculateTrackLength(0), 2 * M_PI * (newRadius + thickness / 2), 1e-12);

    Track& track = layTrack(14);

    ASSERT_EQ(track.steps.size(), 14u);
    const double rho = newRadius + thickness / 2;
    for (std::size_t index = 0; index < track.steps.size(); ++index) {
        const double angle = (index + 1) * 2 * M_PI / 14;
        const Vector3 expected = driveCentre + Vector3(0, std::cos(angle), std::sin(angle)) * rho;
        EXPECT_LT((stepCentre(*track.steps[index]) - expected).getLength(), 1e-9) << index;
        EXPECT_EQ(track.steps[index]->name, "step" + std::to_string(index));
    }
}

TEST_F(CrawlerTracksTrackTest, TwoEqualWheelsMakeAStadiumWhoseStepsKeepTheirDistance) {
    const double apart = 3;
    Wheel* bogie = addWheel(Vector3(0, 0, apart));
    const double rho = newRadius + thickness / 2;
    EXPECT_NEAR(rig.calculateTrackLength(0), 2 * apart + 2 * M_PI * rho, 1e-9);
    Vector3 dir, normal, offsetA, offsetB;
    ASSERT_TRUE(rig.getDirections(rig.driveWheel, bogie, dir, normal, offsetA, offsetB, 0));
    EXPECT_NEAR(normal.dot(Vector3(0, 0, 1)), 0, 1e-12);
    EXPECT_NEAR(normal.getLength(), 1, 1e-12);

    Track& track = layTrack(rig.calculateNrSteps(0));

    ASSERT_EQ(static_cast<int>(track.steps.size()), rig.nrSteps);
    for (const Step* step : track.steps) {
        EXPECT_NEAR(distanceToSegment(stepCentre(*step), driveCentre, driveCentre + Vector3(0, 0, apart)),
                    rho, 1e-9)
            << step->name;
    }
}

// A rig made in a centimetre scene whose scene is switched to metres keeps the space its physics
// works in, and so its steps' size in it.
TEST_F(CrawlerTracksTrackTest, ARigKeepsItsSpaceWhenTheScenesUnitChanges) {
    addWheel(Vector3(0, 0, 3));
    const Matrix frame = rig.getFrameWorldTransform(0);
    const int steps = rig.calculateNrSteps(0);

    // The host outlives the test: its unit goes back for the tests after this one.
    const std::unique_ptr<void, std::function<void(void*)>> centimetresAgain(
        this, [](void*) { adaptor().localLengthsPerSceneUnit = 1; });
    adaptor().localLengthsPerSceneUnit = 100;

    EXPECT_EQ(rig.getFrameWorldTransform(0), frame);
    EXPECT_EQ(rig.calculateNrSteps(0), steps);
    Track& track = layTrack(14);
    const btVector3 halfExtents =
        static_cast<const btBoxShape*>(track.steps.front()->body->getCollisionShape())->getHalfExtentsWithMargin();
    EXPECT_NEAR(halfExtents.y(), thickness / 2, 1e-12);
    EXPECT_NEAR(halfExtents.z(), stepLength / 2, 1e-12);
}

// A wheel of another radius than the drive wheel's, its centre's offset from the drive wheel's.
struct TangentCase {
    std::string name;
    Vector3 offset;
    double radius;
    bool inner;
};

void PrintTo(const TangentCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksTangent : public CrawlerTracksTrackTest, public testing::WithParamInterface<TangentCase> {};

// The segment from the drive wheel to the wheel touches both track lines (radius plus half a step's
// thickness, on the far side for an outer wheel): it is square to the normal through both tangent
// points, each a track radius from its wheel's centre, and it runs on the side of the line of
// centres turned a quarter back about x, where two equal wheels put it.
TEST_P(CrawlerTracksTangent, TouchesBothWheelsTrackLines) {
    const TangentCase& c = GetParam();
    Wheel* wheel = addWheel(c.offset, c.radius, c.inner);
    Vector3 dir, normal, offsetA, offsetB;

    ASSERT_TRUE(rig.getDirections(rig.driveWheel, wheel, dir, normal, offsetA, offsetB, 0));

    const double driveTrack = newRadius + thickness / 2;
    const double wheelTrack = (c.radius + thickness / 2) * (c.inner ? 1 : -1);
    EXPECT_NEAR(normal.getLength(), 1, 1e-12);
    EXPECT_NEAR(dir.normalized().dot(normal), 0, 1e-12);
    EXPECT_LT((offsetA - normal * driveTrack).getLength(), 1e-12);
    EXPECT_LT((offsetB - normal * wheelTrack).getLength(), 1e-12);
    EXPECT_LT((dir - (c.offset + offsetB - offsetA)).getLength(), 1e-12);
    EXPECT_GT(normal.dot(Vector3(0, c.offset.z, -c.offset.y)), 0);
}

INSTANTIATE_TEST_SUITE_P(Wheels, CrawlerTracksTangent,
                         testing::Values(TangentCase{"ASmallerInnerBogie", Vector3(0, 0, 3), 0.45, true},
                                         TangentCase{"ALargerInnerBogieHigher", Vector3(0, 0.5, 3), 1.35, true},
                                         TangentCase{"AnOuterWheelOverTheTopRun", Vector3(0, 1.2, 1.5), 0.4,
                                                     false}),
                         CaseName());

// A wheel beside the drive wheel: its centre's offset from the drive wheel's, its radius and side.
struct LaidWheel {
    Vector3 offset;
    double radius;
    bool inner;
};

struct EvenLayingCase {
    std::string name;
    std::vector<LaidWheel> wheels;
};

void PrintTo(const EvenLayingCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksEvenLaying : public CrawlerTracksTrackTest,
                                public testing::WithParamInterface<EvenLayingCase> {};

// Laid with the gap that fits, the steps lie one path length over their number apart along the
// path: neighbours on a straight are a pitch apart, neighbours on an arc of the track radius rho
// are the chord of a pitch, 2 rho sin(pitch / 2 rho), apart, so every distance between
// neighbours, the last and the first too, lies between that chord on the tightest arc and the pitch.
TEST_P(CrawlerTracksEvenLaying, EveryStepIsOnePitchAlongThePathFromTheNext) {
    double tightest = newRadius;
    for (const LaidWheel& wheel : GetParam().wheels) {
        addWheel(wheel.offset, wheel.radius, wheel.inner);
        tightest = std::min(tightest, wheel.radius);
    }
    const int count = std::max(rig.calculateNrSteps(0), 2);

    Track& track = layTrack(count);

    ASSERT_EQ(static_cast<int>(track.steps.size()), count);
    const double pitch = rig.calculateTrackLength(0) / count;
    EXPECT_NEAR(pitch, stepLength + rig.getGlobalTrackGap(0), 1e-12);
    const double rho = tightest + thickness / 2;
    const double chord = 2 * rho * std::sin(pitch / (2 * rho));
    for (std::size_t index = 0; index < track.steps.size(); ++index) {
        const Step& next = *track.steps[(index + 1) % track.steps.size()];
        const double apart = (stepCentre(next) - stepCentre(*track.steps[index])).getLength();
        EXPECT_LE(apart, pitch + 1e-9) << track.steps[index]->name;
        EXPECT_GE(apart, chord - 1e-9) << track.steps[index]->name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wheels, CrawlerTracksEvenLaying,
    testing::Values(EvenLayingCase{"TheDriveWheelAlone", {}},
                    EvenLayingCase{"TwoEqualWheels", {{Vector3(0, 0, 3), newRadius, true}}},
                    EvenLayingCase{"ASmallerBogie", {{Vector3(0, 0, 3), 0.45, true}}},
                    EvenLayingCase{"ABogieAHundredthAway", {{Vector3(0, 0, 0.01), newRadius, true}}},
                    EvenLayingCase{"ASmallerBogieRaisingTheTopRun",
                                   {{Vector3(0, 0.5, 2), 0.6, true}, {Vector3(0, 0, 4), newRadius, true}}}),
    CaseName());

struct GapCase {
    std::string name;
    double gap;
    double pitch;
};

void PrintTo(const GapCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksStepCount : public CrawlerTracksTrackTest, public testing::WithParamInterface<GapCase> {};

TEST_P(CrawlerTracksStepCount, IsTheLengthOverThePitchTruncated) {
    addWheel(Vector3(0, 0, 2.5));
    rig.trackGap = GetParam().gap;

    EXPECT_EQ(rig.calculateNrSteps(0), static_cast<int>(rig.calculateTrackLength(0) / GetParam().pitch));
}

INSTANTIATE_TEST_SUITE_P(Gaps, CrawlerTracksStepCount,
                         testing::Values(GapCase{"NoGap", 0, stepLength},
                                         GapCase{"Positive", 0.1, stepLength + 0.1},
                                         GapCase{"Negative", -0.1, stepLength - 0.1},
                                         GapCase{"ExactlyMinusTheStepCountsAsNone", -stepLength, stepLength},
                                         GapCase{"BelowMinusTheStepCountsAsNone", -1, stepLength}),
                         CaseName());

// A closed loop of 20 steps has 20 gaps.
TEST_F(CrawlerTracksTrackTest, TheGapThatFitsSharesTheRestOfTheLengthBetweenTheSteps) {
    addWheel(Vector3(0, 0, 2.5));
    rig.nrSteps = 20;
    const double expected = (rig.calculateTrackLength(0) - 20 * stepLength) / 20;

    EXPECT_NEAR(rig.calculateGap(0), expected, 1e-12);
}

// Over a loop's N gaps the gap only reaches minus the step length on a path of no length: a drive
// wheel of no radius under steps of no thickness.
TEST_F(CrawlerTracksTrackTest, AGapOfMinusTheStepLengthAnswersTheStepLength) {
    rig.driveWheel->radius = 0;
    rig.host->setTransform(rig.templateStepNode, 0, scaledBy(Vector3(1, 0, 1)));
    rig.nrSteps = 2;
    ASSERT_EQ(rig.calculateTrackLength(0), 0);

    EXPECT_EQ(rig.calculateGap(0), stepLength);
}

TEST_F(CrawlerTracksTrackTest, OneStepLeavesTheGapAsItWasAndTellsTheUser) {
    rig.trackGap = 0.25;
    rig.nrSteps = 1;
    double gap = 0;

    const std::vector<std::string> shown = messagesShownBy([&] { gap = rig.calculateGap(0); });

    EXPECT_EQ(gap, 0.25);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(CrawlerTracksTrackTest, TwoTrackedWheelsOnOneCentreAreRefusedByName) {
    addWheel(Vector3(0, 0, 0));
    rig.createScene(0);
    Track* track = nullptr;

    const std::vector<std::string> shown =
        messagesShownBy([&] { track = rig.createTrack(rig.trackDensity, rig.trackDamping, 0); });

    EXPECT_EQ(track, nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("_driveWheel"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("_bogie1"), std::string::npos) << shown[0];
}

TEST_F(CrawlerTracksTrackTest, FewerThanTwoStepsLayNoTrack) {
    rig.createScene(0);
    rig.nrSteps = 1;
    Track* track = nullptr;

    const std::vector<std::string> shown =
        messagesShownBy([&] { track = rig.createTrack(rig.trackDensity, rig.trackDamping, 0); });

    EXPECT_EQ(track, nullptr);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(CrawlerTracksTrackTest, WithoutAWorldLayingStopsAtTheFirstStepWithItsMessage) {
    rig.nrSteps = 14;
    Track* track = nullptr;

    const std::vector<std::string> shown =
        messagesShownBy([&] { track = rig.createTrack(rig.trackDensity, rig.trackDamping, 0); });

    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->steps.empty());
    EXPECT_EQ(shown, std::vector<std::string>{"CrawlerTracks_01: Could not create StepActor..."});
    track->destroyMe();
}

btVector3 halfExtents(const Step& step) {
    return static_cast<const btBoxShape*>(step.body->getCollisionShape())->getHalfExtentsWithMargin();
}

TEST_F(CrawlerTracksTrackTest, ScalingTheTemplateStepWidensLaterStepsAndLeavesLaidOnesAlone) {
    Track& first = layTrack(14);
    const btVector3 laid = halfExtents(*first.steps[0]);

    rig.host->setTransform(rig.templateStepNode, 0, scaledBy(Vector3(2, 1, 1)));
    Track* second = new Track(&rig, rig.trackDensity, 0, 14, 0);

    EXPECT_NEAR(halfExtents(*second->steps[0]).x(), 2 * laid.x(), 1e-12);
    EXPECT_NEAR(halfExtents(*second->steps[0]).z(), laid.z(), 1e-12);
    EXPECT_EQ(halfExtents(*first.steps[0]), laid);
    second->destroyMe();
}

TEST_F(CrawlerTracksTrackTest, ALaidStepsBodySitsAtItsNodesPoseInTheFramesSpace) {
    const Matrix frame = movedBy(Vector3(1, 2, 3)) * scaledBy(2);
    rig.host->setWorldTransform(rig.frameNode, 0, frame);
    Track& track = layTrack(14);

    for (const Step* step : track.steps) {
        const Matrix node = rig.host->getWorldTransform(step->node, 0);
        const btTransform expected = CBulletPhysics::convertMatrix(frame, node);
        const btTransform& body = step->body->getWorldTransform();
        EXPECT_LT((body.getOrigin() - expected.getOrigin()).length(), 1e-9) << step->name;
        EXPECT_LT((body.getBasis().getColumn(2) - expected.getBasis().getColumn(2)).length(), 1e-9);
        EXPECT_EQ(step->body->getFriction(), rig.trackFriction);
        EXPECT_EQ(step->body->getInvMass(), 1 / rig.trackDensity);
    }
    EXPECT_EQ(track.steps[0]->linVelocity(0), Vector3(0, 0, 0));
    const ScriptedNode& node = sceneNodeOf(track.steps[0]->node);
    EXPECT_EQ(node.getParent(), rig.frameNode);
    EXPECT_EQ(std::vector<float>(node.color, node.color + 3),
              (std::vector<float>{140.0f / 255, 147.0f / 255, 105.0f / 255}));
}

TEST_F(CrawlerTracksTrackTest, SavedAndRebuiltStepKeepsMassInertiaPoseAndVelocitiesBitForBit) {
    Track& track = layTrack(14);
    Step& step = *track.steps[3];
    step.body->setLinearVelocity(btVector3(0.25, -1.5, 3));
    step.body->setAngularVelocity(btVector3(-2, 0.125, 7));
    const double inverseMass = step.body->getInvMass();
    const btVector3 inverseInertia = step.body->getInvInertiaDiagLocal();
    const btTransform pose = step.body->getWorldTransform();

    step.saveActorToDesc();
    step.createActorFromDesc(step.stepDescInfo, step.stepBodyDescInfo, track.dim);

    EXPECT_EQ(step.body->getInvMass(), inverseMass);
    EXPECT_EQ(step.body->getInvInertiaDiagLocal(), inverseInertia);
    EXPECT_EQ(step.body->getWorldTransform().getOrigin(), pose.getOrigin());
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(step.body->getWorldTransform().getBasis()[row], pose.getBasis()[row]);
    }
    EXPECT_EQ(step.body->getLinearVelocity(), btVector3(0.25, -1.5, 3));
    EXPECT_EQ(step.body->getAngularVelocity(), btVector3(-2, 0.125, 7));
    EXPECT_EQ(rig.physics.m_world->getNumCollisionObjects(), 14);
}

TEST_F(CrawlerTracksTrackTest, AKinematicStepSavesMassZeroAndRebuildsWithMassZero) {
    Track& track = layTrack(14);
    Step& step = *track.steps[0];
    step.body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);

    step.saveActorToDesc();
    step.createActorFromDesc(step.stepDescInfo, step.stepBodyDescInfo, track.dim);

    EXPECT_EQ(step.stepDescInfo.mass, 0);
    EXPECT_EQ(step.stepDescInfo.localInertia, btVector3(0, 0, 0));
    EXPECT_EQ(step.body->getInvMass(), 0);
}

// The steps are spread over the path whatever gap the track keeps, even one of minus the step
// length or below: every step asked for is laid, finite, at the same place. Two wheels a hundredth
// apart keep the straights short.
TEST_F(CrawlerTracksTrackTest, AGapOfMinusTheStepLengthIsLaidAsOneBelowIt) {
    addWheel(Vector3(0, 0, 0.01));
    rig.createScene(0);
    const auto laid = [this](double gap) {
        Track* track = new Track(&rig, rig.trackDensity, gap, 14, 0);
        std::vector<Vector3> places;
        for (const Step* step : track->steps) {
            places.push_back(stepCentre(*step));
        }
        track->destroyMe();
        return places;
    };
    const std::vector<Vector3> exactly = laid(-stepLength);
    const std::vector<Vector3> below = laid(-stepLength - 1e-9);
    const std::vector<Vector3> farBelow = laid(-stepLength - 0.1);

    ASSERT_EQ(exactly.size(), 14u);
    ASSERT_EQ(below.size(), 14u);
    ASSERT_EQ(farBelow.size(), 14u);
    for (std::size_t index = 0; index < exactly.size(); ++index) {
        ASSERT_TRUE(std::isfinite(exactly[index].x) && std::isfinite(exactly[index].y) &&
                    std::isfinite(exactly[index].z))
            << index;
        EXPECT_EQ(exactly[index], below[index]) << index;
        EXPECT_EQ(exactly[index], farBelow[index]) << index;
    }
}

// A step body as createStep makes it: mass, restitution and the box in the Frame's units.
struct StepBodyCase {
    std::string name;
    double mass;
    double frameScale;
    double inverseMass;
};

void PrintTo(const StepBodyCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksStepBodies : public CrawlerTracksTrackTest,
                                public testing::WithParamInterface<StepBodyCase> {};

TEST_P(CrawlerTracksStepBodies, HoldTheLeastMassAndTheFramesUnits) {
    const StepBodyCase& c = GetParam();
    rig.host->setWorldTransform(rig.frameNode, 0, scaledBy(c.frameScale));
    rig.createScene(0);
    const Vector3 size(1.0125, 0.045, 0.378);

    btRigidBody* body = rig.createStep(Matrix(), size, c.mass);

    ASSERT_NE(body, nullptr);
    EXPECT_DOUBLE_EQ(body->getInvMass(), c.inverseMass);
    EXPECT_EQ(body->getRestitution(), btScalar(0.01));
    EXPECT_EQ(body->getFriction(), rig.trackFriction);
    const btVector3 half =
        static_cast<const btBoxShape*>(body->getCollisionShape())->getHalfExtentsWithMargin();
    EXPECT_NEAR(half.x(), size.x / c.frameScale / 2, 1e-12);
    EXPECT_NEAR(half.y(), size.y / c.frameScale / 2, 1e-12);
    EXPECT_NEAR(half.z(), size.z / c.frameScale / 2, 1e-12);
    rig.physics.m_world->removeRigidBody(body);
    delete body->getMotionState();
    delete body->getCollisionShape();
    delete body;
}

INSTANTIATE_TEST_SUITE_P(Track, CrawlerTracksStepBodies,
                         testing::Values(StepBodyCase{"NoMassIsTheLeast", 0, 1, 1000},
                                         StepBodyCase{"ANegativeMassIsTheLeast", -1, 1, 1000},
                                         StepBodyCase{"AMassIsKept", 2.5, 1, 0.4},
                                         StepBodyCase{"AFrameScaledTwiceHalvesTheBox", 2.5, 2, 0.4}),
                         CaseName());

// A step node's children go with it, each through the host before the step, as its own deletion;
// the step keeps its body for an undo to bring the nodes back.
TEST_F(CrawlerTracksTrackTest, RemovingTheStepNodesTakesTheirChildrenWithThem) {
    Track& track = layTrack(14);
    CNode* child =
        rig.host->createHelper("stepChild", track.steps[3]->node, CrawlerTracks::CMesh_StepMesh(), nullptr);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(track.steps[3]->node->getChildren(), 1);

    adaptor().calls.clear();
    track.removeCNodes();

    const std::string prefix = "deleteMe " + rig.host->getOwnerName() + "_";
    const auto deletion = [](const std::string& call) {
        return std::find(adaptor().calls.begin(), adaptor().calls.end(), call) - adaptor().calls.begin();
    };
    EXPECT_LT(deletion(prefix + "stepChild"), deletion(prefix + "step3"));
    EXPECT_LT(deletion(prefix + "step3"), static_cast<std::ptrdiff_t>(adaptor().calls.size()));
    EXPECT_EQ(rig.host->getNode("stepChild"), nullptr);
    EXPECT_EQ(rig.host->getNode("step3"), nullptr);
    EXPECT_EQ(sceneNode(rig.host->getOwnerName() + "_stepChild"), nullptr);
    EXPECT_EQ(track.steps[3]->node, nullptr);
    EXPECT_NE(track.steps[3]->body, nullptr);
}

} // namespace
} // namespace kiv::mrl::addon::test
