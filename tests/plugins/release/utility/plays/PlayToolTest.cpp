/*
 * Covers the plays as a user meets them: their listing, the helpers and meshes of a new one, the
 * controls in their panels, and their behaviour during a take. A play pairs a slider, which is
 * recorded, with a container, which is not; the takes hang the container under a keyed fixture,
 * step the core frame by frame and look at the slider in the fixture's space. The expected
 * positions follow from the shape of the container, a box reaching from -1 to 1 or a cone with a
 * wall at 45 degrees. A failing number there points to the play's motion or to the container's own
 * transform.
 */
#include "CaseName.h"
#include "MathNear.h"
#include "MeshShape.h"
#include "ToolInitChecks.h"
#include "UtilityToolTest.h"

#include "utility/angularplay/CAngularPlayObject.h"
#include "utility/rectangularplay/CRectangularPlayObject.h"
#include "utility/sphericalplay/CSphericalPlayObject.h"

#include "sdk/CCameraPlugin.h"

#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::pi;
using util::test::near;

struct ListedTool {
    int row;
    std::string name;
    std::string aboutText;
};

TEST_F(UtilityToolTest, ThePlaysAndTheCogWheelsAreListedUnderUtility) {
    const std::vector<ListedTool> tools = {
        {27, "AngularPlay",
         "Vexlo AngularPlay is a tool for introducing mechanical plays between two rotating objects."},
        {33, "RectangularPlay",
         "Vexlo RectangularPlay is a tool for introducing a mechanical play between two moving objects."},
        {34, "CogWheels",
         "Vexlo CogWheels enables a rotation transfer from one object to another (located anyware in "
         "space)."},
        {35, "SphericalPlay",
         "Vexlo SphericalPlay is a tool for introducing a mechanical play between two moving objects."}};
    for (const ListedTool& listed : tools) {
        // The folder is the tool's name in lower case, so "CogWheels" is expected in
        // "utility/cogwheels".
        std::string folder = listed.name;
        std::transform(folder.begin(), folder.end(), folder.begin(), ::tolower);
        CCameraPlugin* descriptor = expectBuiltInTool(
            {listed.name, listed.row, "Utility", "utility/" + folder, "Vexlo " + listed.name});
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(descriptor->getAboutText(), listed.aboutText);
        // The test owns the descriptor it was handed and releases it in each pass.
        descriptor->destroyMe();
    }
}

// The container is the suffix of its node's name. The extents are those of the meshes before any
// node transform, while containerScale is read from the node's world transform, which is why the
// cone's mesh can be about 1 wide and its scale 0.1.
struct NewPlayCase {
    std::string name;
    std::string type;
    std::string container;
    std::size_t containerVertexes;
    std::size_t containerTriangles;
    MeshExtent containerExtent;
    std::size_t sliderTriangles;
    MeshExtent sliderExtent;
    Vector3 containerScale;
};

void PrintTo(const NewPlayCase& c, std::ostream* out) {
    *out << c.name;
}

class NewPlay : public UtilityToolTest, public testing::WithParamInterface<NewPlayCase> {};

// A new play stands at the origin: the recorded slider at the scene's root and selected, the
// container under it out of the recorded animation.
TEST_P(NewPlay, StandsAtTheOriginWithTheContainerUnderTheSelectedSlider) {
    const NewPlayCase& c = GetParam();
    // createTool answers with the name of the new instance, and the names of its helper nodes
    // start with it.
    const std::string tool = core().createTool(c.type);
    const ScriptedNode* slider = sceneNode(tool + "_InnerSlider");
    const ScriptedNode* container = sceneNode(tool + "_" + c.container);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(slider->getParent(), nullptr);
    EXPECT_EQ(container->getParent(), slider);
    // Compared exactly: the slider has to be given the identity itself and not a matrix computed
    // close to it.
    EXPECT_EQ(slider->getWorldTransform(0), Matrix());
    EXPECT_TRUE(near(container->getWorldTransform(0).getScaleVector(), c.containerScale));
    EXPECT_EQ(container->getWorldTransform(0).getTranslation(), Vector3());
    EXPECT_FALSE(slider->skipsAnimation);
    EXPECT_TRUE(container->skipsAnimation);
    // Selecting the slider has to be the last call to the host, since a call after it would take
    // its place at the end of the list.
    EXPECT_EQ(adaptor().calls.back(), "select " + tool + "_InnerSlider");
    for (const ScriptedNode* helper : {slider, container}) {
        EXPECT_TRUE(helper->backCull);
        EXPECT_FALSE(helper->wireframe);
    }
    // Written as a float division, like a colour made from byte values, so that the exact
    // comparison holds.
    EXPECT_EQ(container->color[0], 224.0f / 255);
    EXPECT_EQ(slider->color[1], 210.0f / 255);

    EXPECT_EQ(container->mesh.vertexes.size(), c.containerVertexes);
    // The list of faces holds vertex indices, three to a triangle: the box's 12 triangles make 36
    // entries.
    EXPECT_EQ(container->mesh.faces.size(), 3 * c.containerTriangles);
    EXPECT_TRUE(isClosedSurface(container->mesh));
    // A positive volume means that the triangles face outwards. With back faces culled, a mesh
    // wound the other way would be seen from its inside.
    EXPECT_GT(enclosedVolume(container->mesh), 0);
    EXPECT_TRUE(near(extentOf(container->mesh).low, c.containerExtent.low, 1e-9));
    EXPECT_TRUE(near(extentOf(container->mesh).high, c.containerExtent.high, 1e-9));
    EXPECT_EQ(slider->mesh.faces.size(), 3 * c.sliderTriangles);
    EXPECT_TRUE(near(extentOf(slider->mesh).low, c.sliderExtent.low, 1e-12));
    EXPECT_TRUE(near(extentOf(slider->mesh).high, c.sliderExtent.high, 1e-12));
}

