#include "CaseName.h"
#include "RecordedKeys.h"
#include "ToolSceneTest.h"

#include "state/TestPad.h"

#include "missile/CMissileObject.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

constexpr std::size_t takeFrames = 25;

Matrix translation(const Vector3& position) {
    Matrix matrix;
    matrix.setTranslation(position);
    return matrix;
}

// What a take of the missile leaves behind: the body's and the flame's keys and the recorded
// flight values.
struct Flight {
    Keys body;
    Keys flame;
    Record accelerationMemory;
    Record turbulenceOutput;
    Record turbulenceMemory;
};

// A missile whose "Fire Missile" is held from the take's start, so that it launches at the take's
// first frame, its body and flame keyed.
class MissileReSimulationTest : public ToolSceneTest {
protected:
    CMissileObject& createMissile() {
        CMissileObject& missile = create<CMissileObject>("Missile");
        instanceOf(missile).getProperty("Fire Missile")->bindControl(&pad.axis);
        sceneNodeOf(missile.cMissileNode.node).keyed = true;
        sceneNodeOf(missile.cPropellerNode.node).keyed = true;
        return missile;
    }

    static Flight flightOf(const CMissileObject& missile) {
        return {keysOf(sceneNodeOf(missile.cMissileNode.node)),
                keysOf(sceneNodeOf(missile.cPropellerNode.node)), recordOf(missile.anvAccelerationMem),
                recordOf(missile.anvTurbulenceOutput), recordOf(missile.anvTurbulenceMem)};
    }

    static void expectSameFlight(const Flight& actual, const Flight& expected) {
        EXPECT_TRUE(sameKeys(actual.body, expected.body)) << "body";
        EXPECT_TRUE(sameKeys(actual.flame, expected.flame)) << "flame";
        EXPECT_EQ(actual.accelerationMemory, expected.accelerationMemory);
        EXPECT_EQ(actual.turbulenceOutput, expected.turbulenceOutput);
        EXPECT_EQ(actual.turbulenceMemory, expected.turbulenceMemory);
    }

    core::test::TestPad pad;
};

// Settings that make a flight depend on more than the take's start: turbulence draws random
// numbers; the miss test compares with the target's axial offset of the step before and the lead
// with the target's position of the step before, which a fresh missile has never taken.
struct RepeatCase {
    std::string name;
    double turbulence;
    bool quitWhenMissed;
    double ignition;
    double compensation;
    Vector3 body;
    Vector3 target;
};

void PrintTo(const RepeatCase& c, std::ostream* out) {
    *out << c.name;
}

class RepeatedMissileTake : public MissileReSimulationTest, public testing::WithParamInterface<RepeatCase> {};

// The live take launched at its first frame; re-simulated from before the launch, also after the
// scene is saved and reopened, it flies again to the bit.
TEST_P(RepeatedMissileTake, ReSimulatedFromBeforeTheLaunchFliesTheLiveFlightAgain) {
    const RepeatCase& c = GetParam();
    CMissileObject& missile = createMissile();
    missile.cMissile.dTurbulenceStrength = c.turbulence;
    missile.cMissile.bQuitWhenTargetMissed = c.quitWhenMissed;
    missile.cMissile.timeToIgnite = c.ignition;
    missile.cMissile.dTargetVelCompensation = c.compensation;
    sceneNodeOf(missile.cMissileNode.node).transform = translation(c.body);
    sceneNodeOf(missile.cTargetNode.node).transform = translation(c.target);
    pad.axis.setValue(1);
    const double last = recordTake(missile, takeFrames);
    const Flight live = flightOf(missile);
    ASSERT_GE(live.body.size(), takeFrames);
    ASSERT_NEAR(live.body.front().first, 0.04, 1e-9) << "launched at the first frame";
    ASSERT_NE(live.body.back().second.getTranslation(), c.body) << "and flown";
    EXPECT_EQ(missile.cMissile.bTargetMissed, c.quitWhenMissed) << "the target behind ends guidance at once";

    resimulate(0, last);
    expectSameFlight(flightOf(missile), live);
    resimulate(0, last);
    expectSameFlight(flightOf(missile), live);

    const util::xml::Element state = saveState();
    closeScene();
    addState(state);
    CMissileObject* reopened = find<CMissileObject>("Missile_01");
    ASSERT_NE(reopened, nullptr);
    resimulate(0, last);
    expectSameFlight(flightOf(*reopened), live);
}

