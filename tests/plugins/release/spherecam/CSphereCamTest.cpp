#include "spherecam/CSphereCam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;
using Vector3 = util::Vector3<double>;

constexpr double frame = 0.04;

// The model as a first take starts it: the follow sphere on the target and the camera 10 units
// along the target's +Z, unturned relative to it.
CSphereCam startedAt(const QTransform& target) {
    CSphereCam model;
    model.qTransSphere = model.qTransSphereW = model.qTransTarget = target;
    model.qTransCamW = model.qTransCamTarget = QTransform(target * Vector3(0, 0, 10), target.rotation);
    model.distance = 10;
    return model;
}

// The model at a first start over a still target at the origin, one input held at full and passed
// through its filters unsmoothed.
CSphereCam heldAtFull(CSphereCam::Input which) {
    CSphereCam model = startedAt(QTransform());
    model.cInput[which].dResponseFactor = 1;
    model.cInput[which].dValue = 1;
    return model;
}

// One frame as the tool steps it: the zoom scaled by a tenth of the camera's distance.
void stepToward(CSphereCam& model, const QTransform& target) {
    const double zoomScale = 0.1 * (target.translation - model.qTransCamW.translation).getLength();
    model.fnMoveOneStep(target, zoomScale, frame);
}

Vector3 viewAxis(const CSphereCam& model) {
    return model.qTransCamW.rotation * Vector3(0, 0, -1);
}

QTransform turnedAboutY(double angle, const Vector3& at) {
    return QTransform(at, Quat::fromAxisAngle(Vector3(0, 1, 0), angle));
}

void expectNear(const Vector3& actual, const Vector3& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CSphereCamTest, AtRestTheCameraStaysOnTheTargetsZAxisAndFollowsIt) {
    const QTransform start = turnedAboutY(0.3, Vector3(1, 2, 3));
    CSphereCam model = startedAt(start);
    stepToward(model, start);
    expectNear(model.qTransCamW.translation, start * Vector3(0, 0, 10), 1e-12);

    // Moved and turned, the target drags the sphere after it; held still there, the camera settles
    // on the new +Z axis, looking at the target.
    const QTransform moved = turnedAboutY(1.2, Vector3(-4, 0, 5));
    for (int step = 0; step < 400; ++step) {
        stepToward(model, moved);
    }
    expectNear(model.qTransCamW.translation, moved * Vector3(0, 0, 10), 1e-9);
    expectNear(viewAxis(model), moved.rotation * Vector3(0, 0, -1), 1e-9);
}

TEST(CSphereCamTest, WithTheGyroTurningTheTargetLeavesTheCameraWhereItWas) {
    const QTransform start = turnedAboutY(0, Vector3(0, 0, 0));
    CSphereCam model = startedAt(start);
    model.useGyro = true;
    const QTransform turned = turnedAboutY(1.0, Vector3(0, 0, 0));
    for (int step = 0; step < 100; ++step) {
        stepToward(model, turned);
    }
    expectNear(model.qTransCamW.translation, Vector3(0, 0, 10), 1e-12);
    expectNear(viewAxis(model), Vector3(0, 0, -1), 1e-12);

    const QTransform movedAway = turnedAboutY(1.0, Vector3(3, 0, 0));
    for (int step = 0; step < 400; ++step) {
        stepToward(model, movedAway);
    }
    expectNear(model.qTransCamW.translation, Vector3(3, 0, 10), 1e-9);
}

TEST(CSphereCamTest, ForwardInputShortensTheRadiusByTwoPercentAFrame) {
    const QTransform still;
    CSphereCam model = heldAtFull(CSphereCam::ForwardBackward);
    double previous = 10;
    for (int step = 0; step < 30; ++step) {
        stepToward(model, still);
        const double now = model.qTransCamW.translation.getLength();
        EXPECT_NEAR(now, 0.98 * previous, 1e-12) << step;
        previous = now;
    }
}

// The maximum's spinner is driven by an input past its bound: the zoom then goes as at the bound,
// a fifth of the distance per frame, and never carries the camera through the target.
TEST(CSphereCamTest, AZoomMaximumDrivenPastItsSpinnerZoomsAsAtItsBound) {
    const QTransform still;
    for (const double held : {1.0, -1.0}) {
        SCOPED_TRACE(held);
        CSphereCam model = heldAtFull(CSphereCam::ForwardBackward);
        model.cInput[CSphereCam::ForwardBackward].dMaximum = held * 1e16;
        double previous = 10;
        for (int step = 0; step < 10; ++step) {
            stepToward(model, still);
            const double now = model.qTransCamW.translation.getLength();
            EXPECT_NEAR(now, (1 - held * 0.2) * previous, 1e-9 * previous) << step;
            EXPECT_GT(model.qTransCamW.translation.z, 0) << step;
            previous = now;
        }
    }
}

