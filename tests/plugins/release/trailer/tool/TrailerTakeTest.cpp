#include "CaseName.h"
#include "GroundMeshes.h"
#include "ScenePoses.h"
#include "ToolSceneTest.h"

#include "trailer/CTrailerObject.h"

#include "common/RigMath.h"
#include "common/SpinKeys.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"
#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CTrailerObject;
using Quat = util::Quat<double>;

constexpr double fps = 25;
constexpr double step = 1 / fps;

// A new trailer at 25 frames a second, every helper of its own keyed, its hook taken off the body
// and pulled along -z at `speed` metres per second from its place at time 0. The test holds its
// input through a control of its own (no dead zone, exponent 1).
class TrailerTakeTest : public ToolSceneTest {
protected:
    TrailerTakeTest() : trailer(create<Object>("Trailer")) {
        savedFps = adaptor().fps;
        adaptor().fps = fps;
        unidevice::Property& property = *trailer.pGravelShakeProperty;
        property.deadzone = 0;
        property.exponent = 1;
        property.multiplier = 1;
        property.offset = 0;
        property.bindControl(shake.get());
        hookStart = hook().getWorldTransform(0);
        hook().setParent(nullptr);
        hook().transform = hookStart;
        for (ScriptedNode* node : adaptor().nodes) {
            node->keyed = node->getOwner() == trailer.host;
        }
    }
    // The tool goes with the scene; its property lets go of the test's control first.
    void TearDown() override {
        trailer.pGravelShakeProperty->bindControl(nullptr);
        adaptor().fps = savedFps;
        ToolSceneTest::TearDown();
    }

    ScriptedNode& hook() { return sceneNodeOf(trailer.cTowingHookNode.node); }
    ScriptedNode& wheel(std::size_t k) { return sceneNodeOf(trailer.cWheelNodes[k].node); }
    void pullTheHook(double speed, int frames) {
        hook().keys.clear();
        for (int frame = -2; frame <= frames; ++frame) {
            const double t = frame * step;
            Matrix at = hookStart;
            at.setTranslation(hookStart.getTranslation() - Vector3(0, 0, speed * std::max(t, 0.0)));
            hook().keys.push_back({t, at});
        }
    }
    static std::vector<double> frameTimes(int first, int last) {
        std::vector<double> times;
        for (int frame = first; frame <= last; ++frame) {
            times.push_back(frame * step);
        }
        return times;
    }
    void start(double t) {
        adaptor().time = t;
        adaptor().beginUndo("Record");
        trailer.onStart(t);
        adaptor().acceptUndo();
    }
    void frame(double t) {
        adaptor().time = t;
        trailer.onFrame(t);
    }
    // A take as the host records it: the host cuts its helpers' animation after the start's frame,
    // which the scripted host only notes.
    void takeOnTheHost(const std::vector<double>& times) {
        for (ScriptedNode* node : adaptor().nodes) {
            if (node->getOwner() == trailer.host && node != &hook()) {
                const double cut = times.front() + step / 2;
                node->keys.erase(std::remove_if(node->keys.begin(), node->keys.end(),
                                                [cut](const auto& key) { return key.first > cut; }),
                                 node->keys.end());
            }
        }
        take(trailer, times);
    }
    // The hook's ground point as the frame at t places the base behind it.
    Vector3 hookGround(double t) const {
        const CTrailer& model = trailer.cTrailer;
        return sceneNodeOf(trailer.cTowingHookNode.node).getWorldTransform(t).getTranslation() -
               Vector3(0, model.sUserParams.sTrailerBody.fTowingHookHeight, 0);
    }
    auto recordedKeys() const {
        return std::make_tuple(
            trailer.ancTrailercTrailerBodyfRelYPos.getKeys(),
            trailer.ancTrailercTrailerBodyfRelZAngVel.getKeys(),
            trailer.ancTrailerpcWheelfSuspZeroDiff[1].getKeys(),
            trailer.ancTrailerpcWheelpfTotalPitch[0].getKeys(), trailer.ancWheelNodeCurrDelta[1].getKeys(),
            trailer.ancTrailerqTransTrailerAbsIncr.getKeys(), trailer.anvAcceleration.getKeys());
    }
    std::vector<std::vector<std::pair<double, Matrix>>> helperKeys() const {
        std::vector<std::vector<std::pair<double, Matrix>>> keys;
        for (const ScriptedNode* node : adaptor().nodes) {
            if (node->getOwner() == trailer.host) {
                keys.push_back(node->keys);
            }
        }
        return keys;
    }