// A wall at 45 degrees that is moved out by 0.01 along its normal shifts by 0.01 * sqrt(2), about
// 0.01414, both sideways and along the axis. This gives the rim of 1.01414 here and the cone's
// upper limit in the table below.
const double coneRim = 1 + 0.01 * std::sqrt(2.0);

// The counts of a container depend on each other: a closed triangle mesh without holes through it
// has 2V - 4 triangles, so 8 vertexes go with 12, 114 with 224 and 290 with 576. Whoever changes
// the resolution of a mesh has to change both numbers.
INSTANTIATE_TEST_SUITE_P(Plays, NewPlay,
                         testing::Values(NewPlayCase{"Box",
                                                     "RectangularPlay",
                                                     "RectanglePlay",
                                                     8,
                                                     12,
                                                     {{-1, -1, -1}, {1, 1, 1}},
                                                     36,
                                                     {{-2.2, -2.2, -2.2}, {2.2, 2.2, 2.2}},
                                                     {1, 1, 1}},
                                         NewPlayCase{"Ball",
                                                     "SphericalPlay",
                                                     "SphericPlay",
                                                     114,
                                                     224,
                                                     {{-1, -1, -1}, {1, 1, 1}},
                                                     36,
                                                     {{-2.2, -2.2, -2.2}, {2.2, 2.2, 2.2}},
                                                     {1, 1, 1}},
                                         NewPlayCase{"Cone",
                                                     "AngularPlay",
                                                     "AngularPlay",
                                                     290,
                                                     576,
                                                     {{-coneRim, -coneRim, -1},
                                                      {coneRim, coneRim, 0.01 * std::sqrt(2.0)}},
                                                     36,
                                                     {{-0.26, -0.26, -1.3}, {0.26, 0.26, 0.26}},
                                                     {0.1, 0.1, 2.0}}),
                         CaseName());

// One line for each group title, in brackets, and for each control, in the order in which the
// panel shows them.
struct PanelCase {
    std::string name;
    std::string type;
    std::vector<std::string> lines;
};