// Held back at the largest maximum, the zoom by a share of the distance grows until a step would
// move the camera faster than 1e5 m/s; from there on the radius grows at that speed and never
// overflows.
TEST(CSphereCamTest, AHeldZoomBackGoesNoFasterThanAFullLinearInput) {
    const QTransform still;
    CSphereCam model = heldAtFull(CSphereCam::ForwardBackward);
    model.cInput[CSphereCam::ForwardBackward].dValue = -1;
    model.cInput[CSphereCam::ForwardBackward].dMaximum = 2;
    const double reach = 1e7 * frame;
    double previous = model.distance;
    double lastStep = 0;
    for (int step = 0; step < 120; ++step) {
        stepToward(model, still);
        lastStep = model.distance - previous;
        ASSERT_GT(lastStep, 0) << step;
        ASSERT_LE(lastStep, reach * (1 + 1e-12)) << step;
        previous = model.distance;
    }
    EXPECT_NEAR(lastStep, reach, 1e-9 * reach);
}

TEST(CSphereCamTest, ARadiusBelowTheLeastIsRestoredAndThatStepIgnoresTheInput) {
    const QTransform still;
    CSphereCam model = heldAtFull(CSphereCam::ForwardBackward);
    model.distance = 0.01;
    stepToward(model, still);
    EXPECT_EQ(model.distance, model.minDistance);
    stepToward(model, still);
    EXPECT_LT(model.distance, model.minDistance);
}

TEST(CSphereCamTest, SidewaysInputFliesAroundTheCentreStillLookingAtIt) {
    const QTransform still;
    CSphereCam model = heldAtFull(CSphereCam::RightLeft);
    stepToward(model, still);
    // Half-angle 0.03: the camera turned by 0.06 about +Y, around the centre.
    expectNear(model.qTransCamW.translation, Vector3(10 * std::sin(0.06), 0, 10 * std::cos(0.06)), 1e-12);
    expectNear(viewAxis(model), model.qTransCamW.translation * -0.1, 1e-12);
}

// With the regulator at rest the roll is taken out after every frame, so a held roll input rolls
// the camera by one frame's turn and never further; released, the camera is level at once.
TEST(CSphereCamTest, ARollDoesNotBuildUpWhileTheRegulatorRests) {
    const QTransform still;
    CSphereCam model = heldAtFull(CSphereCam::Roll);
    for (int step = 0; step < 3; ++step) {
        stepToward(model, still);
        expectNear(model.qTransCamW.rotation * Vector3(0, 1, 0), Vector3(std::sin(0.06), std::cos(0.06), 0),
                   1e-12);
    }
    model.cInput[CSphereCam::Roll].dValue = 0;
    stepToward(model, still);
    expectNear(model.qTransCamW.rotation * Vector3(0, 1, 0), Vector3(0, 1, 0), 1e-12);
}

// A regulator held at full pulls only half the roll out a frame (10 × 0.05), so a held roll builds
// up beyond one frame's turn.
TEST(CSphereCamTest, ARollBuildsUpWhileTheRegulatorIsHeld) {
    const QTransform still;
    CSphereCam model = heldAtFull(CSphereCam::Roll);
    model.cInput[CSphereCam::AntiRoll].dResponseFactor = 1;
    model.cInput[CSphereCam::AntiRoll].dValue = 1;
    for (int step = 0; step < 5; ++step) {
        stepToward(model, still);
    }
    const Vector3 up = model.qTransCamW.rotation * Vector3(0, 1, 0);
    EXPECT_GT(up.x, std::sin(0.1));
    EXPECT_LT(up.x, std::sin(0.3));
}

// A response factor set (or driven) anywhere, and whether both stages then take the scaled raw
// value at once.
struct FactorCase {
    std::string name;
    double responseFactor;
    // Whether both stages take the scaled raw value at once.
    bool passesStraight;
};

void PrintTo(const FactorCase& c, std::ostream* out) {
    *out << c.name;
}

class InputFactorTest : public testing::TestWithParam<FactorCase> {};