    Object& trailer;
    std::unique_ptr<unidevice::Control> shake =
        std::make_unique<unidevice::Control>(nullptr, unidevice::Control::TYPE_FINITE, 0.0);
    Matrix hookStart;
    double savedFps = 24;
};

template <typename Keys> bool sameKeys(const Keys& a, const Keys& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.time == y.time && std::memcmp(&x.value, &y.value, sizeof x.value) == 0;
           });
}

template <typename Tuple> bool sameRecordedKeys(const Tuple& a, const Tuple& b) {
    return std::apply(
        [&b](const auto&... x) {
            return std::apply([&x...](const auto&... y) { return (sameKeys(x, y) && ...); }, b);
        },
        a);
}

bool sameHelperKeys(const std::vector<std::vector<std::pair<double, Matrix>>>& a,
                    const std::vector<std::vector<std::pair<double, Matrix>>>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.size() == y.size() &&
                      std::equal(x.begin(), x.end(), y.begin(), [](const auto& p, const auto& q) {
                          return p.first == q.first &&
                                 std::equal(std::begin(p.second.m), std::end(p.second.m),
                                            std::begin(q.second.m));
                      });
           });
}

// The first start squares the wheels on the body at wheel 1's height and side offset, takes their
// radii from their helpers' y scale, and measures hook and body from the wheels' ground midpoint.
TEST_F(TrailerTakeTest, AFirstStartMeasuresTheRigFromItsHelpers) {
    const Matrix body = sceneNodeOf(trailer.cBodyNode.node).getWorldTransform(0);
    const auto place = [this](ScriptedNode& node, const Matrix& world) {
        node.keyed = false;
        trailer.host->setWorldTransform(&node, 0, world);
        node.keyed = true;
    };
    place(wheel(0), scaledTurnedMoved(Vector3(0.2, 0.3, 0.3), aboutY(0.2), Vector3(-0.7, 0.5, 0.4)));
    place(wheel(1), scaledTurnedMoved(Vector3(0.2, 0.25, 0.25), Quat(), Vector3(1.1, 0.35, -0.3)));
    place(hook(), movedBy(Vector3(0, 0.7, -3)));
    start(2);
    const CTrailer& model = trailer.cTrailer;
    const Matrix placed0 = wheel(0).getWorldTransform(2);
    const Matrix placed1 = wheel(1).getWorldTransform(2);
    EXPECT_LT((placed0.getTranslation() - Vector3(-1.1, 0.35, 0)).getLength(), 1e-12);
    EXPECT_LT((placed1.getTranslation() - Vector3(1.1, 0.35, 0)).getLength(), 1e-12);
    EXPECT_LT((placed0.getAxis(2).normalized() - Vector3(0, 0, 1)).getLength(), 1e-12);
    EXPECT_NEAR(model.sWheel[0].fRadius, 0.3, 1e-12);
    EXPECT_NEAR(model.sWheel[1].fRadius, 0.25, 1e-12);
    EXPECT_NEAR(model.sWheel[0].fRelXPos, -1.1, 1e-12);
    EXPECT_EQ(model.sWheel[1].fRelZPos, 0);
    // Contacts at heights 0.05 and 0.1: the midpoint (0, 0.075, 0).
    EXPECT_NEAR(model.sUserParams.sTrailerBody.fTowingHookHeight, 0.7 - 0.075, 1e-12);
    EXPECT_NEAR(model.sUserParams.sTrailerBody.fTowingHookLen, 3, 1e-12);
    EXPECT_NEAR(model.fBodyHeight, body.getTranslation().y - 0.075, 1e-12);
    EXPECT_EQ(trailer.dStartTime, 2);
}

// Its closing frame records the frame before the start: the first keys lie one step before it.
TEST_F(TrailerTakeTest, AStartRecordsTheFrameBeforeIt) {
    start(1);
    for (const auto* keys :
         {&trailer.ancTrailercTrailerBodyfRelYPos.getKeys(), &trailer.ancWheelNodeCurrDelta[0].getKeys()}) {
        ASSERT_EQ(keys->size(), 1u);
        EXPECT_NEAR(keys->front().time, 1 - step, 1e-12);
    }
    ASSERT_FALSE(trailer.anvAcceleration.getKeys().empty());
    EXPECT_NEAR(trailer.anvAcceleration.getKeys().front().time, 1 - step, 1e-12);
    EXPECT_FALSE(trailer.bReInitialize);
}