void PrintTo(const PanelCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayPanel : public UtilityToolTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(PlayPanel, HoldsTheGroupsInTheirOrder) {
    const PanelCase& c = GetParam();
    // The whole list is compared, so a control that is added, dropped, moved or reworded fails the
    // test.
    EXPECT_EQ(panelLines(*findTool(core().createTool(c.type))), c.lines);
}

const std::string frictionTip =
    "How large the friction is inside of the play. If 0 the slider will glide for a long "
    "time, if large it will stop quickly.";
const std::string rebounceLine =
    "Allow Slight Rebounce: If checked there will be a small rebounce when the slider hits the wall.";
const std::vector<std::string> generalModes = {
    "[General Modes]", "Hide Helpers: Hide Helpers (tool)",
    "Hide Helpers During Recording: Hide Helpers During Recording"};

// The general group comes first, then the play's own with the friction above the rebounce. The box
// and the ball differ in the title of the group and in the label of the friction alone.
std::vector<std::string> glidingPanel(const std::string& group, const std::string& friction) {
    std::vector<std::string> lines = generalModes;
    lines.push_back("[" + group + "]");
    lines.push_back(friction + " 0..1e+08 0.001 1: " + frictionTip + " (tool)");
    lines.push_back(rebounceLine);
    return lines;
}

// The cone has its button group ahead of the general modes, and it has no group of parameters, as
// it knows neither friction nor rebounce.
std::vector<std::string> conePanel() {
    std::vector<std::string> lines = {
        "[Initialization]",
        "Initialize: Sets the AngularPlay's initial relative positions and scales (tool)"};
    lines.insert(lines.end(), generalModes.begin(), generalModes.end());
    return lines;
}

INSTANTIATE_TEST_SUITE_P(Plays, PlayPanel,
                         testing::Values(PanelCase{"Box", "RectangularPlay",
                                                   glidingPanel("RectangularPlay Parameters",
                                                                "Play Wall Friction")},
                                         PanelCase{"Ball", "SphericalPlay",
                                                   glidingPanel("SphericalPlay Parameters", "Play Friction")},
                                         PanelCase{"Cone", "AngularPlay", conePanel()}),
                         CaseName());

// The friction spinner is an input: its property's value is added to the friction at every
// stepped frame.
TEST_F(UtilityToolTest, TheFrictionSpinnersAreTheGlidingPlaysOnlyInputs) {
    // The input's name is "Spinner: " followed by the label in the panel. The two plays label
    // their friction differently, so their inputs differ too, and rewording a label renames the
    // input.
    const std::vector<std::pair<std::string, std::string>> plays = {
        {"RectangularPlay", "Spinner: Play Wall Friction"}, {"SphericalPlay", "Spinner: Play Friction"}};
    for (const auto& [type, input] : plays) {
        const core::Instance& instance = instanceOf(*findTool(core().createTool(type)));
        // The count is asserted first because property 0 is read right after it.
        ASSERT_EQ(instance.getPropertyCount(), 1) << type;
        EXPECT_EQ(instance.getProperty(0)->name, input);
    }
    EXPECT_EQ(instanceOf(*findTool(core().createTool("AngularPlay"))).getPropertyCount(), 0);
}

// The plays on the core's recorder, their containers hung under a moving fixture as a user hangs
// them under the part they follow.
class PlayTakeTest : public UtilityToolTest {
protected:
    // A new play's container hangs under its own slider and would move along with it. Here it is
    // given to a fixture instead, which makes it move independently of the slider. The fixture is
    // keyed but still has no keys: the caller has to add them before the take.
    ScriptedNode& hangUnderFixture(CNode* container) {
        ScriptedNode& fixture = addTransform("Fixture");
        fixture.keyed = true;
        sceneNodeOf(container).setParent(&fixture);
        return fixture;
    }
};

// A fixture that shakes the box to and fro leaves the slider within the box at every frame, and
// the container gets no keys.
TEST_F(PlayTakeTest, TheBoxKeepsItsSliderInsideThroughAShakingTake) {
    auto& play = create<CRectangularPlayObject>("RectangularPlay");
    ScriptedNode& fixture = hangUnderFixture(play.rectanglePlayNode.node);
    ScriptedNode& slider = sceneNodeOf(play.cInnerSliderNode.node);
    // Without friction the slider glides on for longest, so it keeps running into the walls.
    play.cInnerSliderNode.dPlayFriction = 0;
    const std::vector<double> times = frames(30);
    // The tilt and the unequal scales make the box oblique and oblong in the world. A slider held
    // within limits along the world's axes would fail here.
    const util::Quat<double> tilt = util::Quat<double>::fromAxisAngle(Vector3(0, 0, 1), pi / 7);
    // A key one frame before the take, at the same place as frame 0, so the box starts from rest.
    fixture.keys.push_back({-0.04, pose(tilt, Vector3(1, 0.5, 2), {0, 0, 0})});
    for (std::size_t frame = 0; frame < times.size(); ++frame) {
        const double swing = 0.9 * static_cast<double>(frame % 3);
        // Over six frames x runs 0, 0.9, 1.8, 1.8, 0.9, 0 and then repeats. The box moves off,
        // pauses for a frame at each end and reverses, while y follows with 0.3 of the way.
        const double x = frame % 6 < 3 ? swing : 1.8 - swing;
        fixture.keys.push_back({times[frame], pose(tilt, Vector3(1, 0.5, 2), {x, 0.3 * x, 0})});
    }
    core().prepare({&instanceOf(play)}, times.front());
    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        core().tick(times[frame]);
        // The slider has no parent, so its transform is its world transform. The inverse of the
        // fixture takes it into the space of the box, where the walls stand at -1 and 1 whatever
        // the tilt and scale; the 1e-12 below allows for rounding.
        const Vector3 p =
            (fixture.getWorldTransform(times[frame]).inverse() * slider.transform).getTranslation();
        EXPECT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 1 + 1e-12) << "frame " << frame;
    }
    core().finish(times.back());
    EXPECT_TRUE(sceneNodeOf(play.rectanglePlayNode.node).keys.empty());
}

