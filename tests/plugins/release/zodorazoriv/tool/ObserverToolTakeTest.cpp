/*
 * Runs takes of the observer tool and checks the keys they leave on the camera, the lens and the
 * figure's visibility. Some tests step a take by hand with start, frame and end, which call the
 * core's recorder directly and so need no timer; they have to be called in that order. Others
 * record a whole take, simulate it again and compare the two sets of keys.
 */
#include "ObserverToolFixture.h"
#include "RecordedKeys.h"

#include "state/TestPad.h"

#include "MathNear.h"

#include "kiv/unidevice/Property.h"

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

class ObserverToolTakeTest : public ObserverToolTest {
protected:
    // An observer whose camera the host animates, flying forward and walking and shaking as long as
    // the pad's axis is held.
    CZodorazoRivObject& walkingObserver() {
        CZodorazoRivObject& tool = createObserver();
        cameraOf(tool).keyed = true;
        for (const char* input : {"Forw/Backw Speed", "Cam Shaker Amplitude", "Walk Cycle Amplitude"}) {
            instanceOf(tool).getProperty(input)->bindControl(&pad.axis);
        }
        // Every observer made here is bound to this one axis, so two of them in a test get the
        // same input.
        pad.axis.setValue(1);
        return tool;
    }

    // Frames of a take run by the core's recorder without its timer.
    void start(CZodorazoRivObject& tool, double t) { core().prepare({&instanceOf(tool)}, t); }
    void frame(double t) { core().tick(t); }
    void end(double t) { core().finish(t); }

    core::test::TestPad pad;
};

// A frame rate and the number of model steps expected for one frame of it.
struct InnerStepCase {
    double fps;
    int steps;
};

TEST_F(ObserverToolTakeTest, AFrameStepsTheModelInStepsOfAboutThreeMilliseconds) {
    CZodorazoRivObject& tool = createObserver();
    // The counts fit the frame's length divided by 3 ms and rounded down, but at least one: 25
    // frames per second give 40 / 3, so 13, and 500 give 2 / 3, still 1. At -25 the frame lies
    // before the start and no step is made.
    for (const InnerStepCase& c : {InnerStepCase{25, 13}, InnerStepCase{100, 3}, InnerStepCase{24, 13},
                                   InnerStepCase{500, 1}, InnerStepCase{-25, 0}}) {
        adaptor().fps = c.fps;
        start(tool, 0);
        // Read after the start, so that only the steps of the one frame are counted.
        const std::int32_t before = tool.cZodorazoRiv.iWalkCycleCounter;
        frame(1 / c.fps);
        EXPECT_EQ(tool.cZodorazoRiv.iWalkCycleCounter - before, c.steps) << c.fps << " frames per second";
        end(1 / c.fps);
    }
}

// The camera's scale at the start is the observer's; each frame writes the model's position and
// its orientation scaled by it.
TEST_F(ObserverToolTakeTest, EveryFrameKeysTheModelsTransformScaledByTheRelativeScale) {
    CZodorazoRivObject& tool = walkingObserver();
    Matrix scaled;
    scaled.setScale(Vector3(2, 2, 2));
    cameraOf(tool).transform = scaled;
    start(tool, 0);
    EXPECT_EQ(tool.cZodorazoRiv.cRelativeScale.value, 2);
    for (int index = 1; index <= 10; ++index) {
        frame(0.04 * index);
        const Matrix key = cameraOf(tool).getTransform(0.04 * index);
        const util::QTransform<double>& current = tool.cZodorazoRiv.current();
        EXPECT_EQ(key.getTranslation(), current.translation);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(key.getAxis(axis).getLength(), 2, 1e-12);
            // The next axis modulo 3 gives the pairs 0-1, 1-2 and 2-0, so all three axes are
            // checked to be at right angles.
            EXPECT_NEAR(key.getAxis(axis).dot(key.getAxis((axis + 1) % 3)), 0, 1e-12);
            // The comparisons turn into 0 or 1 and so make the unit vector of this axis.
            EXPECT_TRUE(
                near(key.getAxis(axis) / 2, current.rotation * Vector3(axis == 0, axis == 1, axis == 2)));
        }
    }
    // The end comes at 0.44, after the last frame at 0.4, and adds no key of its own: ten frames
    // leave ten keys.
    end(0.44);
    EXPECT_EQ(cameraOf(tool).keys.size(), 10u);
    // Forward is towards negative z.
    EXPECT_LT(cameraOf(tool).getTransform(0.4).getTranslation().z, -0.5);
    EXPECT_EQ(adaptor().lentViews, 0);
}

// A previous run has keyed the lens one frame after the start already; the take reads it at the
// start and writes it only when it changes.
TEST_F(ObserverToolTakeTest, TheLensIsReadAtTheStartAndWrittenOnlyWhenItChanges) {
    CZodorazoRivObject& tool = createObserver();
    ScriptedNode& camera = cameraOf(tool);
    camera.keyed = true;
    camera.fovKeys = {{0, 30}, {0.04, 60}};
    camera.targetDistanceKeys = {{0, 5}, {0.04, 7}};
    // This value must not survive the start, which replaces it with the 30 keyed at time 0.
    tool.cLens.dFieldOfView = 90;

    start(tool, 0);
    EXPECT_EQ(tool.cLens.dFieldOfView, 30);
    EXPECT_EQ(tool.cLens.dTargetDistance, 5);
    // The lens value is still the 30 read at the start, so nothing is written and the old key of
    // 60 at 0.04 stays. The change to 40 is then keyed at 0.08, and the frame at 0.12 finds no
    // further change.
    frame(0.04);
    tool.cLens.dFieldOfView = 40;
    frame(0.08);
    frame(0.12);
    end(0.12);

    EXPECT_EQ(camera.fovKeys, (std::vector<std::pair<double, double>>{{0, 30}, {0.04, 60}, {0.08, 40}}));
    EXPECT_EQ(camera.targetDistanceKeys, (std::vector<std::pair<double, double>>{{0, 5}, {0.04, 7}}));
}

// The two boxes and the visibility they lead to: during the take the figure shows only if neither
// is set, afterwards whenever hide is not set.
struct HelperCase {
    bool hideDuringRecording;
    bool hide;
    bool visibleDuring;
    bool visibleAfter;
};

TEST_F(ObserverToolTakeTest, TheFigureIsHiddenForTheTakeAndShownAfterUnlessTheBoxKeepsItHidden) {
    CZodorazoRivObject& tool = createObserver();
    for (const HelperCase& c :
         {HelperCase{true, false, false, true}, HelperCase{false, false, true, true},
          HelperCase{true, true, false, false}, HelperCase{false, true, false, false}}) {
        SCOPED_TRACE(std::string(c.hideDuringRecording ? "hidden" : "shown") + " during recording, " +
                     (c.hide ? "hidden" : "shown"));
        // The cases share one tool, so each starts from a shown figure and not from what the last
        // one left.
        figureOf(tool).show();
        tool.bHideHelpersDuringRecording = c.hideDuringRecording;
        tool.bHideHelpers = c.hide;
        // Setting the flag directly doesn't touch the node, so the test hides it as well.
        if (c.hide) {
            figureOf(tool).hide();
        }
        start(tool, 0);
        frame(0.04);
        EXPECT_EQ(figureOf(tool).isVisible(), c.visibleDuring);
        end(0.04);
        EXPECT_EQ(figureOf(tool).isVisible(), c.visibleAfter);
        EXPECT_TRUE(cameraOf(tool).isVisible());
    }
}

// Walking and shaking forward: a re-simulation of the take gives its keys back to the bit, also
// after another take that started later in it.
TEST_F(ObserverToolTakeTest, ReSimulatingAnUnchangedTakeGivesItsKeysBackBitForBit) {
    CZodorazoRivObject& tool = walkingObserver();
    const double last = recordTake(tool, 15);
    const Keys live = keysOf(cameraOf(tool));
    ASSERT_GE(live.size(), 15u);
    // Makes sure that the camera really moved; keys of a camera at rest would match without
    // proving much.
    ASSERT_LT(live.back().second.getTranslation().z, -0.3);

    resimulate(0, last);
    EXPECT_TRUE(sameKeys(keysOf(cameraOf(tool)), live));

    // Starting at 0.2 changes the keys. The run from 0 after it must not depend on anything this
    // one left behind.
    resimulate(0.2, last);
    EXPECT_FALSE(sameKeys(keysOf(cameraOf(tool)), live)) << "a take started later goes its own way";
    resimulate(0, last);
    EXPECT_TRUE(sameKeys(keysOf(cameraOf(tool)), live));
}

TEST_F(ObserverToolTakeTest, ReSimulatingAfterSavingAndReopeningGivesTheSameKeys) {
    const double last = recordTake(walkingObserver(), 12);
    // Looked up by name, here and after reopening, because the tool goes when the scene is closed.
    const Keys live = keysOf(*sceneNode("ZodorazoRiv_01_ZodorazoRiv"));
    const util::xml::Element state = saveState();
    closeScene();
    addState(state);
    ASSERT_NE(findObserver("ZodorazoRiv_01"), nullptr);

    resimulate(0, last);

    EXPECT_TRUE(sameKeys(keysOf(*sceneNode("ZodorazoRiv_01_ZodorazoRiv")), live));
}

TEST_F(ObserverToolTakeTest, TwoObserversFlownAlikeShakeDifferently) {
    CZodorazoRivObject& first = walkingObserver();
    CZodorazoRivObject& second = walkingObserver();
    // The inputs are alike, so the seeds are what has to make the two shake differently.
    ASSERT_NE(first.uSeed, second.uSeed);
    recordTake(first, 10);
    const Keys a = keysOf(cameraOf(first));
    const Keys b = keysOf(cameraOf(second));
    ASSERT_EQ(a.size(), b.size());
    EXPECT_FALSE(sameKeys(a, b));
    // The shaking only adds a small deviation to the common flight, so the end points stay within
    // 0.5 of each other.
    EXPECT_TRUE(near(a.back().second.getTranslation(), b.back().second.getTranslation(), 0.5));
}

} // namespace
} // namespace kiv::mrl::addon::test
