#include "ZoomFocusToolFixture.h"

#include "MathNear.h"

#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;
using Quat = util::Quat<double>;

constexpr double step = 1.0 / 25;
const double lowest = std::pow(0.01, 0.2);
const double highest = std::pow(140, 0.2);

// The value a lens key list holds at t.
double keyAt(const std::vector<std::pair<double, double>>& keys, double t) {
    for (const auto& [time, value] : keys) {
        if (std::abs(time - t) < 1e-9) {
            return value;
        }
    }
    ADD_FAILURE() << "no key at " << t;
    return NAN;
}

class ZoomFocusToolFrameTest : public ZoomFocusToolTest {
protected:
    ZoomFocusToolFrameTest() : tool(createZoomFocus()) { bindPads(tool); }

    // Frames 1 to count of a take from 0, each followed by the check with the frame's time.
    void run(
        int count, const std::function<void(double)>& check = [](double) {}) {
        start(tool, 0);
        for (int index = 1; index <= count; ++index) {
            frame(index * step);
            check(index * step);
        }
        end(count * step);
    }

    // The focal input passes the pad's value on unfiltered and unlimited.
    void instantFocus() {
        CVodoRevedUze::CInput& focal = tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION];
        focal.fResponseFactor = 0;
        focal.fChangeLimit = 0;
    }

    CVodoRevedUze::CInput& zoom() { return tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::ZOOM]; }

    CVodoRevedUzeObject& tool;
};

// Turned, scaled by 2 and moved away from the origin.
Matrix cameraPose() {
    Matrix pose = Quat::fromAxisAngle(Vector3(0, 1, 0), 0.5).getTransform();
    pose.setScale(Vector3(2, 2, 2));
    pose.setTranslation(Vector3(1, 2, 3));
    return pose;
}

Matrix placedAt(const Vector3& position) {
    Matrix placement;
    placement.setTranslation(position);
    return placement;
}

struct MarkerCase {
    std::string name;
    double focal;
    Vector3 first;
    Vector3 second;
    // Where the marker lies, relative to the camera in the targets' coordinates.
    Vector3 expected;
};

// The marker keeps the camera's turn and scale and lies on the line through the targets: on the
// first at 0, on the second at 1, beyond them outside.
TEST_F(ZoomFocusToolFrameTest, TheMarkerSlidesOnTheLineThroughTheTargets) {
    instantFocus();
    const std::vector<MarkerCase> cases = {
        {"midway at 0.5", 0.5, Vector3(0, -2, -10), Vector3(0, -2, -5), Vector3(0, -2, -7.5)},
        {"beyond the first target at -0.2", -0.2, Vector3(0, -2, -10), Vector3(0, -2, -5),
         Vector3(0, -2, -11)},
        {"on the second at 1", 1, Vector3(1, 0, -4), Vector3(-3, 1, -6), Vector3(-3, 1, -6)},
        {"pinned where both targets are", 0.7, Vector3(2, 1, -6), Vector3(2, 1, -6), Vector3(2, 1, -6)}};
    cameraOf(tool).transform = cameraPose();
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        firstTargetOf(tool).transform = placedAt(c.first);
        secondTargetOf(tool).transform = placedAt(c.second);
        focalPad.axis.setValue(c.focal);
        run(1);
        Matrix expected = cameraPose();
        expected.setTranslation(cameraPose() * c.expected);
        EXPECT_TRUE(near(markerOf(tool).getWorldTransform(step), expected, 1e-12));
    }
    EXPECT_EQ(adaptor().lentViews, 0);
}

struct FocusCase {
    std::string name;
    // The marker relative to the camera, in its own unscaled frame (looking along -z).
    Vector3 offset;
    double planar;
    double spherical;
};

// Both targets at one place pin the marker there whatever the focal input.
TEST_F(ZoomFocusToolFrameTest, TheTargetDistanceIsTheMarkersDepthOrItsDistance) {
    const std::vector<FocusCase> cases = {{"ahead and aside", Vector3(3, 0, -4), 4, 5},
                                          {"behind the camera", Vector3(0, 1, 2), 0, std::sqrt(5.0)},
                                          {"beside the camera", Vector3(2.5, 0, 0), 0, 2.5},
                                          {"straight ahead", Vector3(0, 0, -7), 7, 7}};
    cameraOf(tool).transform = cameraPose();
    for (const FocusCase& c : cases) {
        for (const bool spherical : {false, true}) {
            SCOPED_TRACE(c.name + (spherical ? ", spherical" : ", planar"));
            tool.cCameraNode.bUseSphericalFocus = spherical;
            // The camera's scale of 2 applies to its children.
            firstTargetOf(tool).transform = secondTargetOf(tool).transform = placedAt(c.offset / 2);
            run(1);
            EXPECT_NEAR(keyAt(cameraOf(tool).targetDistanceKeys, step), spherical ? c.spherical : c.planar,
                        1e-12);
            EXPECT_NEAR(tool.cCameraNode.dTargetDistance, spherical ? c.spherical : c.planar, 1e-12);
        }
    }
}

struct HeldZoomCase {
    std::string name;
    double input;
    double startFieldOfView;
    double endFieldOfView;
};

// A positive input narrows the view. The working value never leaves the roots of the range, and
// the field of view moves one way only, into the bound, and stays there.
TEST_F(ZoomFocusToolFrameTest, AHeldZoomMovesTheFieldOfViewMonotonicallyToItsBoundAndHoldsIt) {
    for (const HeldZoomCase& c :
         {HeldZoomCase{"+1 narrows", 1, 50, 0.01}, HeldZoomCase{"-1 widens", -1, 50, 140}}) {
        SCOPED_TRACE(c.name);
        tool.cVodoRevedUze = CVodoRevedUze();
        cameraOf(tool).fovKeys.clear();
        cameraOf(tool).fov = c.startFieldOfView;
        zoomPad.axis.setValue(c.input);
        const double direction = c.endFieldOfView < c.startFieldOfView ? -1 : 1;
        double previous = c.startFieldOfView;
        run(15 * 25, [&](double t) {
            ASSERT_GE(zoom().fIntegratedInpValue, lowest - 1e-12) << t;
            ASSERT_LE(zoom().fIntegratedInpValue, highest + 1e-12) << t;
            const double fieldOfView = keyAt(cameraOf(tool).fovKeys, t);
            ASSERT_EQ(fieldOfView, tool.cCameraNode.dCurrentFOV) << t;
            ASSERT_GE(direction * (fieldOfView - previous), -1e-12) << t;
            previous = fieldOfView;
            if (t > 12) {
                ASSERT_NEAR(fieldOfView, c.endFieldOfView, 1e-9 * c.endFieldOfView) << t;
            }
        });
    }
}

TEST_F(ZoomFocusToolFrameTest, AFullInputCrossesTheRangeInAboutSevenAndAHalfSeconds) {
    cameraOf(tool).fov = 140;
    zoomPad.axis.setValue(1);
    double reached = 0;
    run(10 * 25, [&](double t) {
        if (reached == 0 && zoom().fIntegratedInpValue <= lowest + 1e-12) {
            reached = t;
        }
    });
    EXPECT_NEAR(reached, (highest - lowest) / 0.3, step);
    EXPECT_NEAR(reached, 7.63, 0.05);
}

TEST_F(ZoomFocusToolFrameTest, AMinimumAtOrAboveTheMaximumHoldsTheMaximum) {
    tool.cCameraNode.minFOV = 100;
    tool.cCameraNode.maxFOV = 60;
    for (const double input : {1.0, -1.0, 0.0}) {
        SCOPED_TRACE(input);
        tool.cVodoRevedUze = CVodoRevedUze();
        zoomPad.axis.setValue(input);
        run(8 * 25, [&](double t) {
            if (t > 4) {
                ASSERT_NEAR(tool.cCameraNode.dCurrentFOV, 60, 1e-9) << t;
            }
        });
    }
}