// A cone turned on by 60 degrees a frame drags the pointer along at its apex, on its wall.
TEST_F(PlayTakeTest, TheConeDragsThePointerAtItsApex) {
    auto& play = create<CAngularPlayObject>("AngularPlay");
    ScriptedNode& fixture = hangUnderFixture(play.angularPlayNode.node);
    // Replaces the scale of (0.1, 0.1, 2) that a new cone has. With the identity the wall stands
    // at 45 degrees to the axis, which is the angle expected below.
    sceneNodeOf(play.angularPlayNode.node).transform = Matrix();
    ScriptedNode& slider = sceneNodeOf(play.cInnerSliderNode.node);
    const std::vector<double> times = frames(5);
    for (std::size_t frame = 0; frame < times.size(); ++frame) {
        // The five keys turn the cone about X by 0, 60, 120, 180 and 240 degrees, with its apex
        // kept at (0, 0, 5).
        const double angle = pi / 3 * static_cast<double>(frame);
        fixture.keys.push_back(
            {times[frame], pose(util::Quat<double>::fromAxisAngle({1, 0, 0}, angle), 1, {0, 0, 5})});
    }
    core().prepare({&instanceOf(play)}, times.front());
    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        core().tick(times[frame]);
        const Matrix inCone = fixture.getWorldTransform(times[frame]).inverse() * slider.transform;
        EXPECT_TRUE(near(inCone.getTranslation(), {0, 0, 0})) << "frame " << frame;
        // A step of 60 degrees is wider than the 45 between axis and wall. In frame 1 the pointer
        // is left 60 degrees off the axis and pulled back by 15; after that it would be 45 + 60 =
        // 105 off and is pulled by 60, so it ends each frame on the wall. The min keeps a value
        // rounded to just above 1 from turning acos into NaN.
        EXPECT_NEAR(std::acos(std::min(1.0, inCone.getAxis(2).normalized().z)), pi / 4, 1e-12)
            << "frame " << frame;
    }
    core().finish(times.back());
}

// "Initialize" places the pointer for the host's time and redraws, without an undo step of its own.
TEST_F(PlayTakeTest, InitializePlacesThePointerWithoutAnUndoRecord) {
    auto& play = create<CAngularPlayObject>("AngularPlay");
    // Cleared beforehand, so that finding it set at the end is the work of the button.
    play.firstRun = false;
    // Taken from under the slider, as the cone would otherwise move along when the pointer is
    // placed.
    sceneNodeOf(play.angularPlayNode.node).setParent(nullptr);
    place(play.angularPlayNode.node, pose({}, 1, {3, 0, 0}));
    // The pointer starts away from the apex and at 90 degrees to the cone's axis, so Initialize
    // has to correct both: it moves it to (3, 0, 0) and turns it back to the wall at 45 degrees.
    place(play.cInnerSliderNode.node,
          pose(util::Quat<double>::fromAxisAngle({0, 1, 0}, pi / 2), 1, {0, 0, 0}));
    // A time other than 0, and the result is read at the same time.
    adaptor().time = 0.4;
    adaptor().flushUndoBuffer();
    // The undo buffer and the list of calls are both emptied, so what is found in them later stems
    // from the click.
    adaptor().calls.clear();
    ShownPanel(instanceOf(play)).click("Initialize");
    const Matrix placed = sceneNodeOf(play.cInnerSliderNode.node).getWorldTransform(0.4);
    EXPECT_TRUE(near(placed.getTranslation(), {3, 0, 0}));
    EXPECT_NEAR(std::acos(placed.getAxis(2).z), pi / 4, 1e-12);
    EXPECT_TRUE(play.firstRun);
    EXPECT_NE(std::find(adaptor().calls.begin(), adaptor().calls.end(), "updateFrame"),
              adaptor().calls.end());
    ASSERT_EQ(undoLabels(), std::vector<std::string>{"Initialize"});
    // The click does open a step named after the button, but placing the pointer must put no
    // record into it.
    EXPECT_TRUE(adaptor().undoList.front().records.empty());
}

} // namespace
} // namespace kiv::mrl::addon::test
