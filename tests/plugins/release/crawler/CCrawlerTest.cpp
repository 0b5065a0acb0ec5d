#include "crawler/CCrawler.h"

#include "CaseName.h"
#include "CrawlerState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon {
namespace {

using namespace test;
using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;

constexpr double frame = 0.04;
constexpr double pi = 3.14159265358979323846;
constexpr double length = 3.522;

// The heading's turn about y, in (−π, π].
double yawOf(const Quat& heading) {
    return 2 * std::atan2(heading.y, heading.w);
}

double wrapped(double angle) {
    return std::remainder(angle, 2 * pi);
}

void runFrames(CCrawler& crawler, int frames, double dt = frame) {
    for (int index = 0; index < frames; ++index) {
        crawler.fnMoveOneStep(dt);
        crawler.fnMoveTheWheels(dt);
    }
}

// --- Inner steps ---------------------------------------------------------------------------------

struct InnerStepCase {
    std::string name;
    double dt;
    int steps;
    double stepLength;
};

void PrintTo(const InnerStepCase& c, std::ostream* out) {
    *out << "dt " << c.dt;
}

class InnerSteps : public ::testing::TestWithParam<InnerStepCase> {};

// At full traction each sub-step moves the frame by exactly the wanted increment, speed × L × h: the
// last increment tells the sub-step's length and the distance how many ran. The gravel offset shows
// that the per-frame parts ran either way.
TEST_P(InnerSteps, AFrameRunsItsCountOfEqualSubStepsAfterThePerFrameParts) {
    const InnerStepCase& c = GetParam();
    CCrawler crawler;
    CCrawler::CInput& gas = crawler.pcInput[CCrawler::GAS_PEDAL];
    gas.dResponseFactor = 1;
    gas.dValue = 1 / gas.dMaximum;
    crawler.fnMoveOneStep(c.dt);
    ASSERT_DOUBLE_EQ(gas.dFilteredValue, 1.0);
    EXPECT_EQ(crawler.pcInput[CCrawler::GRAVEL_SHAKE].dValue, 0.4);
    EXPECT_NEAR(crawler.qTransCrawlerAbsIncr.translation.getLength(), length * c.stepLength, 1e-15);
    EXPECT_NEAR(crawler.qTransCrawlerAbs.translation.getLength(), length * c.stepLength * c.steps, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Frames, InnerSteps,
                         ::testing::Values(InnerStepCase{"Frame25", 0.04, 400, 0.0001},
                                           InnerStepCase{"ShorterThanASubStep", 0.00004, 1, 0.00004},
                                           InnerStepCase{"NegativeFrame", -0.04, 0, 0}),
                         CaseName());

// --- A frame's sub-steps ---------------------------------------------------------------------------

// A frame by its parts: the per-frame parts in their order, then each sub-step on its own, which works
// everything out afresh from the model's state instead of taking what the sub-step before left.
void runFrameBySubSteps(CCrawler& crawler, double dt, int subSteps) {
    crawler.fnCrawlerInAir(dt);
    crawler.fnApplySkidBreak(dt);
    crawler.fnApplySkidding(dt);
    crawler.fnFilterInputValues(dt);
    crawler.fnApplyBooster(dt);
    crawler.fnApplyABSBreak(dt);
    crawler.fnAddGravelVibrations(dt, 0, 0, 1);
    crawler.qTransCrawlerAbsIncrPrev = crawler.qTransCrawlerAbsIncr;
    for (int step = 0; step < subSteps; ++step) {
        crawler.fnMoveCrawlerOneStep(dt, dt / subSteps);
    }
    crawler.fnMoveTheWheels(dt);
}

// The first number of two states that differs to the bit, or -1.
int firstDifference(const std::vector<double>& a, const std::vector<double>& b) {
    for (std::size_t index = 0; index < a.size(); ++index) {
        if (!sameBits(a[index], b[index])) {
            return static_cast<int>(index);
        }
    }
    return a.size() == b.size() ? -1 : static_cast<int>(a.size());
}

struct FrameInputsCase {
    std::string name;
    // What the tool object and the ground write into the model before the frame of that index.
    std::function<void(CCrawler&, int)> beforeFrame;
};

void PrintTo(const FrameInputsCase& c, std::ostream* out) {
    *out << c.name;
}

// Driving with some gas, the side rays compressed anew each frame as the ground contact does.
void driveOverBumps(CCrawler& crawler, int frameIndex) {
    crawler.pcInput[CCrawler::GAS_PEDAL].dValue = 0.6;
    for (int ray = 0; ray < 2 * crawler.usedSideRays(); ++ray) {
        crawler.pcSideRay[ray].vLocalPos = Vector3(ray % 2 == 0 ? -0.7 : 0.7, 0, -1.5 + 0.15 * ray);
        crawler.pcSideRay[ray].fSuspZeroDiff = -0.02 + 0.003 * ((ray * 7 + frameIndex * 3) % 11);
    }
    for (int wheel = 0; wheel < CCrawler::WHEEL_COUNT; ++wheel) {
        crawler.pcWheel[wheel].fWheelGroundNormalDiff = 0.26 + 0.01 * ((wheel + frameIndex) % 3);
    }
}

// Headings whose product by a yaw turn of no angle changes the sign of a zero.
const Quat zeroedHeadings[] = {Quat(-0.0, 0.6, -0.0, 0.8), Quat(0.6, -0.0, 0.0, -0.8),
                               Quat(0.0, -0.6, -0.0, 0.8)};

class FrameOfSubSteps : public ::testing::TestWithParam<FrameInputsCase> {};

// What the sub-steps of a frame hand on to each other (the turns, the yaw turn, the side rays' held
// forces, the numbers the settings give) follows every change the frame brings, so a frame ends to
// the bit where as many sub-steps each on its own end.
TEST_P(FrameOfSubSteps, EndsWhereAsManySubStepsEachOnItsOwnEnd) {
    CCrawler frameAtOnce;
    CCrawler bySubSteps;
    constexpr int subSteps = 400;
    for (int frameIndex = 0; frameIndex < 6; ++frameIndex) {
        for (CCrawler* crawler : {&frameAtOnce, &bySubSteps}) {
            driveOverBumps(*crawler, frameIndex);
            GetParam().beforeFrame(*crawler, frameIndex);
        }
        frameAtOnce.fnMoveOneStep(frame);
        frameAtOnce.fnMoveTheWheels(frame);
        runFrameBySubSteps(bySubSteps, frame, subSteps);
        const int difference = firstDifference(crawlerStateOf(frameAtOnce), crawlerStateOf(bySubSteps));
        ASSERT_EQ(difference, -1) << "frame " << frameIndex;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameOfSubSteps,
    ::testing::Values(
        FrameInputsCase{"Steering",
                        [](CCrawler& crawler, int frameIndex) {
                            crawler.pcInput[CCrawler::STEERING_WHEEL].dValue = frameIndex % 3 - 1.0;
                        }},
        FrameInputsCase{"SkiddingWhileSteering",
                        [](CCrawler& crawler, int frameIndex) {
                            crawler.pcInput[CCrawler::STEERING_WHEEL].dValue = 1;
                            crawler.pcInput[CCrawler::SKIDDING].dValue = frameIndex < 4 ? 1 : 0;
                        }},
        FrameInputsCase{"BoosterStiffensTheSprings",
                        [](CCrawler& crawler, int frameIndex) {
                            crawler.pcInput[CCrawler::GAS_PEDAL].dFilteredValue = 2.0 + frameIndex;
                            crawler.pcInput[CCrawler::BOOSTER].dValue = 1;
                        }},
        FrameInputsCase{"SideRaysPerSide",
                        [](CCrawler& crawler, int frameIndex) {
                            const int counts[] = {10, 4, 0, 7, 1000, 3};
                            crawler.iSideRays = counts[frameIndex];
                            driveOverBumps(crawler, frameIndex);
                        }},
        FrameInputsCase{"ExternalForce",
                        [](CCrawler& crawler, int frameIndex) {
                            crawler.pcInput[CCrawler::EXTERNAL_FORCE].dValue = frameIndex % 2;
                            crawler.vExternalForceDir = Vector3(0.3 * frameIndex, -1, 0.5);
                            crawler.vExternalForcePos = Vector3(0.1, 1, -0.2 * frameIndex);
                        }},
        FrameInputsCase{"GravityAndGroundTurnTheFrame",
                        [](CCrawler& crawler, int frameIndex) {
                            crawler.vGravityDir = Vector3(0.1 * frameIndex, -1, 0.05).normalized();
                            crawler.qTransCrawlerAbs.rotation =
                                turnX(0.02 * frameIndex) * turnY(0.3 * frameIndex);
                            crawler.qTransCrawlerAbs.translation.y += 0.01 * frameIndex;
                        }},
        FrameInputsCase{"SteeringLetGoOfOnATurnedHeading",
                        [](CCrawler& crawler, int frameIndex) {
                            crawler.qTransCrawlerAbs.rotation = turnX(0.03) * turnY(0.7 + 0.1 * frameIndex);
                            crawler.pcInput[CCrawler::STEERING_WHEEL].dValue = frameIndex == 0 ? 0.3 : 0;
                        }},
        FrameInputsCase{"SkiddingOnATurnedHeading",
                        [](CCrawler& crawler, int frameIndex) {
                            if (frameIndex == 0) {
                                crawler.qTransCrawlerAbs.rotation = turnX(0.02) * turnY(0.5);
                            }
                            crawler.pcInput[CCrawler::SKIDDING].dValue = frameIndex < 2 ? 1 : 0;
                        }},
        FrameInputsCase{"HeadingWithZerosOfEitherSign",
                        [](CCrawler& crawler, int frameIndex) {
                            crawler.qTransCrawlerAbs.rotation = zeroedHeadings[frameIndex % 3];
                        }},
        FrameInputsCase{"Settings",
                        [](CCrawler& crawler, int frameIndex) {
                            crawler.dCrawlerLength = 3.5 + 0.5 * frameIndex;
                            crawler.dMassMultiplier = 1 + frameIndex;
                            crawler.fGravity = 2 - 0.5 * frameIndex;
                            crawler.dBodyCentreHeight = 0.18 + 0.02 * frameIndex;
                            crawler.cWheelSetup[0].dRadius = 0.28 + 0.01 * frameIndex;
                            crawler.fRelMaxBumperLen = 0.5 - 0.05 * frameIndex;
                        }}),
    CaseName());

struct BodyTiltCase {
    std::string name;
    double roll;
    double pitch;
};

void PrintTo(const BodyTiltCase& c, std::ostream* out) {
    *out << c.name;
}

class BodyTilt : public ::testing::TestWithParam<BodyTiltCase> {};

// The tilt is to the bit the product of the roll's and the pitch's turns, for zeros of either sign
// and for angles so small that their products of sines vanish.
TEST_P(BodyTilt, IsTheRollTurnTimesThePitchTurnToTheBit) {
    const BodyTiltCase& c = GetParam();
    const Quat tilt = CCrawler::tiltOf(c.roll, c.pitch);
    const Quat product = turnZ(c.roll) * turnX(c.pitch);
    EXPECT_TRUE(sameBits(tilt.x, product.x) && sameBits(tilt.y, product.y) && sameBits(tilt.z, product.z) &&
                sameBits(tilt.w, product.w))
        << tilt.x << " " << tilt.y << " " << tilt.z << " " << tilt.w << " / " << product.x << " " << product.y
        << " " << product.z << " " << product.w;
}

INSTANTIATE_TEST_SUITE_P(Angles, BodyTilt,
                         ::testing::Values(BodyTiltCase{"RolledAndPitched", 0.13, -0.04},
                                           BodyTiltCase{"AtBothLimits", -0.15, 0.05},
                                           BodyTiltCase{"BeyondAHalfTurn", 4.0, -3.5},
                                           BodyTiltCase{"Level", 0.0, 0.0},
                                           BodyTiltCase{"NegativeZeros", -0.0, -0.0},
                                           BodyTiltCase{"OnlyPitched", 0.0, 0.03},
                                           BodyTiltCase{"OnlyRolledNegativeZeroPitch", -0.1, -0.0},
                                           BodyTiltCase{"ProductOfSinesUnderflows", 1e-200, -1e-200},
                                           BodyTiltCase{"SubnormalRoll", 4e-320, 0.02}),
                         CaseName());

// --- Moving and turning --------------------------------------------------------------------------

TEST(CrawlerMotion, WithoutGasCreepsForwardAtTheFloorSpeed) {
    CCrawler crawler;
    runFrames(crawler, 25);
    const Vector3 moved = crawler.qTransCrawlerAbs.translation;
    EXPECT_NEAR(moved.z, -1e-8 * length, 1e-20);
    EXPECT_EQ(moved.x, 0);
    EXPECT_EQ(crawler.pcInput[CCrawler::GAS_PEDAL].dFilteredValue, 1e-8);
}

class FrameAcceleration : public ::testing::TestWithParam<double> {};

// Setting off at one length per second at full grip, the frame's increment jumps from 0 to L h in
// one sub-step: its acceleration is that change over h², forward, in the world and the heading alike.
TEST_P(FrameAcceleration, IsTheIncrementsChangeOverTheSquaredSubStep) {
    const double h = GetParam();
    CCrawler crawler;
    crawler.pcInput[CCrawler::GAS_PEDAL].dFilteredValue = 1;
    crawler.fnMoveCrawlerOneStep(frame, h);
    EXPECT_NEAR(crawler.vAbsAcceleration.z, -length / h, 1e-9 * length / h);
    EXPECT_NEAR(crawler.vLocalAcceleration.z, -length / h, 1e-9 * length / h);
    EXPECT_EQ(crawler.vLocalAcceleration.x, 0);
}

INSTANTIATE_TEST_SUITE_P(SubSteps, FrameAcceleration, ::testing::Values(0.0001, 0.0002));

// Full steering and no gas: once the steering has settled the heading turns at the steering maximum
// in radians per second, forward turning toward +x, while the frame stays where it is.
TEST(CrawlerMotion, FullSteeringWithoutGasTurnsOnTheSpot) {
    CCrawler crawler;
    crawler.pcInput[CCrawler::STEERING_WHEEL].dValue = 1;
    for (int index = 0; index < 75; ++index) {
        crawler.pcInput[CCrawler::STEERING_WHEEL].dValue = 1;
        runFrames(crawler, 1);
    }
    const Vector3 forward = crawler.qTransCrawlerAbs.rotation * Vector3(0, 0, -1);
    EXPECT_GT(forward.x, 0);
    const double yawBefore = yawOf(crawler.qTransCrawlerAbs.rotation);
    const Vector3 positionBefore = crawler.qTransCrawlerAbs.translation;
    for (int index = 0; index < 25; ++index) {
        crawler.pcInput[CCrawler::STEERING_WHEEL].dValue = 1;
        runFrames(crawler, 1);
    }
    const double turned = wrapped(yawOf(crawler.qTransCrawlerAbs.rotation) - yawBefore);
    EXPECT_NEAR(turned, -0.8, 1e-6);
    EXPECT_LT((crawler.qTransCrawlerAbs.translation - positionBefore).getLength(), 1e-6 * length);
}

// --- Springs -------------------------------------------------------------------------------------

struct ShareCase {
    std::string name;
    int sideRays;
    double divisor;
};

void PrintTo(const ShareCase& c, std::ostream* out) {
    *out << c.sideRays << " side rays";
}

class SpringShare : public ::testing::TestWithParam<ShareCase> {};

// A wheel compressed by 0.01 without motion pushes with k × 0.01, shared with the side rays of one
// side; a count above 1000 counts as 1000.
TEST_P(SpringShare, AWheelsForceIsSharedWithTheSideRaysOfOneSide) {
    CCrawler crawler;
    crawler.iSideRays = GetParam().sideRays;
    crawler.pcWheel[0].fSuspZeroDiff = -0.01;
    crawler.pcWheel[0].fSuspZeroDiff_prev = -0.01;
    crawler.fnMoveCrawlerOneStep(frame, 0.0001);
    EXPECT_DOUBLE_EQ(crawler.pcWheel[0].dSuspForce, 30 / GetParam().divisor);
}

INSTANTIATE_TEST_SUITE_P(SideRays, SpringShare,
                         ::testing::Values(ShareCase{"None", 0, 1}, ShareCase{"Ten", 10, 11},
                                           ShareCase{"MoreThanTheRecordsHold", 5000, 1001}),
                         CaseName());

struct SideRayChangeCase {
    std::string name;
    std::function<void(CCrawler&)> change;
    double h;
};

void PrintTo(const SideRayChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// The first side rays still moving: each compressed a little more than before the sub-step.
void compressTheSideRays(CCrawler& crawler) {
    for (int ray = 0; ray < 20; ++ray) {
        crawler.pcSideRay[ray].fSuspZeroDiff = -0.01 - 0.001 * ray;
        crawler.pcSideRay[ray].fSuspZeroDiff_prev = -0.02;
    }
}

class SideRayForce : public ::testing::TestWithParam<SideRayChangeCase> {};

// A side ray's force k x + c (x - x') / h, shared among the rays of a side and its wheel, follows
// whatever changed since the sub-step before, though the sub-steps of a frame keep it where nothing
// did; a zero compression pushes with the sign its own sign gives.
TEST_P(SideRayForce, FollowsWhatChangedSinceTheSubStepBefore) {
    const SideRayChangeCase& c = GetParam();
    CCrawler crawler;
    for (int subStep = 0; subStep < 2; ++subStep) {
        compressTheSideRays(crawler);
        crawler.fnMoveCrawlerOneStep(frame, 0.0001);
    }
    compressTheSideRays(crawler);
    c.change(crawler);
    const int rays = 2 * crawler.usedSideRays();
    const double share = crawler.usedSideRays() + 1;
    std::vector<double> expected;
    for (int ray = 0; ray < rays; ++ray) {
        const CCrawler::CSideRay& sideRay = crawler.pcSideRay[ray];
        const double x = sideRay.fSuspZeroDiff;
        expected.push_back(
            (-crawler.dStiffness * x - crawler.dDamping * (x - sideRay.fSuspZeroDiff_prev) / c.h) / share);
    }
    crawler.fnMoveCrawlerOneStep(frame, c.h);
    for (int ray = 0; ray < rays; ++ray) {
        const double force = crawler.pcSideRay[ray].dSuspForce;
        EXPECT_EQ(force, expected[ray]) << ray;
        EXPECT_EQ(std::signbit(force), std::signbit(expected[ray])) << ray;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SideRayForce,
    ::testing::Values(
        SideRayChangeCase{"Nothing", [](CCrawler&) {}, 0.0001},
        SideRayChangeCase{"Stiffness", [](CCrawler& crawler) { crawler.dStiffness = 4500; }, 0.0001},
        SideRayChangeCase{"Damping", [](CCrawler& crawler) { crawler.dDamping = 1500; }, 0.0001},
        SideRayChangeCase{"Compression",
                          [](CCrawler& crawler) { crawler.pcSideRay[7].fSuspZeroDiff = -0.05; }, 0.0001},
        SideRayChangeCase{"PreviousCompression",
                          [](CCrawler& crawler) { crawler.pcSideRay[7].fSuspZeroDiff_prev = 0.01; }, 0.0001},
        SideRayChangeCase{"SideRaysPerSide", [](CCrawler& crawler) { crawler.iSideRays = 4; }, 0.0001},
        SideRayChangeCase{"SubStepLength", [](CCrawler&) {}, 0.0002},
        SideRayChangeCase{"SignOfAZeroCompression",
                          [](CCrawler& crawler) {
                              CCrawler::CSideRay& ray = crawler.pcSideRay[7];
                              ray.fSuspZeroDiff = -0.0;
                              ray.fSuspZeroDiff_prev = 0.0;
                              crawler.fnMoveCrawlerOneStep(frame, 0.0001);
                              ray.fSuspZeroDiff = 0.0;
                              ray.fSuspZeroDiff_prev = 0.0;
                          },
                          0.0001}),
    CaseName());

struct LeverCase {
    std::string name;
    Vector3 origin;
};

void PrintTo(const LeverCase& c, std::ostream* out) {
    *out << c.name;
}

class SideRayLevers : public ::testing::TestWithParam<LeverCase> {};

// A side ray of the second side compressed by 0.01 lifts the body by its force over the mass,
// pitches it against its lever along the vehicle and rolls it with its lever across, each over the
// body's inertia; its force is k × 0.01 shared with the one ray of its side.
TEST_P(SideRayLevers, LiftPitchAndRollTheBodyByTheRaysLevers) {
    const Vector3 origin = GetParam().origin;
    const auto accelerationsWith = [&origin](double compression) {
        CCrawler crawler;
        crawler.iSideRays = 1;
        CCrawler::CSideRay& ray = crawler.pcSideRay[1];
        ray.vLocalPos = origin;
        ray.fSuspZeroDiff = compression;
        ray.fSuspZeroDiff_prev = compression;
        crawler.fnMoveCrawlerOneStep(frame, 0.0001);
        return crawler.vAcceleration;
    };
    const Vector3 pushed = accelerationsWith(-0.01) - accelerationsWith(0);
    const double force = 3000 * 0.01 / 2;
    const double inertia = 25 * length * length / 6;
    EXPECT_NEAR(pushed.y, force / 25, 1e-9);
    EXPECT_NEAR(pushed.x, -origin.z * force / inertia, 1e-9);
    EXPECT_NEAR(pushed.z, origin.x * force / inertia, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Origins, SideRayLevers,
                         ::testing::Values(LeverCase{"FrontLeft", Vector3(-0.7, 0, -1.5)},
                                           LeverCase{"BackRight", Vector3(0.6, 0, 1.2)}),
                         CaseName());

struct ContactCase {
    std::string name;
    double compression;
    bool noGroundContact;
};

void PrintTo(const ContactCase& c, std::ostream* out) {
    *out << c.name;
}

// Two sub-steps of a crawler moving steadily with its wheels relaxed on the ground, wheel 0 held at
// the case's compression.
CCrawler::CCrawlerBody bodyAfterWheelZero(const ContactCase& c) {
    CCrawler crawler;
    crawler.iSideRays = 0;
    for (CCrawler::CWheel& wheel : crawler.pcWheel) {
        wheel.fWheelGroundNormalDiff = 0.28;
    }
    crawler.pcInput[CCrawler::GAS_PEDAL].dFilteredValue = 1;
    crawler.qTransCrawlerAbsIncr.translation = Vector3(0, 0, -length * 0.0001);
    crawler.pcWheel[0].fSuspZeroDiff = c.compression;
    crawler.pcWheel[0].fSuspZeroDiff_prev = c.compression;
    crawler.pcWheel[0].bNoGroundContact = c.noGroundContact;
    for (int step = 0; step < 2; ++step) {
        crawler.fnMoveCrawlerOneStep(frame, 0.0001);
        crawler.pcWheel[0].fSuspZeroDiff = c.compression;
        crawler.pcWheel[0].fSuspZeroDiff_prev = c.compression;
    }
    return crawler.cCrawlerBody;
}

std::vector<double> numbersOf(const CCrawler::CCrawlerBody& body) {
    return {body.fRelYPos, body.fRelYVel, body.fRelXAng, body.fRelZAng, body.fRelXAngVel, body.fRelZAngVel};
}

class GroundContact : public ::testing::TestWithParam<ContactCase> {};

// A compressed wheel off the ground moves the body exactly as a relaxed one; on the ground it lifts,
// pitches and rolls it.
TEST_P(GroundContact, AWheelOffTheGroundAddsNoForceOrTorque) {
    const ContactCase relaxed{"Relaxed", 0, false};
    const bool moves = GetParam().compression != 0 && !GetParam().noGroundContact;
    const std::vector<double> body = numbersOf(bodyAfterWheelZero(GetParam()));
    const std::vector<double> reference = numbersOf(bodyAfterWheelZero(relaxed));
    if (moves) {
        for (std::size_t rate : {1, 4, 5}) {
            EXPECT_NE(body[rate], reference[rate]) << rate;
        }
    } else {
        EXPECT_EQ(body, reference);
    }
}

INSTANTIATE_TEST_SUITE_P(Wheels, GroundContact,
                         ::testing::Values(ContactCase{"CompressedOnTheGround", -0.02, false},
                                           ContactCase{"CompressedOffTheGround", -0.02, true},
                                           ContactCase{"StretchedOffTheGround", 0.05, true}),
                         CaseName());

// --- Limits --------------------------------------------------------------------------------------

struct TiltCase {
    std::string name;
    std::function<double&(CCrawler&)> angle;
    std::function<double&(CCrawler&)> rate;
    std::function<double(const CCrawler&)> limit;
    double startRate;
};

void PrintTo(const TiltCase& c, std::ostream* out) {
    *out << c.name;
}

class TiltLimit : public ::testing::TestWithParam<TiltCase> {};

// Thrown hard, the angle stops exactly at its limit with zero rate and never passes it.
TEST_P(TiltLimit, StopsExactlyAtTheLimitWithZeroRate) {
    const TiltCase& c = GetParam();
    CCrawler crawler;
    c.rate(crawler) = c.startRate;
    const double limit = c.limit(crawler);
    bool reached = false;
    for (int step = 0; step < 400 && !reached; ++step) {
        crawler.fnMoveCrawlerOneStep(frame, 0.0001);
        ASSERT_LE(std::fabs(c.angle(crawler)), limit) << step;
        reached = std::fabs(c.angle(crawler)) == limit;
    }
    ASSERT_TRUE(reached);
    EXPECT_EQ(c.angle(crawler), std::copysign(limit, c.startRate));
    EXPECT_EQ(c.rate(crawler), 0);
}

double& pitch(CCrawler& crawler) {
    return crawler.cCrawlerBody.fRelXAng;
}
double& pitchRate(CCrawler& crawler) {
    return crawler.cCrawlerBody.fRelXAngVel;
}
double& roll(CCrawler& crawler) {
    return crawler.cCrawlerBody.fRelZAng;
}
double& rollRate(CCrawler& crawler) {
    return crawler.cCrawlerBody.fRelZAngVel;
}
double pitchLimit(const CCrawler& crawler) {
    return crawler.dMaximumForwardTiltAngle;
}
double rollLimit(const CCrawler& crawler) {
    return crawler.dMaximumSideTiltAngle;
}

INSTANTIATE_TEST_SUITE_P(Angles, TiltLimit,
                         ::testing::Values(TiltCase{"PitchUp", pitch, pitchRate, pitchLimit, 20},
                                           TiltCase{"PitchDown", pitch, pitchRate, pitchLimit, -20},
                                           TiltCase{"RollRight", roll, rollRate, rollLimit, 40},
                                           TiltCase{"RollLeft", roll, rollRate, rollLimit, -40}),
                         CaseName());

struct SpinCase {
    std::string name;
    double travel;
};

void PrintTo(const SpinCase& c, std::ostream* out) {
    *out << "travel " << c.travel;
}

class WheelSpin : public ::testing::TestWithParam<SpinCase> {};

TEST_P(WheelSpin, TheSpinAngleStaysWithinATurnAndKeepsItsSign) {
    CCrawler crawler;
    const double travel = GetParam().travel;
    double unwrapped = 0;
    for (int frameIndex = 0; frameIndex < 200; ++frameIndex) {
        for (CCrawler::CWheel& wheel : crawler.pcWheel) {
            wheel.dTravel = travel;
        }
        crawler.fnMoveTheWheels(frame);
        unwrapped += travel / 0.28;
        for (const CCrawler::CWheel& wheel : crawler.pcWheel) {
            EXPECT_DOUBLE_EQ(wheel.dPitchIncr, travel / 0.28);
            EXPECT_LT(std::fabs(wheel.pfTotalPitch), 2 * pi) << frameIndex;
            EXPECT_GE(wheel.pfTotalPitch * travel, 0) << frameIndex;
            EXPECT_NEAR(wrapped(wheel.pfTotalPitch - unwrapped), 0, 1e-9) << frameIndex;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, WheelSpin,
                         ::testing::Values(SpinCase{"Forward", 0.37}, SpinCase{"Backward", -0.37},
                                           SpinCase{"FasterThanATurnPerFrame", -2.5}),
                         CaseName());

// --- Repeatable takes ----------------------------------------------------------------------------

// A driven take with gravel: gas, a turn and the gravel input held for 100 frames.
std::vector<double> gravelTake(CCrawler& crawler, std::uint32_t seed) {
    crawler.cRandom.restart(seed, 25);
    for (int frameIndex = 0; frameIndex < 100; ++frameIndex) {
        crawler.pcInput[CCrawler::GAS_PEDAL].dValue = 0.6;
        crawler.pcInput[CCrawler::STEERING_WHEEL].dValue = 0.3;
        crawler.pcInput[CCrawler::GRAVEL_SHAKE].dValue = 1;
        runFrames(crawler, 1);
    }
    return crawlerStateOf(crawler);
}

TEST(CrawlerTake, GravelRepeatsBitForBitFromTheSameSeedAndStart) {
    CCrawler first;
    CCrawler second;
    const std::vector<double> recorded = gravelTake(first, 7);
    EXPECT_EQ(gravelTake(second, 7), recorded);
    first.fnResetMotionState();
    EXPECT_EQ(gravelTake(first, 7), recorded);
    CCrawler other;
    EXPECT_NE(gravelTake(other, 8), recorded);
}

// --- Settings that would divide by zero ----------------------------------------------------------

struct ZeroCase {
    std::string name;
    std::function<void(CCrawler&)> settings;
};

void PrintTo(const ZeroCase& c, std::ostream* out) {
    *out << c.name;
}

void zeroDivisors(CCrawler& crawler) {
    crawler.dCrawlerLength = 0;
    crawler.dMassMultiplier = 0;
    for (CCrawler::CWheelSetup& setup : crawler.cWheelSetup) {
        setup.dRadius = 0;
    }
    for (CCrawler::CInput& input : crawler.pcInput) {
        input.dMaximum = 0;
    }
}

void zeroEverything(CCrawler& crawler) {
    zeroDivisors(crawler);
    for (double* setting : {&crawler.dCrawlerWidth,
                            &crawler.dCrawlerHeight,
                            &crawler.dBodyCentreHeight,
                            &crawler.dStiffness,
                            &crawler.dDamping,
                            &crawler.fStiffnessBack,
                            &crawler.fDampingBack,
                            &crawler.dBoosterStiffnessMult,
                            &crawler.fRelMaxBumperLen,
                            &crawler.dMaximumForwardTiltAngle,
                            &crawler.dMaximumSideTiltAngle,
                            &crawler.fGravity,
                            &crawler.dVelRelMaxSteeringChangeVel,
                            &crawler.dSpeedDependentTurnRadiusReductionFactor,
                            &crawler.dSkiddingOffset,
                            &crawler.dSkiddingReleaseThresh,
                            &crawler.dSkiddingReleaseRespFact,
                            &crawler.dGravelShakeOffset,
                            &crawler.dGravelRoughness,
                            &crawler.dForceOffset}) {
        *setting = 0;
    }
    for (CCrawler::CWheelSetup& setup : crawler.cWheelSetup) {
        setup = {0, 0, 0};
    }
    for (CCrawler::CInput& input : crawler.pcInput) {
        input.dResponseFactor = 0;
    }
}

class ZeroSettings : public ::testing::TestWithParam<ZeroCase> {};

// Every input held, 5000 side rays set directly, 100 frames: no number becomes infinite or NaN,
// and the sanitizer sees no access past the records.
TEST_P(ZeroSettings, EveryNumberStaysFinite) {
    CCrawler crawler;
    GetParam().settings(crawler);
    crawler.iSideRays = 5000;
    for (int frameIndex = 0; frameIndex < 100; ++frameIndex) {
        for (CCrawler::CInput& input : crawler.pcInput) {
            input.dValue = 1;
        }
        for (CCrawler::CWheel& wheel : crawler.pcWheel) {
            wheel.dTravel = 0.1;
        }
        crawler.pcSideRay[1999].fSuspZeroDiff = -0.01;
        runFrames(crawler, 1);
        const std::vector<double> state = crawlerStateOf(crawler);
        for (std::size_t index = 0; index < state.size(); ++index) {
            ASSERT_TRUE(std::isfinite(state[index])) << "number " << index << " frame " << frameIndex;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, ZeroSettings,
                         ::testing::Values(ZeroCase{"ZeroDivisors", zeroDivisors},
                                           ZeroCase{"AllZero", zeroEverything}),
                         CaseName());

// --- Body and wheel placement ---------------------------------------------------------------------

struct PoseCase {
    std::string name;
    double yaw;
    double pitch;
    double roll;
    double heave;
};

void PrintTo(const PoseCase& c, std::ostream* out) {
    *out << c.name;
}

class Placement : public ::testing::TestWithParam<PoseCase> {};

// Right-handed turns of a vector about one axis.
Vector3 aboutX(double a, const Vector3& v) {
    return {v.x, std::cos(a) * v.y - std::sin(a) * v.z, std::sin(a) * v.y + std::cos(a) * v.z};
}
Vector3 aboutY(double a, const Vector3& v) {
    return {std::cos(a) * v.x + std::sin(a) * v.z, v.y, -std::sin(a) * v.x + std::cos(a) * v.z};
}
Vector3 aboutZ(double a, const Vector3& v) {
    return {std::cos(a) * v.x - std::sin(a) * v.y, std::sin(a) * v.x + std::cos(a) * v.y, v.z};
}

// A sub-step from rest keeps the pose, so the wheels stand where the pose puts them: the body turned
// by roll, then pitch, then the heading; each wheel's centre on the heading's frame, widened by the
// roll and raised by its gravel and its ground's height, its contact one radius (each its own) down
// the body's own up, and its spring's reading along that up.
TEST_P(Placement, TheWheelsFollowTheTiltedBody) {
    const PoseCase& c = GetParam();
    CCrawler crawler;
    crawler.cWheelSetup[1].dRadius = 0.31;
    crawler.cWheelSetup[2].dRadius = 0.31;
    crawler.cWheelSetup[3].dRadius = 0.25;
    crawler.qTransCrawlerAbs.rotation = Quat::fromAxisAngle(Vector3(0, 1, 0), c.yaw);
    crawler.cCrawlerBody.fRelXAng = c.pitch;
    crawler.cCrawlerBody.fRelZAng = c.roll;
    crawler.cCrawlerBody.fRelYPos = c.heave;
    for (int index = 0; index < CCrawler::WHEEL_COUNT; ++index) {
        crawler.pcWheel[index].dGravelValue = 0.004 * index - 0.005;
        crawler.pcWheel[index].fWheelGroundNormalDiff = 0.01 * (index % 2);
    }
    crawler.fnMoveCrawlerOneStep(frame, 0.0001);
    ASSERT_EQ(crawler.cCrawlerBody.fRelXAng, c.pitch);
    ASSERT_EQ(crawler.cCrawlerBody.fRelZAng, c.roll);
    ASSERT_EQ(crawler.cCrawlerBody.fRelYPos, c.heave);

    const double yaw = yawOf(crawler.qTransCrawlerAbs.rotation);
    const Vector3 origin = crawler.qTransCrawlerAbs.translation;
    const auto body = [&](const Vector3& v) { return aboutY(yaw, aboutX(c.pitch, aboutZ(c.roll, v))); };
    const auto intoBody = [&](const Vector3& v) {
        return aboutZ(-c.roll, aboutX(-c.pitch, aboutY(-yaw, v)));
    };
    const Vector3 centre = origin + body(Vector3(0, c.heave + crawler.dBodyCentreHeight, 0));
    for (int index = 0; index < CCrawler::WHEEL_COUNT; ++index) {
        const CCrawler::CWheelSetup& setup = crawler.cWheelSetup[index];
        const CCrawler::CWheel& wheel = crawler.pcWheel[index];
        const Vector3 up(0, setup.dRadius, 0);
        const Vector3 probe(setup.dX * (1 + std::fabs(std::sin(c.roll)) / 6),
                            wheel.dGravelValue + wheel.fWheelGroundNormalDiff,
                            setup.dZ + body(aboutY(-yaw, up)).z);
        const Vector3 at = origin + aboutY(yaw, probe);
        const Vector3 contact = at - body(up);
        const double spring = intoBody(centre + body(Vector3(setup.dX, 0, setup.dZ)) - at).y -
                              (crawler.dBodyCentreHeight - setup.dRadius);
        EXPECT_NEAR(wheel.vProbePos.x, probe.x, 1e-12) << index;
        EXPECT_NEAR(wheel.vProbePos.y, probe.y, 1e-12) << index;
        EXPECT_NEAR(wheel.vProbePos.z, probe.z, 1e-12) << index;
        EXPECT_NEAR(wheel.vContactPos.x, contact.x, 1e-12) << index;
        EXPECT_NEAR(wheel.vContactPos.y, contact.y, 1e-12) << index;
        EXPECT_NEAR(wheel.vContactPos.z, contact.z, 1e-12) << index;
        EXPECT_NEAR(wheel.fSuspZeroDiff, spring, 1e-12) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, Placement,
                         ::testing::Values(PoseCase{"Level", 0.7, 0, 0, 0},
                                           PoseCase{"Rolled", 0.7, 0, 0.12, 0.01},
                                           PoseCase{"Pitched", -1.2, 0.04, 0, -0.01},
                                           PoseCase{"PitchedAndRolled", 2.5, -0.03, -0.1, 0.02}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon
