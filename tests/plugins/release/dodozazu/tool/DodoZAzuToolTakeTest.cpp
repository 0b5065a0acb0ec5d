#include "DodoZAzuToolFixture.h"

#include "state/TestPad.h"

#include "common/CameraMatrix.h"

#include "MathNear.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;
using Quat = util::Quat<double>;
using Keys = std::vector<std::pair<double, Matrix>>;

constexpr double frameLength = 0.04;

Keys keysOf(const ScriptedNode& node, double until = 1e9) {
    Keys keys;
    std::copy_if(node.keys.begin(), node.keys.end(), std::back_inserter(keys),
                 [until](const auto& key) { return key.first <= until + 1e-9; });
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return keys;
}

// The same frames with the same transforms, to the bit.
::testing::AssertionResult sameKeys(const Keys& actual, const Keys& expected) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " keys, expected " << expected.size();
    }
    for (std::size_t index = 0; index < actual.size(); ++index) {
        if (std::abs(actual[index].first - expected[index].first) > 1e-9 ||
            std::memcmp(actual[index].second.m, expected[index].second.m, sizeof(Matrix::m)) != 0) {
            return ::testing::AssertionFailure() << "key " << index << " at " << actual[index].first;
        }
    }
    return ::testing::AssertionSuccess();
}

class DodoZAzuToolTakeTest : public DodoZAzuToolTest {
protected:
    // Frames of a take run by the core's recorder without its timer.
    void start(CDodoZAzuObject& tool, double t) { core().prepare({&instanceOf(tool)}, t); }
    void frame(double t) { core().tick(t); }
    void end(double t) { core().finish(t); }

    void bind(CDodoZAzuObject& tool, const std::string& input) {
        instanceOf(tool).getProperty(input)->bindControl(&pad.axis);
    }

    // A camera keyed over the two frames before time 0 as drifting along a straight line while it
    // turns steadily about its own y axis, with forces that follow their input at once.
    void driftBeforeTheStart(CDodoZAzuObject& tool) {
        ScriptedNode& camera = cameraOf(tool);
        camera.keyed = true;
        const Quat perFrame = Quat::fromAxisAngle(Vector3(0, 1, 0), 0.01);
        Quat turn = Quat::fromAxisAngle(Vector3(1, 0, 0), 0.2);
        for (int index = -2; index <= 0; ++index) {
            Matrix m = turn.getTransform();
            m.setTranslation(stride * index);
            camera.keys.emplace_back(frameLength * index, m);
            turn = perFrame * turn;
        }
        for (CDodoZAzu::CInput& input : tool.cDodoZAzu.pcInput) {
            input.dResponseFactor = 1;
        }
    }

    // The camera's moves from key to key, from the key at `from` on.
    static std::vector<Vector3> movesOf(const ScriptedNode& camera, double from) {
        const Keys keys = keysOf(camera);
        std::vector<Vector3> moves;
        for (std::size_t index = 1; index < keys.size(); ++index) {
            if (keys[index - 1].first < from - 1e-9) {
                continue;
            }
            moves.push_back(keys[index].second.getTranslation() - keys[index - 1].second.getTranslation());
        }
        return moves;
    }

    const Vector3 stride{0.05, -0.02, -0.1};
    core::test::TestPad pad;
};

TEST_F(DodoZAzuToolTakeTest, EveryFrameKeysTheModelsTransformScaledByTheRelativeScale) {
    CDodoZAzuObject& tool = createDodoZAzu();
    cameraOf(tool).keyed = true;
    Matrix scaled;
    scaled.setScale(Vector3(2, 2, 2));
    cameraOf(tool).transform = scaled;
    bind(tool, "Forw/Backw Force");
    bind(tool, "Yaw Force (Right/Left)");
    pad.axis.setValue(1);

    start(tool, 0);
    EXPECT_EQ(tool.cDodoZAzu.cRelativeScale.value, 2);
    for (int index = 1; index <= 10; ++index) {
        frame(frameLength * index);
        EXPECT_EQ(cameraOf(tool).getTransform(frameLength * index),
                  cameraMatrix(tool.cDodoZAzu.current(), 2));
        EXPECT_FALSE(figureOf(tool).isVisible());
    }
    end(0.4);
    EXPECT_TRUE(figureOf(tool).isVisible());
    EXPECT_EQ(cameraOf(tool).keys.size(), 10u);
    EXPECT_LT(cameraOf(tool).getTransform(0.4).getTranslation().z, -0.01);
    EXPECT_EQ(adaptor().lentViews, 0);
}

// The box the user ticked keeps the figure hidden after the take too.
TEST_F(DodoZAzuToolTakeTest, WithHideHelpersTheFigureStaysHiddenAfterTheTake) {
    CDodoZAzuObject& tool = createDodoZAzu();
    tool.bHideHelpers = true;
    tool.bHideHelpersDuringRecording = false;
    start(tool, 0);
    EXPECT_FALSE(figureOf(tool).isVisible());
    frame(frameLength);
    end(frameLength);
    EXPECT_FALSE(figureOf(tool).isVisible());
    EXPECT_TRUE(cameraOf(tool).isVisible());
}

