#include "FreeObserverFixture.h"

#include "MathNear.h"
#include "ScenePoses.h"

#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Quat = util::Quat<double>;
using util::test::near;

bool sameBits(const Matrix& a, const Matrix& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

const Quat cameraTurn = Quat::fromAxisAngle(Vector3(0.48, 0.6, 0.64), 0.7);
const Vector3 cameraPlace(4, -2, 7);
const Vector3 figurePlace(1.5, 0, 0.2);

class FreeObserverScalesTest : public FreeObserverTest {
protected:
    FreeObserverScalesTest() : tool(createFreeObserver()) {}

    // The start of a take at t, as the core makes it.
    void startTake(double t) {
        core().prepare({&instanceOf(tool)}, t);
        core().finish(t);
    }

    CZozuziduRorEravObject& tool;
};

// The scales of the camera and of the figure below it, in their parents' frames.
struct ScaleCase {
    std::string name;
    Vector3 cameraScale;
    Vector3 figureScale;
};

// The camera takes on the figure's world scale, keeping its turn and place; the figure gets unit
// scale below it and stays where it stood, its whole world matrix unchanged for a uniform scale.
TEST_F(FreeObserverScalesTest, TheCameraTakesOnTheFiguresScaleAndTheFigureStaysWhereItStood) {
    const std::vector<ScaleCase> cases = {
        {"figure scaled 2", Vector3(1, 1, 1), Vector3(2, 2, 2)},
        {"figure at unit world scale", Vector3(3, 1, 0.5), Vector3(1.0 / 3, 1, 2)},
        {"both scaled", Vector3(0.5, 0.5, 0.5), Vector3(4, 4, 4)},
        {"figure scaled unevenly", Vector3(1, 1, 1), Vector3(1, 2, 3)}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        cameraOf(tool).transform = pose(cameraTurn, c.cameraScale, cameraPlace);
        figureOf(tool).transform = pose(Quat(), c.figureScale, figurePlace);
        const Matrix figureWorld = figureOf(tool).getWorldTransform();

        startTake(0);

        const Matrix camera = cameraOf(tool).transform;
        EXPECT_TRUE(near(camera.getScaleVector(), figureWorld.getScaleVector(), 1e-12));
        EXPECT_TRUE(near(camera, pose(cameraTurn, figureWorld.getScaleVector(), cameraPlace), 1e-12));
        EXPECT_TRUE(near(figureOf(tool).transform.getScaleVector(), Vector3(1, 1, 1), 1e-12));
        EXPECT_TRUE(
            near(figureOf(tool).getWorldTransform().getTranslation(), figureWorld.getTranslation(), 1e-9));
        const Vector3 worldScale = figureWorld.getScaleVector();
        if (std::abs(worldScale.x - worldScale.y) < 1e-12 && std::abs(worldScale.x - worldScale.z) < 1e-12) {
            EXPECT_TRUE(near(figureOf(tool).getWorldTransform(), figureWorld, 1e-9));
        }
        EXPECT_DOUBLE_EQ(tool.cZodorazoRiv.cRelativeScale.value, figureWorld.getScaleVector().x);
    }
    EXPECT_EQ(adaptor().lentViews, 0);
}

// A figure whose scale leaves the camera without an inverse would get a zero matrix and the
// camera the scale 0: both stay as they are.
TEST_F(FreeObserverScalesTest, AFigureWithoutAUsableScaleLeavesBothNodesAlone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Vector3& scale :
         {Vector3(0, 1, 1), Vector3(1, 1, 0), Vector3(nan, 1, 1), Vector3(1, infinity, 1)}) {
        SCOPED_TRACE(testing::PrintToString(std::vector<double>{scale.x, scale.y, scale.z}));
        const Matrix camera = pose(cameraTurn, Vector3(1, 1, 1), cameraPlace);
        Matrix figure = pose(Quat(), Vector3(1, 1, 1), figurePlace);
        for (int axis = 0; axis < 3; ++axis) {
            const double length[] = {scale.x, scale.y, scale.z};
            figure.setAxis(axis, figure.getAxis(axis) * length[axis]);
        }
        cameraOf(tool).transform = camera;
        figureOf(tool).transform = figure;

        tool.syncronizeScales(0);

        EXPECT_TRUE(sameBits(cameraOf(tool).transform, camera));
        EXPECT_TRUE(sameBits(figureOf(tool).transform, figure));
    }
}

// Without a snapshot of the figure its scale counts as 1: the camera gets unit scale and the
// figure is not written.
TEST_F(FreeObserverScalesTest, AFigureWithoutASnapshotCountsAsTheIdentityAndIsNotWritten) {
    cameraOf(tool).transform = pose(cameraTurn, Vector3(2, 2, 2), cameraPlace);
    const Matrix figure = pose(Quat(), Vector3(3, 3, 3), figurePlace);
    figureOf(tool).transform = figure;
    figureOf(tool).lendsSnapshots = false;

    tool.syncronizeScales(0);

    EXPECT_TRUE(near(cameraOf(tool).transform, pose(cameraTurn, Vector3(1, 1, 1), cameraPlace), 1e-12));
    EXPECT_EQ(figureOf(tool).transform, figure);
}

// A keyed scene: the scales are read and written at the take's start.
TEST_F(FreeObserverScalesTest, TheScalesAreSynchronisedAtTheStartTime) {
    cameraOf(tool).keyed = true;
    cameraOf(tool).keys = {{0.4, pose(cameraTurn, Vector3(1, 1, 1), cameraPlace)}};
    figureOf(tool).transform = pose(Quat(), Vector3(2, 2, 2), figurePlace);

    startTake(0.4);

    EXPECT_TRUE(near(cameraOf(tool).getTransform(0.4).getScaleVector(), Vector3(2, 2, 2), 1e-12));
    EXPECT_EQ(cameraOf(tool).transform, Matrix());
    EXPECT_DOUBLE_EQ(tool.cZodorazoRiv.cRelativeScale.value, 2);
}

// Nodes the first start put in step keep their bits at a second start at that time. Synchronised
// again, a figure turned against the camera's uneven scale would take a new shear, and any figure
// would move by rounding; a take resumed on an earlier take's keys would then start from other poses
// than its re-simulation, which reads the resumed take's keys instead.
TEST_F(FreeObserverScalesTest, ScalesInStepKeepTheirBitsAtTheNextStart) {
    cameraOf(tool).keyed = true;
    figureOf(tool).keyed = true;
    cameraOf(tool).transform = pose(cameraTurn, Vector3(0.7, 1.3, 0.9), cameraPlace);
    figureOf(tool).transform = pose(Quat::fromAxisAngle(Vector3(0, 0.6, 0.8), 0.3), Vector3(1.9, 2.3, 0.6),
                                    figurePlace);
    startTake(0.4);
    const Matrix camera = cameraOf(tool).getTransform(0.4);
    const Matrix figure = figureOf(tool).getTransform(0.4);
    ASSERT_TRUE(near(figure.getScaleVector(), Vector3(1, 1, 1), 1e-12)) << "the first start synchronised";

    startTake(0.4);

    EXPECT_TRUE(sameBits(cameraOf(tool).getTransform(0.4), camera));
    EXPECT_TRUE(sameBits(figureOf(tool).getTransform(0.4), figure));
}

} // namespace
} // namespace kiv::mrl::addon::test