// Without integration the filtered input blends from the maximum (0) to the minimum (1); the
// negated input of +1 reaches -1, far past the maximum.
TEST_F(ZoomFocusToolFrameTest, AZoomThatDoesNotIntegrateBlendsBetweenTheBounds) {
    zoom().bIsIntegratedValue = false;
    for (const auto& [input, fieldOfView] :
         std::vector<std::pair<double, double>>{{0, 140}, {-1, 0.01}, {1, 279.99}}) {
        SCOPED_TRACE(input);
        zoomPad.axis.setValue(input);
        run(10 * 25);
        EXPECT_NEAR(tool.cCameraNode.dCurrentFOV, fieldOfView, 1e-9);
        EXPECT_NEAR(keyAt(cameraOf(tool).fovKeys, 10), fieldOfView, 1e-9);
    }
}

TEST_F(ZoomFocusToolFrameTest, AFirstTakeStartsTheZoomAtTheLensFieldOfView) {
    cameraOf(tool).fov = 60;
    start(tool, 0);
    EXPECT_EQ(tool.cCameraNode.dCurrentFOV, 60);
    EXPECT_EQ(zoom().fIntegratedInpValue, std::pow(60, 0.2));
    EXPECT_EQ(zoom().fFilteredInpValue, std::pow(60, 0.2));
    for (int index = 1; index <= 10; ++index) {
        frame(index * step);
        EXPECT_NEAR(keyAt(cameraOf(tool).fovKeys, index * step), 60, 1e-12) << index;
    }
    end(10 * step);
}

// The law gives 1 degree whatever the working value; nothing infinite or undefined is keyed.
TEST_F(ZoomFocusToolFrameTest, AnExponentOfZeroKeepsOneDegreeAndKeysOnlyNumbers) {
    tool.cCameraNode.dIntegrationSpeedExponent = 0;
    zoomPad.axis.setValue(1);
    run(50, [&](double t) { ASSERT_EQ(keyAt(cameraOf(tool).fovKeys, t), 1) << t; });
    for (std::size_t index = 0; index < 2; ++index) {
        for (util::AVar_Linear<double>* history : tool.cVodoRevedUze.linearStates(index)) {
            for (const auto& key : history->getKeys()) {
                ASSERT_TRUE(std::isfinite(key.value)) << index << " at " << key.time;
            }
        }
    }
}

// Each frame keys the five states of both inputs from the frame's values.
TEST_F(ZoomFocusToolFrameTest, EveryFrameKeysTheFiveStatesOfBothInputs) {
    tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION].bIsTrinaryStateValue = true;
    focalPad.axis.setValue(0.9);
    zoomPad.axis.setValue(-0.5);
    run(5, [&](double t) {
        for (std::size_t index = 0; index < 2; ++index) {
            const CVodoRevedUze::CInput& input = tool.cVodoRevedUze.cDILpcInput[index];
            const CVodoRevedUze& dynamics = tool.cVodoRevedUze;
            ASSERT_EQ(dynamics.ancDILpcInput[index].getKeys().back().time, t);
            EXPECT_EQ(dynamics.ancDILpcInput[index](t), input.fFilteredInpValue);
            EXPECT_EQ(dynamics.ancDILpcInputPrevLimitedInpValue[index](t), input.fPrevLimitedInpValue);
            EXPECT_EQ(dynamics.ancDILpcInputFilterMem[index](t), input.fFilterMem);
            EXPECT_EQ(dynamics.ancDILpcInputfIntegratedInpValue[index](t), input.fIntegratedInpValue);
            EXPECT_EQ(dynamics.ancDILpcInputiTrinaryState[index](t), input.iTrinaryState);
        }
    });
    EXPECT_EQ(tool.cVodoRevedUze.ancDILpcInputiTrinaryState[0](5 * step), 1);
    EXPECT_EQ(tool.cVodoRevedUze.ancDILpcInput[1].getKeys().size(), 5u);
    EXPECT_EQ(adaptor().lentViews, 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