INSTANTIATE_TEST_SUITE_P(Settings, RepeatedMissileTake,
                         testing::Values(RepeatCase{"Turbulence", 0.3, false, 0.2, 0, Vector3(0, 0, 0),
                                                    Vector3(4, 0, -40)},
                                         RepeatCase{"QuitGuidingOnceTheTargetIsBehind", 0, true, 0.2, 0,
                                                    Vector3(0, 0, 0), Vector3(0, 0, 4)},
                                         RepeatCase{"LeadWithoutIgnitionDelay", 0, false, 0, 0.5,
                                                    Vector3(2, 0, 0), Vector3(0, 0, -20)}),
                         CaseName());

struct IgnitionCase {
    std::string name;
    double ignition;
};

void PrintTo(const IgnitionCase& c, std::ostream* out) {
    *out << c.name;
}

class MissileTakeAfterTheLaunch : public MissileReSimulationTest,
                                  public testing::WithParamInterface<IgnitionCase> {};

// Without turbulence nothing random enters the flight: re-simulated from after the launch, the
// take flies again from the launch up to its start with the recorded values and then continues
// the live flight to the bit.
TEST_P(MissileTakeAfterTheLaunch, ContinuesTheLiveFlightToTheBit) {
    CMissileObject& missile = createMissile();
    missile.cMissile.dTurbulenceStrength = 0;
    missile.cMissile.timeToIgnite = GetParam().ignition;
    sceneNodeOf(missile.cTargetNode.node).transform = translation(Vector3(4, 0, -40));
    pad.axis.setValue(1);
    const double last = recordTake(missile, takeFrames);
    const Flight live = flightOf(missile);
    ASSERT_NEAR(live.body.front().first, 0.04, 1e-9);
    resimulate(12 * 0.04, last);
    expectSameFlight(flightOf(missile), live);
}

INSTANTIATE_TEST_SUITE_P(Ignitions, MissileTakeAfterTheLaunch,
                         testing::Values(IgnitionCase{"AfterCoasting", 0.2}, IgnitionCase{"AtTheLaunch", 0}),
                         CaseName());

// Two missiles side by side in one take shake alike only with the same seed.
TEST_F(MissileReSimulationTest, TwoMissilesShakeEachWithItsOwnSeed) {
    CMissileObject& first = createMissile();
    CMissileObject& second = createMissile();
    for (CMissileObject* missile : {&first, &second}) {
        missile->cMissile.dTurbulenceStrength = 0.3;
        sceneNodeOf(missile->cTargetNode.node).transform = translation(Vector3(4, 0, -40));
    }
    ASSERT_NE(first.randomSeed, second.randomSeed);
    pad.axis.setValue(1);
    const double last = recordTake(first, takeFrames);
    ASSERT_GE(flightOf(second).body.size(), takeFrames);
    EXPECT_FALSE(sameKeys(flightOf(second).body, flightOf(first).body));
    EXPECT_NE(flightOf(second).turbulenceOutput, flightOf(first).turbulenceOutput);

    second.randomSeed = first.randomSeed;
    resimulate(0, last);
    expectSameFlight(flightOf(second), flightOf(first));
}

// A take from before an earlier launch that launches again keys the fired flag false one frame
// before the new launch, and true at it.
TEST_F(MissileReSimulationTest, ALaunchRepeatedByALaterTakeKeysTheFlagFalseOneFrameBefore) {
    CMissileObject& missile = createMissile();
    pad.axis.setValue(1);
    const double last = recordTake(missile, 10);
    using FlagKeys = std::vector<std::pair<double, bool>>;
    const auto flagKeys = [&missile] {
        FlagKeys keys;
        for (const auto& key : missile.anbMissileHasBeenFired.getKeys()) {
            keys.emplace_back(std::round(key.time / 0.04), key.value);
        }
        return keys;
    };
    EXPECT_EQ(flagKeys(), (FlagKeys{{1, true}})) << "the live take";
    resimulate(0, last);
    EXPECT_EQ(flagKeys(), (FlagKeys{{0, false}, {1, true}}));
    EXPECT_FALSE(missile.anbMissileHasBeenFired(0));
    EXPECT_TRUE(missile.anbMissileHasBeenFired(0.04));
}

} // namespace
} // namespace kiv::mrl::addon::test