// With no input and no brake the camera drifts on from where it stood at the start: every frame
// moves it as far as each of the two frames before the start did.
TEST_F(DodoZAzuToolTakeTest, ATakeStartsWhereTheCameraStandsAndContinuesItsDrift) {
    CDodoZAzuObject& tool = createDodoZAzu();
    driftBeforeTheStart(tool);

    start(tool, 0);
    EXPECT_TRUE(near(tool.cDodoZAzu.current().translation, Vector3(), 1e-12));
    EXPECT_TRUE(near(tool.cDodoZAzu.current().rotation, Quat(cameraOf(tool).getTransform(0)), 1e-12));
    for (int index = 1; index <= 25; ++index) {
        frame(frameLength * index);
    }
    end(1);

    const std::vector<Vector3> moves = movesOf(cameraOf(tool), -2 * frameLength);
    ASSERT_EQ(moves.size(), 27u);
    for (const Vector3& move : moves) {
        EXPECT_TRUE(near(move, stride, 1e-9));
    }
}

// Held from the start, the brake divides the speed once per inner step: 13 times a frame at 25
// frames per second.
TEST_F(DodoZAzuToolTakeTest, UnderTheTranslationalBrakeEachFrameMovesLessByTheBrakesStepFactor) {
    CDodoZAzuObject& tool = createDodoZAzu();
    driftBeforeTheStart(tool);
    bind(tool, "Translational Brake");
    pad.axis.setValue(1);

    start(tool, 0);
    for (int index = 1; index <= 25; ++index) {
        frame(frameLength * index);
    }
    end(1);

    const std::vector<Vector3> moves = movesOf(cameraOf(tool), frameLength);
    ASSERT_EQ(moves.size(), 24u);
    for (std::size_t index = 1; index < moves.size(); ++index) {
        EXPECT_NEAR(moves[index].getLength() / moves[index - 1].getLength(), std::pow(1.002, -13), 1e-9)
            << index;
    }
}

// A previous run has keyed the lens one frame after the start already; the take reads it at the
// start and writes it only when it changes.
TEST_F(DodoZAzuToolTakeTest, TheLensIsReadAtTheStartAndWrittenOnlyWhenItChanges) {
    CDodoZAzuObject& tool = createDodoZAzu();
    ScriptedNode& camera = cameraOf(tool);
    camera.keyed = true;
    camera.fovKeys = {{0, 30}, {0.04, 60}};
    camera.targetDistanceKeys = {{0, 5}, {0.04, 7}};
    tool.cLens.dFieldOfView = 90;

    start(tool, 0);
    EXPECT_EQ(tool.cLens.dFieldOfView, 30);
    EXPECT_EQ(tool.cLens.dTargetDistance, 5);
    frame(0.04);
    tool.cLens.dTargetDistance = 9;
    frame(0.08);
    frame(0.12);
    end(0.12);

    EXPECT_EQ(camera.fovKeys, (std::vector<std::pair<double, double>>{{0, 30}, {0.04, 60}}));
    EXPECT_EQ(camera.targetDistanceKeys,
              (std::vector<std::pair<double, double>>{{0, 5}, {0.04, 7}, {0.08, 9}}));
}

// What an earlier take left in the inputs is forgotten at the start: an input without a control
// reads 0 for the whole take, as the core records and replays it.
TEST_F(DodoZAzuToolTakeTest, AnInputWithoutAControlReadsZeroForTheWholeTake) {
    CDodoZAzuObject& tool = createDodoZAzu();
    bind(tool, "Forw/Backw Force");
    pad.axis.setValue(1);
    tool.cDodoZAzu.pcInput[CDodoZAzu::UP_DOWN_FORCE].dValue = 1;
    tool.cDodoZAzu.pcInput[CDodoZAzu::BRAKE_ALL].dValue = 1;

    start(tool, 0);
    for (int index = 1; index <= 5; ++index) {
        frame(frameLength * index);
        EXPECT_EQ(tool.cDodoZAzu.pcInput[CDodoZAzu::UP_DOWN_FORCE].dValue, 0);
        EXPECT_EQ(tool.cDodoZAzu.pcInput[CDodoZAzu::BRAKE_ALL].dValue, 0);
        EXPECT_GT(tool.cDodoZAzu.pcInput[CDodoZAzu::FORW_BACKW_FORCE].dValue, 0);
    }
    end(0.2);
    EXPECT_EQ(cameraOf(tool).transform.getTranslation().y, 0);
    EXPECT_LT(cameraOf(tool).transform.getTranslation().z, 0);
}

// A take pushed forward, then a later one that ends with the stick pushed and a brake held: a
// re-simulation of the first take's span gives its keys back to the bit, also after reopening.
TEST_F(DodoZAzuToolTakeTest, ReSimulatingATakeAfterALaterOneGivesItsKeysBackBitForBit) {
    CDodoZAzuObject& tool = createDodoZAzu();
    cameraOf(tool).keyed = true;
    bind(tool, "Forw/Backw Force");
    pad.axis.setValue(1);
    const double last = recordTake(tool, 15);
    const Keys first = keysOf(cameraOf(tool));
    ASSERT_GE(first.size(), 15u);

    bind(tool, "Rotational Brake");
    bind(tool, "Pitch Force (Up/Down)");
    adaptor().time = 2;
    start(tool, 2);
    for (int index = 1; index <= 5; ++index) {
        frame(2 + frameLength * index);
    }
    end(2.2);
    ASSERT_NE(tool.cDodoZAzu.pcInput[CDodoZAzu::ROTATIONAL_BRAKE].dFirstStage, 0);

    resimulate(0, last);
    EXPECT_TRUE(sameKeys(keysOf(cameraOf(tool), last), first));

    const util::xml::Element state = saveState();
    closeScene();
    addState(state);
    ASSERT_NE(find<CDodoZAzuObject>("DodoZAzu_01"), nullptr);
    resimulate(0, last);
    EXPECT_TRUE(sameKeys(keysOf(*sceneNode("DodoZAzu_01_DodoZAzu"), last), first));
}

} // namespace
} // namespace kiv::mrl::addon::test