TEST_P(InputFactorTest, FactorsOutsideTheirRangeActAsItsBounds) {
    CSphereCam model;
    SphereCamInput& input = model.cInput[CSphereCam::RightLeft];
    input.dResponseFactor = GetParam().responseFactor;
    input.dValue = 1;
    for (int step = 0; step < 50; ++step) {
        model.fnFilterInputValues(frame);
        ASSERT_TRUE(std::isfinite(input.dFiltered)) << step;
        ASSERT_LE(std::fabs(input.dFiltered), input.dMaximum) << step;
        if (GetParam().passesStraight) {
            ASSERT_EQ(input.dFiltered, input.dMaximum) << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, InputFactorTest,
                         testing::Values(FactorCase{"Zero", 0, true}, FactorCase{"Negative", -0.5, true},
                                         FactorCase{"PanelLeast", -1e16, true}, FactorCase{"One", 1, true},
                                         FactorCase{"DrivenPastOne", 7, true},
                                         FactorCase{"DrivenFarPastOne", 1e18, true},
                                         FactorCase{"Default", 0.2, false}),
                         [](const testing::TestParamInfo<FactorCase>& info) { return info.param.name; });

// A response setting a damaged record holds beyond its panel range, and the bound it acts as.
struct ResponseCase {
    std::string name;
    double CSphereCam::*setting;
    double loaded;
    double bound;
};

void PrintTo(const ResponseCase& c, std::ostream* out) {
    *out << c.name;
}

class ResponseSettingTest : public testing::TestWithParam<ResponseCase> {};

// Flown around a target that moves and turns, with a roll the regulator pulls out, a model with the
// damaged setting steps as one with the bound, bit for bit, so its stages never run off.
TEST_P(ResponseSettingTest, ASettingBeyondItsPanelRangeActsAsTheBound) {
    CSphereCam damaged = startedAt(QTransform());
    CSphereCam bounded = damaged;
    damaged.*GetParam().setting = GetParam().loaded;
    bounded.*GetParam().setting = GetParam().bound;
    for (CSphereCam* model : {&damaged, &bounded}) {
        for (const CSphereCam::Input input :
             {CSphereCam::RightLeft, CSphereCam::Roll, CSphereCam::AntiRoll}) {
            model->cInput[input].dResponseFactor = 1;
            model->cInput[input].dValue = 1;
        }
    }
    for (int step = 0; step < 60; ++step) {
        const QTransform target = turnedAboutY(0.05 * step, Vector3(0.3 * step, 0, -0.1 * step));
        stepToward(damaged, target);
        stepToward(bounded, target);
        ASSERT_EQ(damaged.qTransCamW.translation, bounded.qTransCamW.translation) << step;
        ASSERT_EQ(damaged.qTransCamW.rotation.x, bounded.qTransCamW.rotation.x) << step;
        ASSERT_EQ(damaged.qTransCamW.rotation.y, bounded.qTransCamW.rotation.y) << step;
        ASSERT_EQ(damaged.qTransCamW.rotation.z, bounded.qTransCamW.rotation.z) << step;
        ASSERT_EQ(damaged.qTransCamW.rotation.w, bounded.qTransCamW.rotation.w) << step;
    }
    ASSERT_TRUE(std::isfinite(bounded.qTransCamW.translation.getLength()));
    ASSERT_TRUE(std::isfinite(bounded.qTransCamW.rotation.getLength()));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ResponseSettingTest,
    testing::Values(ResponseCase{"FollowPositionNegative", &CSphereCam::followPosResponse, -5, 1e-8},
                    ResponseCase{"FollowOrientationNegative", &CSphereCam::followOrientResponse, -0.5, 1e-8},
                    ResponseCase{"CameraPositionThree", &CSphereCam::camPosResponse, 3, 1},
                    ResponseCase{"CameraPositionNegative", &CSphereCam::camPosResponse, -2, 1e-8},
                    ResponseCase{"CameraOrientationThree", &CSphereCam::camOrientResponse, 3, 1},
                    ResponseCase{"AntiRollHuge", &CSphereCam::antiRollResponse, 1e300, 1},
                    ResponseCase{"AntiRollNegative", &CSphereCam::antiRollResponse, -4, 1e-8}),
    [](const testing::TestParamInfo<ResponseCase>& info) { return info.param.name; });

TEST(CSphereCamTest, ResettingClearsOnlyTheSecondStages) {
    CSphereCam model;
    for (SphereCamInput& input : model.cInput) {
        input.dFirstStage = 0.5;
        input.dFiltered = 0.25;
    }
    model.fnResetFilteredInputValues();
    for (const SphereCamInput& input : model.cInput) {
        EXPECT_EQ(input.dFirstStage, 0.5) << input.name;
        EXPECT_EQ(input.dFiltered, 0) << input.name;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