struct DecisionCase {
    std::string name;
    bool reInitialize;
    double start;
    bool measures;
};

void PrintTo(const DecisionCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerStartDecision : public TrailerTakeTest, public testing::WithParamInterface<DecisionCase> {};

// After a take from 0.4 s the hook is moved: a start that measures takes its new reach, one that
// continues keeps the recorded rig.
TEST_P(TrailerStartDecision, MeasuresAtOrBeforeTheFirstStartOrWhenAsked) {
    const DecisionCase& c = GetParam();
    pullTheHook(2, 40);
    take(trailer, frameTimes(10, 20));
    const double reach = trailer.cTrailer.sUserParams.sTrailerBody.fTowingHookLen;
    for (auto& key : hook().keys) {
        key.second.setTranslation(key.second.getTranslation() - Vector3(0, 0, 1));
    }
    trailer.bReInitialize = c.reInitialize;
    start(c.start);
    const double reachAfter = trailer.cTrailer.sUserParams.sTrailerBody.fTowingHookLen;
    if (c.measures) {
        EXPECT_GT(reachAfter, reach + 0.5);
        EXPECT_EQ(trailer.dStartTime, c.start);
    } else {
        EXPECT_EQ(reachAfter, reach);
        EXPECT_EQ(trailer.dStartTime, 10 * step);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, TrailerStartDecision,
                         testing::Values(DecisionCase{"LaterContinues", false, 15 * step, false},
                                         DecisionCase{"SameTimeMeasures", false, 10 * step, true},
                                         DecisionCase{"EarlierMeasures", false, 5 * step, true},
                                         DecisionCase{"LaterAfterReInitializeMeasures", true, 15 * step,
                                                      true}),
                         CaseName());

// A continuing start reads the base back from the "BaseNode" helper at its time: without
// suspension its closing frame places the base on the line from the hook's ground point toward it.
TEST_F(TrailerTakeTest, AContinuingStartReadsTheBaseBack) {
    trailer.cTrailer.bDampersOn = false;
    pullTheHook(2, 40);
    take(trailer, frameTimes(0, 20));
    const double t = 12 * step;
    ScriptedNode& base = sceneNodeOf(trailer.cBaseNode.node);
    Matrix moved = base.getWorldTransform(t);
    moved.setTranslation(moved.getTranslation() + Vector3(0.5, 0, 0));
    trailer.host->setWorldTransform(&base, t, moved);
    start(t);
    const double height = trailer.cTrailer.sUserParams.sTrailerBody.fTowingHookHeight;
    const Vector3 ground = hook().getWorldTransform(t - step).getTranslation() -
                           Object::QTransform(moved).rotation * Vector3(0, height, 0);
    const Vector3 toward = (moved.getTranslation() - ground).normalized();
    const Vector3 placed = trailer.cTrailer.mTrailerBase.getTranslation();
    const double reach = trailer.cTrailer.sUserParams.sTrailerBody.fTowingHookLen;
    EXPECT_LT((placed - (ground + toward * reach)).getLength(), 1e-9);
    EXPECT_EQ(trailer.dStartTime, 0);
}

// The start's fourteen undo records bring every animated value's keys back as one host undo.
TEST_F(TrailerTakeTest, UndoingATakeBringsBackEveryAnimatedValue) {
    pullTheHook(2, 40);
    take(trailer, frameTimes(0, 12));
    const auto before = recordedKeys();
    const auto pitch1 = trailer.ancTrailerpcWheelpfTotalPitch[1].getKeys();
    const auto absIncr = trailer.ancTrailerqTransTrailerAbsIncr.getKeys();
    adaptor().flushUndoBuffer();
    trailer.bReInitialize = true;
    start(4 * step);
    ASSERT_EQ(adaptor().undoList.size(), 1u);
    EXPECT_EQ(adaptor().undoList[0].records.size(), 14u);
    for (double t : frameTimes(5, 9)) {
        frame(t);
    }
    ASSERT_FALSE(sameKeys(std::get<0>(before), trailer.ancTrailercTrailerBodyfRelYPos.getKeys()));
    adaptor().undo();
    const auto after = recordedKeys();
    EXPECT_TRUE(sameKeys(std::get<0>(before), std::get<0>(after)));
    EXPECT_TRUE(sameKeys(std::get<1>(before), std::get<1>(after)));
    EXPECT_TRUE(sameKeys(std::get<2>(before), std::get<2>(after)));
    EXPECT_TRUE(sameKeys(std::get<3>(before), std::get<3>(after)));
    EXPECT_TRUE(sameKeys(std::get<4>(before), std::get<4>(after)));
    EXPECT_TRUE(sameKeys(std::get<5>(before), std::get<5>(after)));
    EXPECT_TRUE(sameKeys(std::get<6>(before), std::get<6>(after)));
    EXPECT_TRUE(sameKeys(pitch1, trailer.ancTrailerpcWheelpfTotalPitch[1].getKeys()));
    EXPECT_TRUE(sameKeys(absIncr, trailer.ancTrailerqTransTrailerAbsIncr.getKeys()));
}

struct DamperCase {
    std::string name;
    bool dampersOn;
};

void PrintTo(const DamperCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerBasePlacement : public TrailerTakeTest, public testing::WithParamInterface<DamperCase> {};

// Without suspension the base trails the hook's ground point at the hook's reach; with it the base
// moves on to the midpoint of the wheels' contacts as they stood when the frame began.
TEST_P(TrailerBasePlacement, TrailsTheHookOrSitsBetweenTheWheels) {
    trailer.cTrailer.bDampersOn = GetParam().dampersOn;
    pullTheHook(2, 40);
    start(0);
    for (double t : frameTimes(1, 30)) {
        const CTrailer::CWheel* wheels = trailer.cTrailer.pcWheel.data();
        const Vector3 middle =
            wheels[1].vContactPoint + (wheels[0].vContactPoint - wheels[1].vContactPoint) * 0.5;
        frame(t);
        const Vector3 base = sceneNodeOf(trailer.cBaseNode.node).getWorldTransform(t).getTranslation();
        if (GetParam().dampersOn) {
            EXPECT_LT((base - middle).getLength(), 1e-12) << t;
        } else {
            EXPECT_NEAR((base - hookGround(t)).getLength(),
                        trailer.cTrailer.sUserParams.sTrailerBody.fTowingHookLen, 1e-9)
                << t;
        }
    }
    EXPECT_LT(sceneNodeOf(trailer.cBaseNode.node).getWorldTransform(30 * step).getTranslation().z, -0.5);
}

INSTANTIATE_TEST_SUITE_P(Suspension, TrailerBasePlacement,
                         testing::Values(DamperCase{"Off", false}, DamperCase{"On", true}), CaseName());

struct BoundedCase {
    std::string name;
    double shakeMaximum;
    double damping;
    // Without gravel the body settles well inside its travel; a shake may drive it to the ends.
    bool calm;
};

void PrintTo(const BoundedCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerBoundedTake : public TrailerTakeTest, public testing::WithParamInterface<BoundedCase> {};

// Settings the panel allows, towed for 2 s over flat ground with the gravel input held: the base
// stays on the ground between the wheels and the wheels within their suspension's reach of it;
// with little gravel the body keeps well inside its travel instead of slamming into its ends.
TEST_P(TrailerBoundedTake, KeepsTheRigOnTheGroundAndTheBodyInsideItsTravel) {
    const BoundedCase& c = GetParam();
    CTrailer& model = trailer.cTrailer;
    model.cInput.dMaximum = c.shakeMaximum;
    model.dDamping = c.damping;
    shake->setValue(1);
    pullTheHook(2, 50);
    const double ground = sceneNodeOf(trailer.cBaseNode.node).getWorldTransform(0).getTranslation().y;
    start(0);
    const double limit = 0.9 * model.fRelMaxBumperLen * model.sWheel[0].fRadius;
    double travel = 0;
    for (double t : frameTimes(1, 50)) {
        frame(t);
        const Vector3 base = sceneNodeOf(trailer.cBaseNode.node).getWorldTransform(t).getTranslation();
        ASSERT_NEAR(base.y, ground, 1e-6) << t;
        for (std::size_t k = 0; k < CTrailer::WHEEL_COUNT; ++k) {
            const double height = wheel(k).getWorldTransform(t).getTranslation().y - ground;
            ASSERT_LE(std::fabs(height - model.sWheel[k].fRadius), limit + 1e-9) << k << " at " << t;
        }
        travel = std::max(travel, std::fabs(model.cTrailerBody.fRelYPos));
    }
    trailer.onEnd(50 * step);
    if (c.calm) {
        EXPECT_LT(travel, 0.5 * limit);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TrailerBoundedTake,
    testing::Values(BoundedCase{"GravelMaximum5", 5, 300, false}, BoundedCase{"GravelMaximum10", 10, 300, false},
                    BoundedCase{"GravelMaximumAtThePanelsEnd", 1e16, 300, false},
                    BoundedCase{"DampingAtThePanelsEnd", 0, 10000, true},
                    BoundedCase{"NoDamping", 0, 0, true}),
    CaseName());

// A wheel spinning further than just under half a turn in a frame gets a key at each further
// multiple of that step, where a steady spin reaches it.
TEST_F(TrailerTakeTest, AFastWheelGetsKeysInsideTheFrame) {
    pullTheHook(0, 2);
    start(0);
    const double t = step;
    // The base jumps by seven radii along the ground in one frame.
    for (auto& key : hook().keys) {
        if (key.first >= t - 1e-9) {
            key.second.setTranslation(hookStart.getTranslation() -
                                      Vector3(0, 0, 7 * trailer.cTrailer.sWheel[0].fRadius));
        }
    }
    frame(t);
    const double increment = trailer.cTrailer.pcWheel[0].fPitchIncrement;
    ASSERT_GT(std::abs(increment), 2 * spinKeyStep);
    ASSERT_LT(std::abs(increment), 3 * spinKeyStep);
    std::vector<double> inside;
    for (const auto& key : wheel(0).keys) {
        if (key.first > 0 && key.first < t) {
            inside.push_back(key.first);
        }
    }
    ASSERT_EQ(inside.size(), 2u);
    const double d = std::abs(increment);
    EXPECT_NEAR(inside[0], t - step * (d - spinKeyStep) / d, 1e-12);
    EXPECT_NEAR(inside[1], t - step * (d - 2 * spinKeyStep) / d, 1e-12);
}

struct HidingCase {
    std::string name;
    bool hideHelpers;
    bool shownAfter;
};

void PrintTo(const HidingCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerHiding : public TrailerTakeTest, public testing::WithParamInterface<HidingCase> {};

TEST_P(TrailerHiding, HidesTheHelpersDuringTheTake) {
    trailer.bHideHelpersWhileRecording = true;
    trailer.bHideHelpers = GetParam().hideHelpers;
    start(0);
    EXPECT_FALSE(wheel(1).isVisible());
    EXPECT_FALSE(sceneNodeOf(trailer.cBodyNode.node).isVisible());
    trailer.onEnd(step);
    EXPECT_EQ(wheel(1).isVisible(), GetParam().shownAfter);
    EXPECT_EQ(sceneNodeOf(trailer.cBodyNode.node).isVisible(), GetParam().shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Switches, TrailerHiding,
                         testing::Values(HidingCase{"ShownAgainAtTheEnd", false, true},
                                         HidingCase{"StayHiddenWithHideHelpers", true, false}),
                         CaseName());

// A take repeated from its start gives every recorded value and every helper key back bit for bit,
// twice, with the gravel shaking the wheels from the instance's seed, though the first take moved the
// helpers its start reads; another seed shakes them otherwise.
TEST_F(TrailerTakeTest, ATakeRepeatedFromItsStartGivesTheSameKeys) {
    pullTheHook(2, 40);
    shake->setValue(1);
    const std::vector<double> times = frameTimes(0, 25);
    takeOnTheHost(times);
    const auto first = std::make_pair(recordedKeys(), helperKeys());
    ASSERT_EQ(std::get<0>(first.first).size(), times.size());
    for (int repeat = 0; repeat < 2; ++repeat) {
        takeOnTheHost(times);
        EXPECT_TRUE(sameHelperKeys(first.second, helperKeys())) << repeat;
        EXPECT_TRUE(sameRecordedKeys(first.first, recordedKeys())) << repeat;
    }
    ++trailer.uRandomSeed;
    takeOnTheHost(times);
    EXPECT_FALSE(sameKeys(std::get<2>(first.first), trailer.ancTrailerpcWheelfSuspZeroDiff[1].getKeys()));
}

// A take continued from a frame inside it, and the same continuation repeated, key the same bits:
// the continuation's own start leaves the keys it reads back as it found them.
TEST_F(TrailerTakeTest, AContinuationRepeatedFromTheSameFrameGivesTheSameKeys) {
    pullTheHook(2, 40);
    shake->setValue(1);
    takeOnTheHost(frameTimes(0, 25));
    takeOnTheHost(frameTimes(15, 25));
    const auto continued = std::make_pair(recordedKeys(), helperKeys());
    takeOnTheHost(frameTimes(15, 25));
    EXPECT_TRUE(sameHelperKeys(continued.second, helperKeys()));
    EXPECT_TRUE(sameRecordedKeys(continued.first, recordedKeys()));
}

// Where a carrier running at 2 m/s along -z for 2 s, then turning a quarter left over 2 s, then
// straight along -x holds the hook at t.
Vector3 carrierPath(const Vector3& from, double t) {
    const double speed = 2;
    const double radius = 2 * speed / (util::pi / 2);
    const Vector3 turnStart = from - Vector3(0, 0, 2 * speed);
    if (t <= 2) {
        return from - Vector3(0, 0, speed * t);
    }
    if (t <= 4) {
        const double angle = (t - 2) * (util::pi / 2) / 2;
        return turnStart + Vector3(-radius * (1 - std::cos(angle)), 0, -radius * std::sin(angle));
    }
    return turnStart + Vector3(-radius - speed * (t - 4), 0, -radius);
}

// Towed without suspension over a plane under the arrow: the base trails the hook's ground point
// at the hook's reach, the wheels roll one radius above the plane, and after 16 m straight on the
// trailer has swung in behind the carrier as a tractrix does, its remaining angle's half tangent
// shrunk by e^(-16 / reach).
TEST_F(TrailerTakeTest, TowedAlongATurnTheTrailerFollowsTheCarriersPath) {
    trailer.cTrailer.bDampersOn = false;
    trailer.cTrailer.dGravelShakeOffset = 0;
    auto* ground = static_cast<ScriptedNode*>(
        adaptor().createMesh(nullptr, "pPlane1", nullptr, polyPlane(200, 200, 4, 4)));
    sceneNodeOf(trailer.cGravityDirectionNode.node).setParent(ground);
    hook().keys.clear();
    for (int frame = -2; frame <= 300; ++frame) {
        const double t = frame * step;
        Matrix at = hookStart;
        at.setTranslation(carrierPath(hookStart.getTranslation(), std::max(t, 0.0)));
        hook().keys.push_back({t, at});
    }
    start(0);
    const double reach = trailer.cTrailer.sUserParams.sTrailerBody.fTowingHookLen;
    EXPECT_NEAR(reach, 3.2384, 1e-9);
    const double r = trailer.cTrailer.sWheel[0].fRadius;
    for (double t : frameTimes(1, 300)) {
        frame(t);
        const Vector3 base = sceneNodeOf(trailer.cBaseNode.node).getWorldTransform(t).getTranslation();
        ASSERT_NEAR((base - hookGround(t)).getLength(), reach, 1e-9) << t;
        for (std::size_t k = 0; k < 2; ++k) {
            ASSERT_NEAR(wheel(k).getWorldTransform(t).getTranslation().y, r, 1e-6) << t << " wheel " << k;
        }
    }
    const Vector3 behind = trailer.cTrailer.mTrailerBase.getAxis(2);
    EXPECT_LT(std::acos(std::min(1.0, behind.dot(Vector3(1, 0, 0)))), util::pi / 180);
}

// A rig without its second wheel pair cannot be towed: the user is told once, and the take keys
// nothing and moves nothing.
TEST_F(TrailerTakeTest, ARigWithOneWheelPairRecordsNothing) {
    EXPECT_EQ(trailer.setNumberOfWheels(1), 1u);
    pullTheHook(2, 40);
    const auto before = helperKeys();
    const std::vector<std::string> messages = messagesShownBy([this] { take(trailer, frameTimes(0, 5)); });
    EXPECT_EQ(messages,
              std::vector<std::string>{"Trailer_01: The trailer needs two wheels, WheelMesh00 and "
                                       "WheelMesh01, and their WheelCenterMesh helpers.\nNothing is "
                                       "recorded."});
    EXPECT_TRUE(trailer.bTakeRefused);
    EXPECT_TRUE(trailer.ancTrailercTrailerBodyfRelYPos.getKeys().empty());
    EXPECT_TRUE(trailer.anvAcceleration.getKeys().empty());
    EXPECT_TRUE(sameHelperKeys(before, helperKeys()));
    EXPECT_TRUE(trailer.bReInitialize);
}

} // namespace
} // namespace kiv::mrl::addon::test
