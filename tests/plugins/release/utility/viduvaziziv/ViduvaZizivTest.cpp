/*
 * Drives a CViduvaZizivObject through its panel, its undo steps, its save data and its takes in a
 * scripted scene, and compares the gears, the chain and the scene nodes with values worked out by
 * hand. A base fixture makes one tool and offers the helpers; later fixtures add a chain round two
 * gears with a take already running, or an independent model of the loop to measure steps against.
 * The lengths shared throughout are a gear radius of 2, a step length of 0.84 and half a step's
 * thickness of 0.05, so steps ride at 2.05 from a gear's axis. The movement tests go in a fixed
 * order: bring the rig to unit size, add gears, lay the chain, bind the stick, then run frames.
 * Closing the scene ends the tool, so tests that reload go on with the tool they find afterwards.
 */
#include "CaseName.h"
#include "MathNear.h"
#include "MeshShape.h"
#include "SavedToolState.h"
#include "UtilityToolTest.h"

#include "common/sharedmeshes/SharedHelperMeshes.h"
#include "utility/viduvaziziv/CViduvaZizivObject.h"

#include "gui/ModalDriver.h"

#include "kiv/gui/commoncontrol/Modes.h"
#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::pi;
using util::test::near;
using util::xml::Element;
using util::xml::Tag;
using util::xml::TagWithData;
using Gear = CViduvaZizivObject::CGear;
using Step = CViduvaZizivObject::CChain::Step;

// Turns degrees into radians, so that a drive turn can be compared with a length: 5 degrees at
// radius 2 is a rim travel of 5 × degree × 2 = 0.1745.
constexpr double degree = pi / 180;

// Sets only the three diagonal terms and the translation, so it relies on a new Matrix being the
// identity. A scale of 0 is allowed and gives a matrix without an inverse, which the tests of rigs
// scaled to nothing depend on.
Matrix scaledAt(double scale, const Vector3& position) {
    Matrix m;
    m.m[0] = m.m[5] = m.m[10] = scale;
    m.setTranslation(position);
    return m;
}

// The gears' axle is the X axis, so this is a gear's spin. Multiplied on the right of a placement
// it turns the gear where it stands: scaledAt(1, p) * turnAboutX(30) still has its origin at p.
Matrix turnAboutX(double degrees) {
    Matrix turn;
    turn.rotate(degrees, 1, 0, 0);
    return turn;
}

// Base of all fixtures here. It holds one new tool with its drive gear, and its helpers work
// either through the panel, as a user would, or directly on the tool and its nodes when a test
// needs an exact rig.
class ViduvaZizivTest : public UtilityToolTest {
protected:
    // This is the first tool of its kind in the scene, hence the "ViduvaZiziv_01" in the expected
    // names. A tool made later in the same test becomes "ViduvaZiziv_02".
    ViduvaZizivTest() : chain(create<CViduvaZizivObject>("ViduvaZiziv")) {}

    CInterface& scene() { return *chain.host; }
    std::vector<std::string> names(const std::vector<Gear*>& list) {
        std::vector<std::string> result;
        for (const Gear* gear : list) {
            result.push_back(gear->name);
        }
        return result;
    }
    // Opens the tool's panel, clicks the labels in the given order within that one panel, and
    // returns the messages shown meanwhile. Callers that ignore the result let unexpected messages
    // pass unnoticed, so a test about messages must compare it.
    std::vector<std::string> press(const std::vector<std::string>& labels) {
        return messagesShownBy([&] {
            ShownPanel panel(instanceOf(chain));
            for (const std::string& label : labels) {
                panel.click(label);
            }
        });
    }
    // The chassis, the drive gear and the template step unscaled at the origin, so that lengths in
    // chassis space are world lengths.
    void unscaledRig() {
        // The chassis has to come first: the drive gear hangs under it, and a world transform
        // given to a child holds only as long as its parent stays where it is.
        scene().setWorldTransform(chain.chassi->node, 0, Matrix());
        scene().setWorldTransform(chain.driveGear->node, 0, Matrix());
        // Set in the parent's space, not the world's. With the chassis already at the identity the
        // two agree, and a step is then exactly 0.84 long.
        scene().setTransform(chain.templateStep, 0, Matrix());
    }
    // A further gear of the unscaled rig, scaled and placed in chassis space.
    Gear& addGearAt(const Vector3& position, bool inner, double scale = 1) {
        // Named by its index in the list, as the "Add Gear" button does it. The drive gear takes
        // index 0, so the first gear added here is "gear1".
        Gear* gear = new Gear(&chain, "gear" + std::to_string(chain.gears.size()), 2.0, inner, 0);
        // Put straight into the list without the button, so the number of steps is not recounted
        // as it is after a click on "Add Gear". Tests can therefore count on the default of 13
        // steps.
        chain.gears.push_back(gear);
        // A world transform equals a chassis-space one only while the chassis is at the identity,
        // so unscaledRig must have run before this.
        scene().setWorldTransform(gear->node, 0, scaledAt(scale, position));
        return *gear;
    }
    Vector3 positionOf(const Gear& gear) { return gear.getWorldTransform(0).getTranslation(); }
    // A new tool made from that template data, as the core makes one from a template.
    static CViduvaZizivObject* createFrom(const Element& customData) {
        // The state is taken while the fixture's tool still lives, since closeScene below destroys
        // it. The loaded tool carries the same name but is a different object.
        Element state = saveState();
        Element& tool = *toolElement(state, "ViduvaZiziv_01");
        // Both the saved data and any template data must go, so that the given element is the only
        // source from which the loaded tool can learn its gears and step count.
        removeChildren(tool, "savedata");
        removeChildren(tool, "customdata");
        tool << customData;
        // From here on the fixture's `chain` refers to a destroyed tool; callers may only use the
        // pointer returned.
        closeScene();
        addState(state);
        return find<CViduvaZizivObject>("ViduvaZiziv_01");
    }
    // Read in the parent's space at time 0. Steps hang under the chassis, so this is a
    // chassis-space position whatever the chassis's own transform is.
    static Vector3 positionOf(const Step& step) {
        return sceneNodeOf(step.node).getTransform(0).getTranslation();
    }
    // Runs the action, answering every question box with the button of that text.
    static void answering(const std::string& answer, const std::function<void()>& action) {
        // Question boxes are wanted only while the action runs, so silent mode is switched off
        // here and on again at the end. The tests outside this helper count on it being on.
        gui::commoncontrol::Modes::silentmode = false;
        // The driver has to exist before the action starts and outlive it, because a modal box
        // blocks inside the action and can only be answered from there.
        const gui::testkind::ModalDriver user(
            gui::testkind::ModalDriver::Target::Modal, [&answer](QWidget* shown) {
                if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                    for (QAbstractButton* button : box->buttons()) {
                        // Qt marks a button's shortcut letter with '&' in its text, so "&Yes" has
                        // to lose it before it can equal "Yes". An empty answer matches no
                        // labelled button, which suits the cases where no question is expected.
                        if (button->text().remove('&').toStdString() == answer) {
                            button->click();
                        }
                    }
                }
                return false;
            });
        action();
        gui::commoncontrol::Modes::silentmode = true;
    }

    // A reference to a tool owned by the core, not by the fixture. It is valid until the scene is
    // closed, and a test that closes the scene must not touch it again.
    CViduvaZizivObject& chain;
};

TEST_F(ViduvaZizivTest, ANewToolHangsTheDriveGearAndTheTemplateStepUnderTheSelectedChassis) {
    ScriptedNode& chassis = sceneNodeOf(chain.chassi->node);
    ScriptedNode& drive = sceneNodeOf(chain.driveGear->node);
    ScriptedNode& templateStep = sceneNodeOf(chain.templateStep);
    ScriptedNode& trackDirection = sceneNodeOf(chain.trackDirection);
    EXPECT_EQ(chassis.getObjectName(), "ViduvaZiziv_01_chassi");
    EXPECT_EQ(chassis.getParent(), nullptr);
    // A tenth of full size, 0.2 above the ground. The drive gear below has the same world
    // transform, which means it sits at the identity under the chassis.
    EXPECT_EQ(chassis.getWorldTransform(0), scaledAt(0.1, {0, 0.2, 0}));
    EXPECT_TRUE(chassis.skipsAnimation);
    EXPECT_EQ(chassis.mesh.vertexes.size(), 40u);
    EXPECT_FALSE(chassis.wireframe);
    EXPECT_EQ(chassis.color[0], 224.0f / 255);
    EXPECT_EQ(chassis.color[1], 86.0f / 255);
    EXPECT_EQ(chassis.color[2], 86.0f / 255);
    EXPECT_EQ(drive.getObjectName(), "ViduvaZiziv_01_driveGear");
    EXPECT_EQ(drive.getParent(), &chassis);
    EXPECT_EQ(drive.getWorldTransform(0), scaledAt(0.1, {0, 0.2, 0}));
    EXPECT_FALSE(drive.skipsAnimation);
    EXPECT_EQ(drive.color[1], 143.0f / 255);
    EXPECT_EQ(drive.mesh.vertexes.size(), 26u);
    // Three indices for each of 48 triangles. That fits the 26 vertices: a closed triangle surface
    // without a hole has 2 × 26 − 4 = 48 faces.
    EXPECT_EQ(drive.mesh.faces.size(), 144u);
    EXPECT_TRUE(isClosedSurface(drive.mesh));
    EXPECT_GT(enclosedVolume(drive.mesh), 0);
    // These extents give the sizes the other tests use: radius 2 in Y and Z, and an axle along X
    // with 0.9 of width to either side.
    EXPECT_TRUE(near(extentOf(drive.mesh).low, {-0.9, -2, -2}, 1e-12));
    EXPECT_TRUE(near(extentOf(drive.mesh).high, {0.9, 2, 2}, 1e-12));
    EXPECT_EQ(templateStep.getObjectName(), "ViduvaZiziv_01_templateStep");
    EXPECT_EQ(templateStep.getParent(), &chassis);
    EXPECT_TRUE(templateStep.skipsAnimation);
    EXPECT_TRUE(isClosedSurface(templateStep.mesh));
    // The step reaches 0.42 along Z and 0.05 along Y from its middle. From this come the step
    // length 2 × 0.42 = 0.84 and the distance 2 + 0.05 = 2.05 at which steps ride round a gear.
    EXPECT_TRUE(near(extentOf(templateStep.mesh).high, {2.5, 0.05, 0.42}, 1e-12));
    EXPECT_EQ(trackDirection.getObjectName(), "ViduvaZiziv_01_TrackDirection");
    EXPECT_EQ(trackDirection.getParent(), &drive);
    EXPECT_TRUE(trackDirection.skipsAnimation);
    EXPECT_EQ(trackDirection.mesh.vertexes.size(), 318u);
    // The shared sign drawn eleven times its size.
    const MeshExtent sign = extentOf(CMesh_TrackDirectionMesh());
    EXPECT_TRUE(near(extentOf(trackDirection.mesh).low, sign.low * 11.0, 1e-12));
    EXPECT_TRUE(near(extentOf(trackDirection.mesh).high, sign.high * 11.0, 1e-12));
    EXPECT_FALSE(trackDirection.wireframe);
    EXPECT_EQ(std::vector<float>(std::begin(trackDirection.color), std::end(trackDirection.color)),
              (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(trackDirection.getTransform(0), Matrix());
    EXPECT_EQ(names(chain.gears), std::vector<std::string>{"driveGear"});
    const auto& calls = adaptor().calls;
    // Searched from the end, because making the nodes may itself select things and only the final
    // selection is what the user sees. The test rfind(text, 0) == 0 is true just when the call
    // starts with "select ".
    const auto lastSelection = std::find_if(
        calls.rbegin(), calls.rend(), [](const std::string& call) { return call.rfind("select ", 0) == 0; });
    // Needed before the next line, which would otherwise dereference the end of the list if
    // nothing had been selected.
    ASSERT_NE(lastSelection, calls.rend());
    EXPECT_EQ(*lastSelection, "select ViduvaZiziv_01_chassi");
}

TEST_F(ViduvaZizivTest, ThePanelBindsTheChainSettingsAndReportsEveryButton) {
    // Compares the whole panel, in order and with its tooltips, so a control that is added, moved
    // or reworded has to be changed here as well. The labels matter beyond this test: press and
    // onEvent find their action by the same texts.
    EXPECT_EQ(
        panelLines(chain),
        (std::vector<std::string>{
            "[General Modes]",
            "Hide Helpers:  (tool)",
            "Hide Helpers During Recording:  (tool)",
            "[Gears Creation]",
            "Inner Gear: If checked, the gear is created as an inner gear (tool)",
            "Add Gear: Creates a new Gear in the scene (tool)",
            "Remove Gear: Removes the previously created Gear (tool)",
            "[Chain Properties]",
            "Select All Steps in Chain:  (tool)",
            "[Chain Creation Properties]",
            "Number of Steps: Set number steps to be created",
            "Calculate Number of Steps: Calculates the number of steps needed with the gap specified and "
            "current gear setup (tool)",
            spinnerLine("Gap Between Steps", -10, 10, 0.1, 10, "Set gap between the steps"),
            "Calculate Gap: Calculates the gap needed with the number of steps specified and current gear "
            "setup (tool)",
            "Create Chain: Creates a chain around the gears (tool)",
            "+: Adds a step to the chain (tool)",
            "-: Removes a step to the chain (tool)",
            "Remove Chain: Removes the Chain and enables Gear manipulation (tool)",
            "[DriveGear Rotation Speed]",
            spinnerLine("Maximum (Input Driven) Rotation Speed", -50, 50, 0.1, 10,
                        "Set how fast the DriveGear will rotate on input.")}));
    ASSERT_NE(chain.forwardBackward, nullptr);
    // The panel and the tool must share one property object. The movement tests bind a stick to
    // chain.forwardBackward and expect that to be the tool's input.
    EXPECT_EQ(instanceOf(chain).getProperty("Forward/Backward"), chain.forwardBackward);
}

// One run of clicks. innerGear is the state of the check box before the first click; the three
// lists are what must stand afterwards, with the gear names in list order.
struct GearEditCase {
    std::string name;
    bool innerGear;
    std::vector<std::string> clicks;
    std::vector<std::string> gears;
    std::vector<std::string> removedGears;
    std::vector<std::string> messages;
};

// GoogleTest finds this by the argument's type and prints a failing parameter with it. Without it
// the report would show the struct's raw bytes. The other case structs have one for the same
// reason.
void PrintTo(const GearEditCase& c, std::ostream* out) {
    *out << c.name;
}

class GearEdits : public ViduvaZizivTest, public testing::WithParamInterface<GearEditCase> {};

TEST_P(GearEdits, KeepTheGearListsAndTellWhatCannotBeDone) {
    const GearEditCase& c = GetParam();
    // Set directly rather than by a click, since a click would toggle it from whatever state it is
    // in.
    chain.innerGear = c.innerGear;
    EXPECT_EQ(press(c.clicks), c.messages);
    EXPECT_EQ(names(chain.gears), c.gears);
    EXPECT_EQ(names(chain.removedGears), c.removedGears);
    for (const Gear* gear : chain.gears) {
        // The drive gear is an inner gear whatever the check box says; a gear added later takes
        // the state the box had when it was added.
        EXPECT_EQ(gear->innerGear, gear == chain.driveGear || c.innerGear) << gear->name;
        EXPECT_EQ(sceneNodeOf(gear->node).getParent(), &sceneNodeOf(chain.chassi->node)) << gear->name;
    }
}

// Names come from the current list length, so after two adds and a remove the next gear is "gear2"
// again while the removed "gear2" waits in the other list. The two clicks on "Inner Gear" return
// the box to its first state and must touch neither list.
INSTANTIATE_TEST_SUITE_P(
    Clicks, GearEdits,
    testing::Values(
        GearEditCase{"TwoAddsNameGearsByTheirPlace",
                     true,
                     {"Add Gear", "Add Gear"},
                     {"driveGear", "gear1", "gear2"},
                     {},
                     {}},
        GearEditCase{
            "AnAddWithInnerGearClearMakesAnOuterGear", false, {"Add Gear"}, {"driveGear", "gear1"}, {}, {}},
        GearEditCase{"AnAddAfterARemoveTakesTheRemovedName",
                     true,
                     {"Add Gear", "Add Gear", "Remove Gear", "Add Gear"},
                     {"driveGear", "gear1", "gear2"},
                     {"gear2"},
                     {}},
        GearEditCase{"TheDriveGearCannotBeRemoved",
                     true,
                     {"Remove Gear"},
                     {"driveGear"},
                     {},
                     {"Remove Gear: Cannot remove the driveGear."}},
        GearEditCase{
            "TickingInnerGearChangesNothingElse", true, {"Inner Gear", "Inner Gear"}, {"driveGear"}, {}, {}}),
    CaseName());

// The host makes no node for the user's action: the user is told once, by the tool's name, and
// the tool is left without that node.
struct RefusedNodeCase {
    std::string name;
    // The name without the tool's prefix, as the tool's node request is matched, not the full
    // object name in the scene.
    std::string nodeName;
    // The node the action made.
    CNode* (*act)(ViduvaZizivTest&);
    // The expected text starts with the tool's name, so for a second tool it reads
    // "ViduvaZiziv_02", not "_01".
    std::string message;
};

void PrintTo(const RefusedNodeCase& c, std::ostream* out) {
    *out << c.name;
}

// The actions are public static functions so that the parameter list outside the class can take
// their addresses.
class RefusedNode : public ViduvaZizivTest, public testing::WithParamInterface<RefusedNodeCase> {
public:
    static CNode* addGear(ViduvaZizivTest& test) {
        // The case struct is declared before this class, so its function pointer can only take the
        // base fixture. The cast is valid because the test passes itself, and it is needed because
        // protected members such as press may be used here only through this class.
        RefusedNode& self = static_cast<RefusedNode&>(test);
        self.press({"Add Gear"});
        // The gear stays in the list even though the host made no node for it, so code that walks
        // the gears can meet a null node.
        return self.chain.gears.back()->node;
    }
    // Makes a second tool beside the fixture's own, which was made before any node was refused.
    static CNode* newTool(ViduvaZizivTest&) { return create<CViduvaZizivObject>("ViduvaZiziv").templateStep; }
};

TEST_P(RefusedNode, TellsTheUserOnceByTheToolsName) {
    const RefusedNodeCase& c = GetParam();
    adaptor().refusedNodes = {c.nodeName};
    // Starts as a node that exists, so that the final check for null can pass only if the action
    // ran and returned null.
    CNode* made = chain.chassi->node;
    const std::vector<std::string> seen = messagesShownBy([&] { made = c.act(*this); });
    // The refusal is lifted before the checks and the teardown, so that it touches no node but the
    // one under test.
    adaptor().refusedNodes.clear();
    EXPECT_EQ(seen, std::vector<std::string>{c.message});
    EXPECT_EQ(made, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Nodes, RefusedNode,
                         testing::Values(RefusedNodeCase{"AddGear", "gear1", RefusedNode::addGear,
                                                         "ViduvaZiziv_01: Could not create Gear Node"},
                                         RefusedNodeCase{"NewTool", "templateStep", RefusedNode::newTool,
                                                         "ViduvaZiziv_02: Could not create TemplateStep"}),
                         CaseName());

// Each new gear lands 4 of the last gear's own units along its Z axis; the number of steps follows.
TEST_F(ViduvaZizivTest, AddedGearsLineUpAlongTheLastGearsZAxisAndRecountTheSteps) {
    // A value the recount cannot give for this rig, so the final 15 proves that the clicks counted
    // anew.
    chain.nrSteps = 0;
    press({"Add Gear", "Add Gear"});
    ASSERT_EQ(chain.gears.size(), 3u);
    // The last gear has a tenth of its size, so 4 of its units are 4 × 0.1 = 0.4 in the world:
    // from Z 0 to 0.4 here, and on to 0.8 for the next gear.
    EXPECT_TRUE(near(positionOf(*chain.gears[1]), {0, 0.2, 0.4}, 1e-12));
    EXPECT_TRUE(near(positionOf(*chain.gears[2]), {0, 0.2, 0.8}, 1e-12));
    // The template step hangs under the chassis at a tenth of its size: runs of 0.4, 0.4 and 0.8
    // and two half turns at 0.205 make 2.89, over steps of 0.084 with gaps of 0.1.
    EXPECT_EQ(chain.nrSteps, 15);
}

TEST_F(ViduvaZizivTest, UndoAndRedoMoveAGearBetweenTheLists) {
    // Making the tool has left undo entries of its own. Dropping them lets the label check see the
    // click alone and keeps the undo below from reaching back into the tool's creation.
    adaptor().flushUndoBuffer();
    press({"Add Gear"});
    // The pointer is kept to show that undo and redo move this same object between the two lists.
    // A gear must therefore not be deleted while an undo step can bring it back.
    Gear* added = chain.gears.back();
    const std::string object = "ViduvaZiziv_01_gear1";
    ASSERT_NE(sceneNode(object), nullptr);
    ASSERT_EQ(undoLabels(), std::vector<std::string>{"Add Gear"});
    adaptor().undo();
    EXPECT_EQ(names(chain.gears), std::vector<std::string>{"driveGear"});
    EXPECT_EQ(chain.removedGears, std::vector<Gear*>{added});
    adaptor().redo();
    EXPECT_EQ(chain.gears.back(), added);
    EXPECT_TRUE(chain.removedGears.empty());

    press({"Remove Gear"});
    EXPECT_EQ(chain.removedGears, std::vector<Gear*>{added});
    // Removing takes the scene node away, but the Gear object stays alive in removedGears.
    EXPECT_EQ(sceneNode(object), nullptr);
    adaptor().undo();
    EXPECT_EQ(chain.gears.back(), added);
    EXPECT_TRUE(chain.removedGears.empty());
    adaptor().redo();
    EXPECT_EQ(chain.removedGears, std::vector<Gear*>{added});
    EXPECT_EQ(names(chain.gears), std::vector<std::string>{"driveGear"});
}

TEST_F(ViduvaZizivTest, HideHelpersIsOneUndoStepOverEveryHelper) {
    press({"Add Gear"});
    adaptor().flushUndoBuffer();
    press({"Hide Helpers"});
    // All five helpers the rig has at this point: both gears, the template step, the chassis and
    // the direction sign. One missed by the undo step would stay hidden after the undo.
    const std::vector<CNode*> helpers = {chain.driveGear->node, chain.gears[1]->node, chain.templateStep,
                                         chain.chassi->node, chain.trackDirection};
    for (CNode* helper : helpers) {
        EXPECT_FALSE(sceneNodeOf(helper).isVisible()) << sceneNodeOf(helper).getObjectName();
    }
    adaptor().undo();
    for (CNode* helper : helpers) {
        EXPECT_TRUE(sceneNodeOf(helper).isVisible()) << sceneNodeOf(helper).getObjectName();
    }
    // The label list keeps a step after it has been undone. A single entry shows that hiding five
    // nodes was grouped into one step.
    EXPECT_EQ(undoLabels(), std::vector<std::string>{"Hide Helpers"});
}

TEST_F(ViduvaZizivTest, ClicksDuringATakeDoNothing) {
    // Starts a take at time 0; until finish is called the tool has to ignore its buttons.
    core().prepare({&instanceOf(chain)}, 0);
    EXPECT_TRUE(messagesShownBy([this] {
                    for (const char* text : {"Add Gear", "Remove Gear", "Calculate Gap", "Hide Helpers"}) {
                        // Sent to the tool directly, because what is tested is the tool's own
                        // refusal, not whether the panel lets the click through.
                        chain.onEvent(text);
                    }
                }).empty());
    core().finish(0);
    EXPECT_EQ(names(chain.gears), std::vector<std::string>{"driveGear"});
    // 0.1 is the gap a new tool starts with, so finding it unchanged shows that "Calculate Gap"
    // was ignored.
    EXPECT_EQ(chain.stepGap, 0.1);
    EXPECT_TRUE(sceneNodeOf(chain.chassi->node).isVisible());
    // The lock has to end with the take: the same click that was ignored now adds a gear.
    press({"Add Gear"});
    EXPECT_EQ(chain.gears.size(), 2u);
}

// The core destroys tools when the plug-in unloads or the scene closes; the rig stays.
TEST_F(ViduvaZizivTest, DestroyingTheToolLeavesTheRigInTheScene) {
    press({"Add Gear"});
    // The tool is destroyed here, so what follows looks up nodes by name in the scene and no
    // longer touches `chain`.
    closeScene();
    for (const char* object : {"ViduvaZiziv_01_chassi", "ViduvaZiziv_01_driveGear", "ViduvaZiziv_01_gear1",
                               "ViduvaZiziv_01_templateStep", "ViduvaZiziv_01_TrackDirection"}) {
        EXPECT_NE(sceneNode(object), nullptr) << object;
    }
}

// Builds the record expected for one gear. Only an outer gear carries a mark; a record without it
// is read back as an inner gear.
Element gearRecord(const std::string& name, bool outer) {
    Element gear = Tag("gear");
    gear << TagWithData("name", name);
    if (outer) {
        gear << Tag("outer");
    }
    return gear;
}

TEST_F(ViduvaZizivTest, TheTemplateDataNamesTheStepCountAndEveryGearAfterTheDriveGear) {
    EXPECT_EQ(chain.getExtensions(), (std::vector<int>{44, 45}));
    Element empty;
    EXPECT_EQ(chain.execute(44, &empty), 0);
    // With neither further gears nor a chain, the tool still writes the element, but leaves it
    // empty and without a step count.
    EXPECT_EQ(empty.serialize("", "", ""), Tag("customdata").serialize("", "", ""));
    press({"Add Gear"});
    chain.innerGear = false;
    press({"Add Gear"});
    // Has to come after the adds, since each click on "Add Gear" recounts the steps and would
    // overwrite it.
    chain.nrSteps = 13;
    press({"Create Chain"});
    Element written;
    chain.execute(44, &written);
    Element expected = Tag("customdata");
    expected << TagWithData("nrSteps", "13");
    // Records begin with gear1. The drive gear is left out because a new tool makes its own; a
    // record for it would give the rig one gear too many.
    expected << gearRecord("gear1", false);
    expected << gearRecord("gear2", true);
    EXPECT_EQ(written.serialize("", "", ""), expected.serialize("", "", ""));

    CViduvaZizivObject* made = createFrom(written);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->gears.size(), 3u);
    EXPECT_EQ(made->gears[1]->name, "gear1");
    EXPECT_TRUE(made->gears[1]->innerGear);
    EXPECT_EQ(made->gears[2]->name, "gear2");
    EXPECT_FALSE(made->gears[2]->innerGear);
    // The loaded data brings no chain along, only a step count, so a chain of 13 steps here means
    // the tool has laid one anew round the gears it read.
    ASSERT_TRUE(made->chainExist);
    ASSERT_NE(made->chain, nullptr);
    EXPECT_EQ(made->chain->steps.size(), 13u);
    EXPECT_EQ(made->nrSteps, 13);
}

// The text is what stands in the template data; nrSteps is what the tool must make of it.
struct TemplateCountCase {
    std::string name;
    std::string text;
    int nrSteps;
};

void PrintTo(const TemplateCountCase& c, std::ostream* out) {
    *out << c.name;
}

class TemplateStepCount : public ViduvaZizivTest, public testing::WithParamInterface<TemplateCountCase> {};

// The step count is outside data: it is held to the spinner's range before any step is made.
TEST_P(TemplateStepCount, IsReadWithinTheSpinnersRange) {
    Element data = Tag("customdata");
    data << TagWithData("nrSteps", GetParam().text);
    CViduvaZizivObject* made = createFrom(data);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->nrSteps, GetParam().nrSteps);
    // A count of 0 still leaves the tool in the state where a chain exists, so code that tests
    // chainExist must be ready for a chain without steps.
    EXPECT_TRUE(made->chainExist);
}

// The range is 0 to 1000. Text without a number and negative numbers end at 0. The last text is
// about 10^20, beyond even 64 bits (2^64 is about 1.8 × 10^19), so reading must cope with overflow
// before the value is limited.
INSTANTIATE_TEST_SUITE_P(Texts, TemplateStepCount,
                         testing::Values(TemplateCountCase{"LeadingBlanks", "  7", 7},
                                         TemplateCountCase{"Negative", "-3", 0},
                                         TemplateCountCase{"NoNumber", "many", 0},
                                         TemplateCountCase{"BeyondTheSpinner", "99999999999999999999", 1000}),
                         CaseName());

struct AlignCase {
    std::string name;
    // Decides how near the gear may stand: an inner gear keeps any distance above zero, an outer
    // one is pushed away to 6.
    bool inner;
    Vector3 start;
    // Where the first added gear ends in the chassis's space, and the messages on the way.
    Vector3 aligned;
    std::vector<std::string> messages;
};

void PrintTo(const AlignCase& c, std::ostream* out) {
    *out << c.name;
}

class AlignFirstGear : public ViduvaZizivTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(AlignFirstGear, BringsItIntoTheDriveGearsPlaneAndClearOfTheDriveGear) {
    const AlignCase& c = GetParam();
    unscaledRig();
    Gear& gear = addGearAt(c.start, c.inner);
    // Replaces the placement from addGearAt with the same one turned by 30 degrees. The expected
    // result has no turn, so alignment has to clear the gear's rotation as well as its offset
    // along the axle.
    scene().setWorldTransform(gear.node, 0, scaledAt(1, c.start) * turnAboutX(30));
    EXPECT_EQ(messagesShownBy([&] { chain.alignGears(0); }), c.messages);
    EXPECT_TRUE(near(gear.getWorldTransform(0), scaledAt(1, c.aligned), 1e-12));
}

// Alignment first drops X: (3, 1, 2) becomes (0, 1, 2), which an inner gear keeps. The outer gear
// at (3, 0, 3) then stands 3 from the centre and is pushed to 2 + 4 = 6. A gear on the axle has no
// direction left to push along, so it goes along Z, to 4 or 6, and the user is told.
INSTANTIATE_TEST_SUITE_P(
    Gears, AlignFirstGear,
    testing::Values(AlignCase{"AnInnerGearCloseByKeepsItsDistance", true, {3, 1, 2}, {0, 1, 2}, {}},
                    AlignCase{
                        "AnOuterGearCloseByIsPushedToItsRadiusPlusFour", false, {3, 0, 3}, {0, 0, 6}, {}},
                    AlignCase{"AnOuterGearFarEnoughStays", false, {0, 8, 0}, {0, 8, 0}, {}},
                    AlignCase{"AnInnerGearOnTheAxisMovesToItsRadiusPlusTwo",
                              true,
                              {5, 0, 0},
                              {0, 0, 4},
                              {"ViduvaZiziv_01: gear1 has the same position as the DriveGear, moving it "
                               "out of wheel."}},
                    AlignCase{"AnOuterGearOnTheAxisMovesToItsRadiusPlusFour",
                              false,
                              {-1, 0, 0},
                              {0, 0, 6},
                              {"ViduvaZiziv_01: gear1 has the same position as the DriveGear, moving it "
                               "out of wheel."}}),
    CaseName());

TEST_F(ViduvaZizivTest, AlignmentPutsTheDriveGearOnTheChassisAtItsOwnSizeAndNeverPushesALaterGear) {
    unscaledRig();
    // A chassis that is moved, turned and doubled, so that a mix-up of world and chassis space, or
    // of the chassis's size with a gear's, shows in the result.
    scene().setWorldTransform(chain.chassi->node, 0, scaledAt(2, {1, 2, 3}) * turnAboutX(90));
    scene().setWorldTransform(chain.driveGear->node, 0, scaledAt(0.5, {7, 7, 7}));
    Gear& first = addGearAt({0, 0, 0}, true);
    // Placed through the chassis's own matrix: 20 along Z in chassis space. The gears stay clear
    // of the drive gear, so the push to a minimum distance does not come into play for the first
    // one.
    scene().setWorldTransform(first.node, 0,
                              scaledAt(2, {1, 2, 3}) * turnAboutX(90) * scaledAt(1, {0, 0, 20}));
    // An outer gear only 1 from the gear before it. If the minimum distance were kept between
    // later gears too, this one would be moved; it has to stay at 21.
    Gear& later = addGearAt({0, 0, 0}, false);
    scene().setWorldTransform(later.node, 0,
                              scaledAt(2, {1, 2, 3}) * turnAboutX(90) * scaledAt(1, {0, 0, 21}));
    chain.alignGears(0);
    // The gear takes the chassis's position and turn but not its scale: its world size stays 0.5
    // and does not become 2 × 0.5.
    EXPECT_TRUE(near(chain.driveGear->getWorldTransform(0),
                     scaledAt(1, {1, 2, 3}) * turnAboutX(90) * scaledAt(0.5, {}), 1e-12));
    EXPECT_TRUE(near(later.getWorldTransform(0).getTranslation(),
                     scaledAt(2, {1, 2, 3}) * turnAboutX(90) * Vector3(0, 0, 21), 1e-12));
}

// A second gear beside the drive gear of the unscaled rig: its centre, scale and side.
struct TangentCase {
    std::string name;
    Vector3 position;
    double scale;
    bool inner;
};

void PrintTo(const TangentCase& c, std::ostream* out) {
    *out << c.name;
}

class ChainTangent : public ViduvaZizivTest, public testing::WithParamInterface<TangentCase> {};

// The run from the drive gear to the gear touches both step lines (radius plus half a step's
// thickness, on the far side for an outer gear): it is square to the normal through both touching
// points, each a step line's radius from its gear's centre, and it lies on the side of the line of
// centres turned a quarter back about x, where two equal gears put it.
TEST_P(ChainTangent, TouchesBothGearsStepLines) {
    const TangentCase& c = GetParam();
    unscaledRig();
    Gear& gear = addGearAt(c.position, c.inner, c.scale);
    // The four vectors are results: the run from one touching point to the other, the unit normal
    // at both points, and the offsets from each gear's centre to its touching point.
    Vector3 dir, normal, offsetA, offsetB;

    chain.getDirections(chain.driveGear, &gear, dir, normal, offsetA, offsetB, 0);

    const double halfThickness = 0.05;
    const double driveLine = CViduvaZizivObject::newGearRadius + halfThickness;
    // The gear's radius scales but the step's thickness does not: half size gives 2 × 0.5 + 0.05 =
    // 1.05. For an outer gear the sign turns, because the chain passes on its other side; at full
    // size that is −2.05.
    const double gearLine =
        (CViduvaZizivObject::newGearRadius * c.scale + halfThickness) * (c.inner ? 1 : -1);
    EXPECT_NEAR(normal.getLength(), 1, 1e-12);
    EXPECT_NEAR(dir.normalized().dot(normal), 0, 1e-12);
    EXPECT_LT((offsetA - normal * driveLine).getLength(), 1e-12);
    EXPECT_LT((offsetB - normal * gearLine).getLength(), 1e-12);
    // The run is not normalized; its length is the straight track between the gears. For two equal
    // inner gears ten apart both offsets are (0, 2.05, 0) and the run is (0, 0, 10).
    EXPECT_LT((dir - (c.position + offsetB - offsetA)).getLength(), 1e-12);
    // Two lines touch both gears, one on either side, and both would pass the checks above. This
    // picks one: for a gear straight along +Z the normal must point to +Y.
    EXPECT_GT(normal.dot(Vector3(0, c.position.z, -c.position.y)), 0);
}

INSTANTIATE_TEST_SUITE_P(Gears, ChainTangent,
                         testing::Values(TangentCase{"ASmallerInnerGear", Vector3(0, 0, 10), 0.5, true},
                                         TangentCase{"ALargerInnerGearHigher", Vector3(0, 3, 8), 1.5, true},
                                         TangentCase{"AnOuterGearOverTheTopRun", Vector3(0, 6, 5), 1, false}),
                         CaseName());

// nrSteps feeds only the gap, and stepGap feeds only the fitting count; the two questions are
// independent ways to close the same loop. The track length depends on neither.
struct LengthCase {
    std::string name;
    // Further gears in chassis space beyond the drive gear at the origin, all unscaled.
    std::vector<std::pair<Vector3, bool>> gears;
    int nrSteps;
    double stepGap;
    double trackLength;
    int fittingSteps;
    double gap;
};

void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.name;
}

class TrackMeasure : public ViduvaZizivTest, public testing::WithParamInterface<LengthCase> {};

TEST_P(TrackMeasure, CountsStepsAndSpreadsTheGapOverTheLoop) {
    const LengthCase& c = GetParam();
    unscaledRig();
    for (const auto& [position, inner] : c.gears) {
        addGearAt(position, inner);
    }
    // Both inputs are set before measuring. The three calls below read them and must not change
    // them, or the later results would depend on the order of the calls.
    chain.nrSteps = c.nrSteps;
    chain.stepGap = c.stepGap;
    EXPECT_NEAR(chain.calculateTrackLength(0), c.trackLength, 1e-9);
    EXPECT_EQ(chain.calculateNrSteps(0), c.fittingSteps);
    EXPECT_NEAR(chain.calculateGap(0), c.gap, 1e-9);
}

// Two inner gears of radius 2 ten apart: two runs of 10 and two half turns at radius 2.05.
const double twoGearLoop = 20 + 2 * pi * 2.05;

// With a gap of 0.1 the pitch is 0.94, and 32.88 / 0.94 = 34.98 gives 34 whole steps. A lone gear
// is measured at its bare radius 2, so its track is 4π. A gap of −0.84 leaves a pitch of 0 and
// must not be divided by; a gap of −5 is treated as no gap, 32.88 / 0.84 = 39. A thousand steps
// need a negative gap of about −0.807.
INSTANTIATE_TEST_SUITE_P(
    Loops, TrackMeasure,
    testing::Values(
        LengthCase{
            "TwoInnerGears", {{{0, 0, 10}, true}}, 13, 0.1, twoGearLoop, 34, (twoGearLoop - 13 * 0.84) / 13},
        LengthCase{"OneGearAlone", {}, 13, 0.1, 4 * pi, 13, (4 * pi - 13 * 0.84) / 13},
        LengthCase{"OneStepTakesTheWholeFreeLength",
                   {{{0, 0, 10}, true}},
                   1,
                   0.1,
                   twoGearLoop,
                   34,
                   twoGearLoop - 0.84},
        LengthCase{"NoStepsNeedNoGap", {{{0, 0, 10}, true}}, 0, 0.1, twoGearLoop, 34, 0},
        LengthCase{"AGapOfMinusTheStepLengthFitsNoSteps",
                   {{{0, 0, 10}, true}},
                   13,
                   -0.84,
                   twoGearLoop,
                   0,
                   (twoGearLoop - 13 * 0.84) / 13},
        LengthCase{"AGapBelowMinusTheStepLengthCountsAsNone",
                   {{{0, 0, 10}, true}},
                   13,
                   -5,
                   twoGearLoop,
                   static_cast<int>(twoGearLoop / 0.84),
                   (twoGearLoop - 13 * 0.84) / 13},
        LengthCase{
            "ManyStepsOverlap", {{{0, 0, 10}, true}}, 1000, 0.1, twoGearLoop, 34, (twoGearLoop - 840) / 1000}),
    CaseName());

TEST_F(ViduvaZizivTest, ATemplateStepScaledToNothingFitsNoSteps) {
    unscaledRig();
    addGearAt({0, 0, 10}, true);
    // With no length and no gap the pitch is 0, and dividing the track by it would give infinity,
    // which cannot be turned into a count. The answer has to be 0.
    scene().setTransform(chain.templateStep, 0, scaledAt(0, {}));
    chain.stepGap = 0;
    EXPECT_EQ(chain.calculateNrSteps(0), 0);
}

// input × rotationInput is the drive gear's turn in degrees for the one frame. gearTurn is that
// divided by gearScale, with the sign turned for an outer gear.
struct SpinCase {
    std::string name;
    double fps;
    double input;
    double rotationInput;
    double gearScale;
    bool inner;
    // The gear's turn in degrees at the frame, and how many keys it gets inside the frame.
    double gearTurn;
    std::size_t keysInside;
};

void PrintTo(const SpinCase& c, std::ostream* out) {
    *out << c.name;
}

class GearSpin : public ViduvaZizivTest, public testing::WithParamInterface<SpinCase> {};

// The input turns the drive gear by input × speed degrees a frame about its own X axis, whatever the
// frame rate; the gear follows by the ratio of the sizes, keyed inside the frame where the turn
// nears half a turn.
TEST_P(GearSpin, FollowsTheDriveGearByTheRatioOfTheSizes) {
    const SpinCase& c = GetParam();
    adaptor().fps = c.fps;
    const double frame = 1 / c.fps;
    unscaledRig();
    Gear& gear = addGearAt({0, 0, 10}, c.inner, c.gearScale);
    ScriptedNode& drive = sceneNodeOf(chain.driveGear->node);
    ScriptedNode& driven = sceneNodeOf(gear.node);
    // Makes the node collect the keys it is given, which are counted and read further down.
    drive.keyed = true;
    driven.keyed = true;
    core::test::TestPad pad{"Chain Pad"};
    // Without a dead zone the value set on the stick arrives unchanged, so the expected turns can
    // be exact.
    chain.forwardBackward->deadzone = 0;
    chain.forwardBackward->bindControl(&pad.axis);
    pad.axis.setValue(c.input);
    chain.rotationInput = c.rotationInput;
    // Time 0 comes first so that the second time has a frame before it; the turn belongs to the
    // step between the two.
    take(chain, {0, frame});
    // The pad ends with this test body while the tool lives on, so the binding must be undone
    // before the pad goes.
    chain.forwardBackward->bindControl(nullptr);
    EXPECT_TRUE(near(drive.getTransform(frame), turnAboutX(c.input * c.rotationInput), 1e-12));
    EXPECT_TRUE(
        near(driven.getTransform(frame), scaledAt(c.gearScale, {0, 0, 10}) * turnAboutX(c.gearTurn), 1e-9));
    // The one key beyond those inside the frame is the key at the frame's own time. Time 0 adds
    // none.
    ASSERT_EQ(driven.keys.size(), c.keysInside + 1);
    const double sense = c.gearTurn < 0 ? -1 : 1;
    // Just under half a turn, 178.2 degrees. Between two keys 200 degrees apart an interpolation
    // of rotations would take the short way, 160 degrees backward; keys closer than half a turn
    // leave no doubt about the direction.
    const double keyStep = 180 / 1.01;
    for (std::size_t key = 0; key < c.keysInside; ++key) {
        const double turned = static_cast<double>(key + 1) * keyStep;
        // The inside key sits where the turn has reached that angle at even speed. For 200 degrees
        // the first is at 178.2 / 200 = 0.891 of the frame.
        EXPECT_NEAR(driven.keys[key].first,
                    frame - frame * (std::abs(c.gearTurn) - turned) / std::abs(c.gearTurn), 1e-9);
        EXPECT_TRUE(near(driven.keys[key].second,
                         scaledAt(c.gearScale, {0, 0, 10}) * turnAboutX(sense * turned), 1e-9))
            << key;
    }
    // The direction is keyed from the sign of the drive's turn, so a negative speed setting counts
    // the same as a stick pulled back.
    EXPECT_EQ(chain.driveDirectionClockwise(frame), c.input * c.rotationInput > 0);
}

// In the fast cases the drive turns 2 × 50 = 100 degrees; a gear of half the size turns 200, and
// as an outer gear backward. That passes 178.2 once, hence one key inside. The same numbers at 25
// and 60 frames a second show that the turn is per frame, not per second.
INSTANTIATE_TEST_SUITE_P(
    Takes, GearSpin,
    testing::Values(SpinCase{"AnInnerGearOfTheSameSizeTurnsAlike", 25, 1, 5, 1, true, 5, 0},
                    SpinCase{"AtSixtyFramesASecondTheTurnPerFrameStays", 60, 1, 5, 1, true, 5, 0},
                    SpinCase{"AGearTwiceTheSizeTurnsHalfAsFar", 25, 1, 5, 2, true, 2.5, 0},
                    SpinCase{"AnOuterGearTurnsTheOtherWay", 25, 1, 5, 1, false, -5, 0},
                    SpinCase{"BackwardKeysTheDirectionFalse", 25, -1, 5, 1, true, -5, 0},
                    SpinCase{"AFastTurnIsKeyedInsideTheFrame", 25, 2, 50, 0.5, false, -200, 1},
                    SpinCase{"AFastTurnAtSixtyFramesASecondIsKeyedInsideTheFrame", 60, 2, 50, 0.5, false,
                             -200, 1}),
    CaseName());

TEST_F(ViduvaZizivTest, AFrameWithoutTurnAddsNoDirectionKey) {
    take(chain, {0, 0.04, 0.08});
    EXPECT_TRUE(chain.driveDirectionClockwise(0.08));
    // Three frames at rest leave a single key, so the direction known before a pause holds through
    // it.
    EXPECT_EQ(chain.driveDirectionClockwise.getKeys().size(), 1u);
}

// The two-gear loop with 13 steps one pitch apart along it (32.88 / 13 = 2.529): 3 on the run to
// gear1, 3 round it, 4 back and 3 round the drive gear, the last where the chain leaves the drive gear.
TEST_F(ViduvaZizivTest, AChainLaysItsStepsOnTheRunsAndRoundTheGears) {
    unscaledRig();
    Gear& far = addGearAt({0, 0, 10}, true);
    // No count was set, so this uses the default of 13. The gap is worked out from the count and
    // replaces the 0.1 the tool started with.
    press({"Create Chain"});
    ASSERT_TRUE(chain.chainExist);
    ASSERT_NE(chain.chain, nullptr);
    const auto& steps = chain.chain->steps;
    ASSERT_EQ(steps.size(), 13u);
    EXPECT_NEAR(chain.stepGap, (twoGearLoop - 13 * 0.84) / 13, 1e-9);
    const double pitch = 0.84 + chain.stepGap;
    for (std::size_t index = 0; index < 3; ++index) {
        // Step 0 stands one full pitch from the start, not at it: Z is 2.53, 5.06 and 7.59. The
        // fourth would be at 10.12, past the end of the run at 10, and so belongs to the gear.
        EXPECT_TRUE(near(positionOf(*steps[index]), {0, 2.05, pitch * static_cast<double>(index + 1)}, 1e-9))
            << index;
        EXPECT_EQ(steps[index]->gearContact, nullptr);
        // On a run, previousGear is the gear the run leaves and nextGear the one it leads to.
        // Moving a step depends on this pair, so both must be right from the start.
        EXPECT_EQ(steps[index]->previousGear, chain.driveGear);
        EXPECT_EQ(steps[index]->nextGear, &far);
    }
    EXPECT_NEAR(positionOf(*steps[0]).z, 2.529, 0.0005);
    // Thirteen pitches are the whole loop, so the last step stands exactly at the loop's starting
    // point.
    EXPECT_TRUE(near(positionOf(*steps[12]), {0, 2.05, 0}, 1e-9));
    // Measured along the loop, gear1 holds the chain from 10 to 10 + 6.44 = 16.44, and steps 3 to
    // 5 stand at 10.12, 12.65 and 15.18. The run back ends at 26.44, which leaves steps 6 to 9 on
    // it and 10 to 12 on the drive gear.
    for (std::size_t index = 3; index < 6; ++index) {
        EXPECT_EQ(steps[index]->gearContact, &far) << index;
        EXPECT_NEAR((positionOf(*steps[index]) - Vector3(0, 0, 10)).getLength(), 2.05, 1e-9) << index;
    }
    for (std::size_t index = 6; index < 10; ++index) {
        EXPECT_EQ(steps[index]->gearContact, nullptr) << index;
        EXPECT_NEAR(positionOf(*steps[index]).y, -2.05, 1e-9) << index;
        EXPECT_EQ(steps[index]->previousGear, &far) << index;
        EXPECT_EQ(steps[index]->nextGear, chain.driveGear) << index;
    }
    for (std::size_t index = 10; index < 13; ++index) {
        EXPECT_NEAR(positionOf(*steps[index]).getLength(), 2.05, 1e-9) << index;
    }
    EXPECT_EQ(sceneNodeOf(steps[0]->node).getObjectName(), "ViduvaZiziv_01_step0");
    EXPECT_EQ(sceneNodeOf(steps[0]->node).getParent(), &sceneNodeOf(chain.chassi->node));
    // The names are indices into the tool's gear list, read for a time: 1 is gear1 and −1 stands
    // for no gear.
    EXPECT_EQ(steps[3]->gearContactName(0), 1);
    EXPECT_EQ(steps[0]->gearContactName(0), -1);
    EXPECT_EQ(steps[0]->nextGearName(0), 1);
}

struct OneGearCase {
    std::string name;
    bool inner;
    int nrSteps;
};

void PrintTo(const OneGearCase& c, std::ostream* out) {
    *out << c.name;
}

class OneGearChain : public ViduvaZizivTest, public testing::WithParamInterface<OneGearCase> {};

// Round a lone gear the steps stand evenly apart, the last on the gear's own +Y side.
TEST_P(OneGearChain, SpreadsTheStepsEvenlyRoundTheGear) {
    const OneGearCase& c = GetParam();
    unscaledRig();
    // Changed before the chain is laid, since it decides which way round the steps go.
    chain.driveGear->innerGear = c.inner;
    chain.nrSteps = c.nrSteps;
    press({"Create Chain"});
    ASSERT_NE(chain.chain, nullptr);
    const auto& steps = chain.chain->steps;
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(c.nrSteps));
    EXPECT_TRUE(std::isfinite(chain.stepGap));
    const double sign = c.inner ? 1 : -1;
    // The steps ride at 2.05, half a step's thickness above the gear's radius, even though the
    // track of a lone gear is measured as 4π.
    const double rim = 2.05;
    EXPECT_TRUE(near(positionOf(*steps.back()), {0, rim, 0}, 1e-9));
    for (std::size_t index = 0; index < steps.size(); ++index) {
        // The (index + 1) puts the last step at a full turn, back at +Y. Step 0 of 13 stands 27.7
        // degrees from there, toward +Z for an inner gear and toward −Z for an outer one.
        const double angle = sign * 2 * pi * static_cast<double>(index + 1) / c.nrSteps;
        EXPECT_TRUE(near(positionOf(*steps[index]), {0, rim * std::cos(angle), rim * std::sin(angle)}, 1e-9))
            << index;
        // On a lone gear no contact is recorded; instead the gear is both the previous and the
        // next one of every step. Code that decides by gearContact alone would take these steps
        // for steps on a run.
        EXPECT_EQ(steps[index]->gearContact, nullptr);
        EXPECT_EQ(steps[index]->previousGear, chain.driveGear);
        EXPECT_EQ(steps[index]->nextGear, chain.driveGear);
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, OneGearChain,
                         testing::Values(OneGearCase{"ThirteenRoundAnInnerGear", true, 13},
                                         OneGearCase{"ThirteenRoundAnOuterGearTheOtherWay", false, 13},
                                         OneGearCase{"OneStepHasAFiniteGap", true, 1}),
                         CaseName());

TEST_F(ViduvaZizivTest, OneStepRoundTwoGearsLiesOnTheDriveGearsArc) {
    unscaledRig();
    addGearAt({0, 0, 10}, true);
    chain.nrSteps = 1;
    press({"Create Chain"});
    ASSERT_NE(chain.chain, nullptr);
    // With one step the pitch is the whole loop, so the gap is all of it but the step itself. The
    // step ends up one loop further on, which is the loop's start above the drive gear.
    EXPECT_NEAR(chain.stepGap, twoGearLoop - 0.84, 1e-9);
    ASSERT_EQ(chain.chain->steps.size(), 1u);
    EXPECT_TRUE(near(positionOf(*chain.chain->steps[0]), {0, 2.05, 0}, 1e-9));
}

// Looks at every element, since a single NaN or infinity anywhere in a transform would spread
// through later products.
bool finite(const Matrix& m) {
    return std::all_of(std::begin(m.m), std::end(m.m), [](double v) { return std::isfinite(v); });
}

struct NoPitchCase {
    std::string name;
    // Handed straight to the chain. −0.84 cancels the step length, so it gives a pitch of 0.
    double gap;
    // The template step's, the chassis's and the further gear's scale.
    double templateScale;
    double chassisScale;
    double gearScale;
    // Steps laid.
    std::size_t steps;
};

void PrintTo(const NoPitchCase& c, std::ostream* out) {
    *out << c.name;
}

class RunsWithoutPitch : public ViduvaZizivTest, public testing::WithParamInterface<NoPitchCase> {};

// A gap of exactly minus the step length has no pitch of its own; the steps asked for are still
// spread round the loop. A template step, a chassis or a gear scaled to nothing leaves no step to lay.
// Whatever is laid stands finite, and the chain's step size is finite to save.
TEST_P(RunsWithoutPitch, LayOnlyFiniteSteps) {
    const NoPitchCase& c = GetParam();
    unscaledRig();
    addGearAt({0, 0, 10}, true, c.gearScale);
    scene().setTransform(chain.templateStep, 0, scaledAt(c.templateScale, {}));
    // Scaled last: once the chassis has no size its matrix has no inverse, and a gear could no
    // longer be placed under it by a world transform.
    scene().setWorldTransform(chain.chassi->node, 0, scaledAt(c.chassisScale, {}));
    // Made directly, past the button, because "Create Chain" would first work out a fitting gap
    // and the pitch of 0 would never reach the layout.
    const CViduvaZizivObject::CChain laid(&chain, c.gap, 13);
    ASSERT_EQ(laid.steps.size(), c.steps);
    for (const auto& step : laid.steps) {
        // The count alone is not enough: a division by the zero pitch could still lay all 13
        // steps, at positions that are not numbers.
        EXPECT_TRUE(finite(sceneNodeOf(step->node).getTransform(0))) << step->name;
    }
    EXPECT_TRUE(std::isfinite(laid.dim.x) && std::isfinite(laid.dim.y) && std::isfinite(laid.dim.z));
}

INSTANTIATE_TEST_SUITE_P(Layouts, RunsWithoutPitch,
                         testing::Values(NoPitchCase{"AGapOfMinusTheStepLength", -0.84, 1, 1, 1, 13},
                                         NoPitchCase{"ATemplateStepScaledToNothing", 0.1, 0, 1, 1, 0},
                                         NoPitchCase{"AChassisScaledToNothing", 0.1, 1, 0, 1, 0},
                                         NoPitchCase{"AGearScaledToNothing", 0.1, 1, 1, 0, 0}),
                         CaseName());

// "Create Chain" over a chassis scaled to nothing lays no steps, leaves the gears where they are and
// shows a finite gap; a take then keys the gears with finite transforms.
TEST_F(ViduvaZizivTest, CreateChainOverAChassisScaledToNothingLaysNoSteps) {
    unscaledRig();
    Gear& far = addGearAt({0, 0, 10}, true);
    scene().setWorldTransform(chain.chassi->node, 0, scaledAt(0, {}));
    press({"Create Chain"});
    // A chain object exists although it holds no step, so code that uses the chain has to allow
    // for an empty list.
    ASSERT_NE(chain.chain, nullptr);
    EXPECT_TRUE(chain.chain->steps.empty());
    EXPECT_TRUE(std::isfinite(chain.stepGap));
    EXPECT_TRUE(std::isfinite(chain.chain->gap));
    ScriptedNode& drive = sceneNodeOf(chain.driveGear->node);
    ScriptedNode& driven = sceneNodeOf(far.node);
    EXPECT_TRUE(finite(drive.transform));
    EXPECT_TRUE(finite(driven.transform));
    // Keyed only from here on, so that the keys checked below are those of the take and not of the
    // preparation.
    drive.keyed = true;
    driven.keyed = true;
    core::test::TestPad pad{"Chain Pad"};
    chain.forwardBackward->deadzone = 0;
    chain.forwardBackward->bindControl(&pad.axis);
    pad.axis.setValue(1);
    take(chain, {0, 0.04, 0.08});
    chain.forwardBackward->bindControl(nullptr);
    // Guards the loop below, which would pass without checking anything if the take had keyed
    // nothing.
    ASSERT_FALSE(drive.keys.empty());
    for (ScriptedNode* gear : {&drive, &driven}) {
        for (const auto& [time, key] : gear->keys) {
            EXPECT_TRUE(finite(key)) << gear->getObjectName() << " at " << time;
        }
    }
}

// An empty answer means that no question is expected, and only then are the messages compared.
// nrSteps is the count in the settings, which has to keep in step with the chain actually laid.
struct ChainEditCase {
    std::string name;
    std::vector<std::string> clicks;
    std::string answer;
    // Whether the chain built first is the current one afterwards, and how many steps the current has.
    bool sameChain;
    std::size_t steps;
    int nrSteps;
    std::vector<std::string> messages;
};

void PrintTo(const ChainEditCase& c, std::ostream* out) {
    *out << c.name;
}

class ChainEdits : public ViduvaZizivTest, public testing::WithParamInterface<ChainEditCase> {};

TEST_P(ChainEdits, WithAChainGearsStayAndTheChainIsRebuiltOnlyWhenAsked) {
    const ChainEditCase& c = GetParam();
    unscaledRig();
    addGearAt({0, 0, 10}, true);
    press({"Create Chain"});
    // Kept only to be compared with the chain that stands afterwards. A replaced chain stays alive
    // for undo, so a new one cannot turn up at the same address.
    CViduvaZizivObject::CChain* built = chain.chain;
    std::vector<std::string> messages;
    answering(c.answer, [&] { messages = press(c.clicks); });
    if (c.answer.empty()) {
        EXPECT_EQ(messages, c.messages);
    }
    ASSERT_NE(chain.chain, nullptr);
    EXPECT_EQ(chain.chain == built, c.sameChain);
    EXPECT_EQ(chain.chain->steps.size(), c.steps);
    EXPECT_EQ(chain.nrSteps, c.nrSteps);
    // A refused "Add Gear" or "Remove Gear" must leave both gears in place, as the steps of the
    // chain refer to them.
    EXPECT_EQ(chain.gears.size(), 2u);
}

// "No" keeps the same object, not an equal copy. "Yes" and the two step buttons lay a new one,
// with "+" and "-" changing the stored count to 14 or 12 first.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ChainEdits,
    testing::Values(ChainEditCase{"AddGearIsRefused",
                                  {"Add Gear"},
                                  "",
                                  true,
                                  13,
                                  13,
                                  {"Add Gear: Remove Chain before adding more gears."}},
                    ChainEditCase{
                        "RemoveGearIsRefused",
                        {"Remove Gear"},
                        "",
                        true,
                        13,
                        13,
                        {"Remove Gear: The chain must be removed before any gears can be removed."}},
                    ChainEditCase{"NoKeepsTheChain", {"Create Chain"}, "No", true, 13, 13, {}},
                    ChainEditCase{"YesRebuildsTheChain", {"Create Chain"}, "Yes", false, 13, 13, {}},
                    ChainEditCase{"PlusRebuildsWithOneStepMore", {"+"}, "", false, 14, 14, {}},
                    ChainEditCase{"MinusRebuildsWithOneStepLess", {"-"}, "", false, 12, 12, {}}),
    CaseName());

TEST_F(ViduvaZizivTest, OneUndoOfARebuildRestoresTheOldChainAndRedoTheNewOne) {
    unscaledRig();
    addGearAt({0, 0, 10}, true);
    press({"Create Chain"});
    CViduvaZizivObject::CChain* old = chain.chain;
    // Clears the entry of the first "Create Chain", so that the label list shows the rebuild
    // alone.
    adaptor().flushUndoBuffer();
    answering("Yes", [&] { press({"Create Chain"}); });
    CViduvaZizivObject::CChain* rebuilt = chain.chain;
    ASSERT_NE(rebuilt, old);
    // Taking the old chain away and laying the new one must be a single step; otherwise one undo
    // would stop halfway, with no chain at all.
    ASSERT_EQ(undoLabels(), std::vector<std::string>{"Create Chain"});
    adaptor().undo();
    // The very same object comes back, so the replaced chain has to be kept as long as the undo
    // step that needs it.
    EXPECT_EQ(chain.chain, old);
    EXPECT_TRUE(chain.chainExist);
    adaptor().redo();
    EXPECT_EQ(chain.chain, rebuilt);
    EXPECT_TRUE(chain.chainExist);
}

struct ReopenedChainCase {
    std::string name;
    std::string label;
    std::string answer;
    // The flag says there is a chain while the tool holds none, as damaged save data once loaded.
    bool chainLost;
    std::size_t steps;
};

void PrintTo(const ReopenedChainCase& c, std::ostream* out) {
    *out << c.name;
}

class ReopenedChain : public ViduvaZizivTest, public testing::WithParamInterface<ReopenedChainCase> {};

// The chain buttons of a reopened rig lay a new chain in place of the loaded one.
TEST_P(ReopenedChain, IsRebuiltByTheChainButtons) {
    const ReopenedChainCase& c = GetParam();
    unscaledRig();
    addGearAt({0, 0, 10}, true);
    press({"Create Chain"});
    // Saved with the chain in place, then the scene is closed and loaded again. The fixture's
    // `chain` is gone from here on, and the test continues with `reopened`.
    const Element state = saveState();
    closeScene();
    addState(state);
    CViduvaZizivObject* reopened = find<CViduvaZizivObject>("ViduvaZiziv_01");
    ASSERT_NE(reopened, nullptr);
    const CViduvaZizivObject::CChain* loaded = reopened->chain;
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(reopened->chainExist);
    if (c.chainLost) {
        // Only the pointer is cleared; chainExist stays true, so the buttons meet a flag that
        // promises a chain and find none behind it.
        reopened->chain = nullptr;
    }
    answering(c.answer, [&] { ShownPanel(instanceOf(*reopened)).click(c.label); });
    ASSERT_NE(reopened->chain, nullptr);
    EXPECT_NE(reopened->chain, loaded);
    EXPECT_TRUE(reopened->chainExist);
    EXPECT_EQ(reopened->chain->steps.size(), c.steps);
    if (!c.chainLost) {
        const std::string step = "ViduvaZiziv_01_step";
        // Steps are numbered from 0, so 12 steps end at step11. For "-" the check that step12 is
        // missing also proves that the loaded chain's last node was taken out of the scene.
        EXPECT_NE(sceneNode(step + std::to_string(c.steps - 1)), nullptr);
        EXPECT_EQ(sceneNode(step + std::to_string(c.steps)), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ReopenedChain,
    testing::Values(ReopenedChainCase{"PlusLaysOneStepMore", "+", "", false, 14},
                    ReopenedChainCase{"MinusLaysOneStepLess", "-", "", false, 12},
                    ReopenedChainCase{"YesLaysANewChain", "Create Chain", "Yes", false, 13},
                    ReopenedChainCase{"PlusWithTheChainLostLaysOne", "+", "", true, 14},
                    ReopenedChainCase{"MinusWithTheChainLostLaysOne", "-", "", true, 12},
                    ReopenedChainCase{"YesWithTheChainLostLaysOne", "Create Chain", "Yes", true, 13}),
    CaseName());

TEST_F(ViduvaZizivTest, UndoingAChainsCreationAndRemovalSwitchesBetweenNoChainAndTheSameChain) {
    unscaledRig();
    addGearAt({0, 0, 10}, true);
    adaptor().flushUndoBuffer();
    press({"Create Chain"});
    CViduvaZizivObject::CChain* built = chain.chain;
    adaptor().undo();
    // The pointer and the flag must change together in each direction, since other code may ask
    // either of them whether there is a chain.
    EXPECT_EQ(chain.chain, nullptr);
    EXPECT_FALSE(chain.chainExist);
    adaptor().redo();
    // Redo brings back the object built first instead of laying another, so pointers to its steps
    // stay good across undo and redo.
    EXPECT_EQ(chain.chain, built);
    press({"Remove Chain"});
    EXPECT_EQ(chain.chain, nullptr);
    EXPECT_FALSE(chain.chainExist);
    // Removing the chain takes its nodes out of the scene while the chain object waits for an
    // undo.
    EXPECT_EQ(sceneNode("ViduvaZiziv_01_step0"), nullptr);
    adaptor().undo();
    EXPECT_EQ(chain.chain, built);
    EXPECT_TRUE(chain.chainExist);
    adaptor().redo();
    EXPECT_EQ(chain.chain, nullptr);
    EXPECT_FALSE(chain.chainExist);
    EXPECT_EQ(undoLabels(), (std::vector<std::string>{"Create Chain", "Remove Chain"}));
}

TEST_F(ViduvaZizivTest, SelectAllStepsSelectsEveryStepAsOneGroup) {
    unscaledRig();
    addGearAt({0, 0, 10}, true);
    // With no chain there is nothing to select; this click only has to come through without harm.
    press({"Select All Steps in Chain"});
    press({"Create Chain"});
    // Forgets the selections made while the chain was laid, so that the count below covers this
    // click alone.
    adaptor().calls.clear();
    press({"Select All Steps in Chain"});
    std::vector<std::string> selected;
    for (const std::string& call : adaptor().calls) {
        if (call.rfind("select ", 0) == 0) {
            selected.push_back(call);
        }
    }
    ASSERT_EQ(selected.size(), 14u);
    EXPECT_EQ(selected.back(), "select ViduvaZiziv_01_step12");
    const ScriptedNode& first = sceneNodeOf(chain.chain->steps[0]->node);
    EXPECT_NE(std::find(first.executed.begin(), first.executed.end(), 10), first.executed.end());
    EXPECT_NE(std::find(first.executed.begin(), first.executed.end(), 11), first.executed.end());
}

// A step whose recorded gear indices name no gear is left where it is, whatever the drive does.
TEST_F(ViduvaZizivTest, AStepKeyedWithAGearThatIsNotThereStaysPut) {
    unscaledRig();
    addGearAt({0, 0, 10}, true);
    press({"Create Chain"});
    Step& lost = *chain.chain->steps[0];
    // The rig has the gears 0 and 1, so index 7 names none. Written at time 0, it is what the step
    // reads when the take begins.
    lost.previousGearName.set(0, 7);
    const Matrix before = sceneNodeOf(lost.node).transform;
    sceneNodeOf(chain.driveGear->node).keyed = true;
    core::test::TestPad pad{"Chain Pad"};
    chain.forwardBackward->deadzone = 0;
    chain.forwardBackward->bindControl(&pad.axis);
    pad.axis.setValue(1);
    take(chain, {0, 0.04, 0.08});
    chain.forwardBackward->bindControl(nullptr);
    EXPECT_EQ(lost.previousGear, nullptr);
    // Compared exactly, because the step must not be written at all, not merely end up near its
    // old place.
    EXPECT_EQ(sceneNodeOf(lost.node).transform, before);
    // Step 1 started at two pitches along the run. That it has left this place shows that the take
    // did move the chain and that only the broken step was skipped.
    EXPECT_NE(sceneNodeOf(chain.chain->steps[1]->node).transform.getTranslation().z,
              2 * (0.84 + chain.stepGap));
}

// A chain of 13 steps round two inner gears ten apart and the stick bound to "Forward/Backward".
// The gears are keyed as in a take; each step node holds its latest transform, as a host's curve
// holds its last key.
class ChainTake : public ViduvaZizivTest {
protected:
    ChainTake() {
        unscaledRig();
        far = &addGearAt({0, 0, 10}, true);
        press({"Create Chain"});
        sceneNodeOf(chain.driveGear->node).keyed = true;
        sceneNodeOf(far->node).keyed = true;
        chain.forwardBackward->deadzone = 0;
        chain.forwardBackward->bindControl(&pad.axis);
        // Recorded before the take is prepared, as preparing or ticking may move the nodes.
        for (const auto& step : chain.chain->steps) {
            start.push_back(at(*step));
        }
        core().prepare({&instanceOf(chain)}, 0);
    }
    // The take is finished at the last time ticked, and the stick is unbound before the base class
    // tears down, since the pad goes away with this fixture.
    void TearDown() override {
        core().finish(latest);
        chain.forwardBackward->bindControl(nullptr);
        ViduvaZizivTest::TearDown();
    }

    // The next frame at 25 a second, the stick held at value.
    void frame(double value) {
        // The stick is set before the tick, because the tick reads it. One call moves time on by
        // 0.04 s, and `latest` keeps the time for later reads and for finish.
        pad.axis.setValue(value);
        latest += 1.0 / 25;
        core().tick(latest);
    }
    // Reads the node's current transform and not the one at a given time, since the step nodes
    // simply hold the latest.
    static Vector3 at(const Step& step) { return sceneNodeOf(step.node).transform.getTranslation(); }

    core::test::TestPad pad{"Chain Pad"};
    Gear* far = nullptr;
    std::vector<Vector3> start;
    double latest = 0;
};

// Steps on a run slide along it by the drive gear's rim speed; steps on a gear keep their distance
// from its centre; every step stays in the chain's plane.
TEST_F(ChainTake, StepsRideTheRunsAndTurnWithTheGears) {
    const auto& steps = chain.chain->steps;
    frame(1.0);
    // The default speed is 5 degrees a frame. The travel is taken at the gear's bare radius 2, not
    // at the 2.05 where the steps ride: 5 × π / 180 × 2 = 0.1745 a frame.
    const double rimSpeed = 5 * degree * 2;
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_TRUE(near(at(*steps[index]), start[index] + Vector3(0, 0, rimSpeed), 1e-12)) << index;
    }
    for (std::size_t index = 7; index < 10; ++index) {
        EXPECT_TRUE(near(at(*steps[index]), start[index] - Vector3(0, 0, rimSpeed), 1e-12)) << index;
    }
    // With the first frame this makes 81, a travel of 14.1. A run is 10 long and an arc 6.44, so
    // every step crosses at least one boundary between a run and a gear.
    for (int count = 0; count < 80; ++count) {
        frame(1.0);
        for (const auto& step : steps) {
            const Vector3 position = at(*step);
            EXPECT_NEAR(position.x, 0, 1e-12) << step->name << " " << count;
            // Asked anew in each frame, because a step's contact changes as it rides on and off
            // the gears.
            if (step->gearContact) {
                const Vector3 centre = step->gearContact == far ? Vector3(0, 0, 10) : Vector3(0, 0, 0);
                EXPECT_NEAR((position - centre).getLength(), 2.05, 1e-9) << step->name << " " << count;
            }
        }
    }
}

TEST_F(ChainTake, FiftyFramesForwardAndFiftyBackBringEveryStepHome) {
    const auto& steps = chain.chain->steps;
    // Fifty frames carry each step 8.7 along the loop, so steps pass from runs to gears and must
    // find the same way back.
    for (int count = 0; count < 50; ++count) {
        frame(1.0);
    }
    for (int count = 0; count < 50; ++count) {
        frame(-1.0);
    }
    const double pitch = 0.84 + chain.stepGap;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        // One hundredth of the pitch is about 0.025. The bound is on the whole distance, so a
        // drift along the chain counts as much as one off it.
        EXPECT_LT((at(*steps[index]) - start[index]).getLength(), 0.01 * pitch) << index;
    }
    // The turn forward ended at 50 / 25 = 2 s and the turn back at 4 s.
    EXPECT_TRUE(chain.driveDirectionClockwise(2));
    EXPECT_FALSE(chain.driveDirectionClockwise(4));
}

// The last step leaving a gear forward takes its place behind step 0.
TEST_F(ChainTake, TheLastStepLeavingAGearForwardFollowsStepZero) {
    const Step& last = *chain.chain->steps.back();
    const Step& first = *chain.chain->steps.front();
    const Gear* held = nullptr;
    // `held` is the contact before the frame, so the loop ends on the frame in which the step goes
    // from a gear to a run. The limit is ample: 200 × 0.1745 = 34.9 is more than the whole loop of
    // 32.88.
    for (int count = 0; count < 200 && !(held && !last.gearContact); ++count) {
        held = last.gearContact;
        frame(1.0);
    }
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(last.gearContact, nullptr);
    // Brings the last step into step 0's own space, where Z points along the direction of travel.
    // X and Y of 0 with a negative Z mean straight behind on the same run.
    const Vector3 behind = sceneNodeOf(first.node).transform.inverse() * at(last);
    EXPECT_NEAR(behind.x, 0, 1e-9);
    EXPECT_NEAR(behind.y, 0, 1e-9);
    EXPECT_LT(behind.z, 0);
    EXPECT_EQ(last.previousGear, held);
    EXPECT_NE(last.nextGear, held);
}

// One frame with the stick held at `input` and the drive turning `speed` degrees a frame at full input.
struct StepDriveCase {
    std::string name;
    double input;
    double speed;
};

void PrintTo(const StepDriveCase& c, std::ostream* out) {
    *out << c.name;
}

class StepDrive : public ChainTake, public testing::WithParamInterface<StepDriveCase> {};

// The drive turns input × speed degrees in the frame, and the chain travels the drive rim's 2 × that
// turn in radians: a step on a run slides that far along the run leaving the gear behind it, keyed as
// that travel per second, and a step held by a gear (both are inner gears) rides its circle about the
// gear's centre as far, turning right-handed about the gears' X axis (their y toward their z).
TEST_P(StepDrive, MovesEveryStepTheWayTheDriveTurns) {
    const StepDriveCase& c = GetParam();
    chain.rotationInput = c.speed;
    const auto& steps = chain.chain->steps;
    std::vector<const Gear*> heldBy;
    for (const auto& step : steps) {
        heldBy.push_back(step->gearContact);
    }
    frame(c.input);
    // The sign carries the direction: 5 degrees forward gives 0.1745, half input at 12 degrees
    // gives 0.209, and full input at −8 degrees gives −0.279.
    const double travel = c.input * c.speed * degree * 2;
    int turned = 0;
    int slid = 0;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const Step& step = *steps[index];
        // A step that got on or off a gear in this frame went part of the way straight and part of
        // it round, so neither formula below fits it.
        if (step.gearContact != heldBy[index]) {
            continue;
        }
        if (step.gearContact) {
            const Vector3 centre = step.gearContact == far ? Vector3(0, 0, 10) : Vector3();
            const Vector3 from = start[index] - centre;
            // The step covers the same length on its circle of 2.05 as on a run, so its angle is
            // 0.1745 / 2.05 and slightly smaller than the gear's own turn.
            const double turn = travel / from.getLength();
            const Vector3 expected(0, from.y * std::cos(turn) - from.z * std::sin(turn),
                                   from.y * std::sin(turn) + from.z * std::cos(turn));
            EXPECT_TRUE(near(at(step), centre + expected, 1e-9)) << step.name;
            ++turned;
        } else {
            // The upper run leaves the drive gear toward +z, the lower one leaves the far gear toward -z.
            const Vector3 along(0, 0, step.previousGear == far ? -1 : 1);
            EXPECT_TRUE(near(at(step), start[index] + along * travel, 1e-12)) << step.name;
            // The frame lasts 1/25 s, so the velocity is 25 times the travel: 4.36 a second at the
            // default speed.
            EXPECT_TRUE(near(step.linVelocity(latest), along * (travel * 25), 1e-9)) << step.name;
            ++slid;
        }
    }
    // Both kinds must have been checked at least once; otherwise skipped steps could leave one of
    // the formulas untested.
    EXPECT_GT(turned, 0);
    EXPECT_GT(slid, 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, StepDrive,
                         testing::Values(StepDriveCase{"ForwardAtTheDefaultSpeed", 1, 5},
                                         StepDriveCase{"BackwardAtTheDefaultSpeed", -1, 5},
                                         StepDriveCase{"HalfForwardAtTwelveDegrees", 0.5, 12},
                                         StepDriveCase{"ForwardWithTheSpeedSetNegative", 1, -8}),
                         CaseName());

// A chassis scaled to nothing in the middle of a take has no space to step in: the steps stay
// where they stood, with nothing but numbers, and ride on once it has its size again.
TEST_F(ChainTake, AChassisScaledToNothingHoldsTheStepsWhereTheyStood) {
    const auto& steps = chain.chain->steps;
    ScriptedNode& chassis = sceneNodeOf(chain.chassi->node);
    const Matrix sized = chassis.transform;
    frame(1.0);
    std::vector<Vector3> stood;
    for (const auto& step : steps) {
        stood.push_back(at(*step));
    }
    // Keeps the position and takes away only the size, so that the missing inverse is the one
    // thing that can disturb the steps.
    chassis.transform = scaledAt(0, sized.getTranslation());
    for (int count = 0; count < 3; ++count) {
        frame(1.0);
    }
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const Matrix m = sceneNodeOf(steps[index]->node).transform;
        // Goes through the whole matrix, as the comparison of positions below would not notice a
        // broken rotation part.
        for (const double element : m.m) {
            ASSERT_TRUE(std::isfinite(element)) << index;
        }
        EXPECT_EQ(at(*steps[index]), stood[index]) << index;
    }
    chassis.transform = sized;
    frame(1.0);
    // One frame's travel from where the step stood: the three frames without a chassis are left
    // out and not made up for afterwards.
    EXPECT_TRUE(near(at(*steps[0]), stood[0] + Vector3(0, 0, 5 * degree * 2), 1e-12));
}


// The loop round two inner gears on the chassis Z axis, the drive gear's rim r0 at the origin and the
// other's rim r1 at z = d: the upper run leaves the drive gear along the outer tangent, the arc round
// the far gear, the lower run back and the arc round the drive gear.
class TwoGearLoop {
public:
    TwoGearLoop(double r0, double r1, double d) : r0(r0), r1(r1), d(d) {
        // The sine of the angle by which the tangents lean. For rims 2.05 and 3.05 twelve apart it
        // is −1/12: the normals tip back toward the smaller drive gear. For equal rims it is 0 and
        // the runs are parallel.
        const double lean = (r0 - r1) / d;
        up = {0, std::sqrt(1 - lean * lean), lean};
        down = {0, -up.y, lean};
        const double tilt = std::asin(lean);
        // Example with rims 2.05 and 3.05 twelve apart: each run is 11.96, the far arc 10.09 and
        // the drive arc 6.10, together 40.11. The larger gear is held for more than half a turn,
        // the smaller for less.
        runLength = d * up.y;
        farArc = (pi - 2 * tilt) * r1;
        driveArc = (pi + 2 * tilt) * r0;
    }
    double length() const { return 2 * runLength + farArc + driveArc; }
    // How far along the loop the point lies, and how far off it.
    std::pair<double, double> locate(const Vector3& p) const {
        const Vector3 farCentre(0, 0, d);
        std::pair<double, double> best{0, std::numeric_limits<double>::infinity()};
        const auto run = [&](const Vector3& from, const Vector3& to, double begin) {
            const Vector3 along = (to - from).normalized();
            const double u = (p - from).dot(along);
            const double off = (p - from - along * u).getLength();
            // The slack of 1e-6 at both ends keeps a point right at a joint from being lost to
            // rounding. A tie keeps the piece tried first, which is harmless since both give the
            // same place there.
            if (u > -1e-6 && u < runLength + 1e-6 && off < best.second) {
                best = {begin + u, off};
            }
        };
        const auto arc = [&](const Vector3& centre, double rim, const Vector3& start, double begin,
                             double length) {
            const Vector3 q = p - centre;
            double turned = std::atan2(q.z, q.y) - std::atan2(start.z, start.y);
            // The difference of two atan2 results lies within two full turns either way of...
            // zero, so adding 4π makes it positive and fmod brings it into one turn, counted from
            // Y toward Z as the chain runs.
            turned = std::fmod(turned + 4 * pi, 2 * pi);
            // A point a hair before the arc's start comes out as almost a full turn. Taken back by
            // 2π it is a tiny negative angle, which the slack below accepts; points truly off the
            // arc are refused there.
            if (turned * rim > length + 1e-6) {
                turned -= 2 * pi;
            }
            const double off = std::abs(q.getLength() - rim);
            if (turned * rim > -1e-6 && off < best.second) {
                best = {begin + turned * rim, off};
            }
        };
        // The pieces follow in the direction of travel, each starting where the one before ends,
        // so the returned place grows steadily from the upper run's start at the drive gear.
        run(up * r0, farCentre + up * r1, 0);
        arc(farCentre, r1, up, runLength, farArc);
        run(farCentre + down * r1, down * r0, runLength + farArc);
        arc(Vector3(), r0, down, 2 * runLength + farArc, driveArc);
        return best;
    }

private:
    double r0, r1, d;
    // Unit normals from a gear's centre to the upper and the lower run. Times a rim, they give the
    // touching points on that gear.
    Vector3 up, down;
    double runLength = 0, farArc = 0, driveArc = 0;
};

struct EvenCase {
    std::string name;
    double farZ;
    double farScale;
    int nrSteps;
};

void PrintTo(const EvenCase& c, std::ostream* out) {
    *out << c.name;
}

// A chain laid round two inner gears, the stick bound to "Forward/Backward".
class EvenChain : public ViduvaZizivTest, public testing::WithParamInterface<EvenCase> {
protected:
    // The far gear's radius is scaled before half a step's thickness is added, as that does not
    // grow with the gear: 2 × 1.5 + 0.05 = 3.05.
    EvenChain() : loop(2.05, 2 * GetParam().farScale + 0.05, GetParam().farZ) {
        unscaledRig();
        addGearAt({0, 0, GetParam().farZ}, true, GetParam().farScale);
        // Has to be set before the click, which works out the gap from it.
        chain.nrSteps = GetParam().nrSteps;
        press({"Create Chain"});
        sceneNodeOf(chain.driveGear->node).keyed = true;
        sceneNodeOf(chain.gears[1]->node).keyed = true;
        chain.forwardBackward->deadzone = 0;
        chain.forwardBackward->bindControl(&pad.axis);
    }
    void TearDown() override {
        chain.forwardBackward->bindControl(nullptr);
        ViduvaZizivTest::TearDown();
    }

    // Every gap along the loop from a step to the next, and the farthest a step stands off the loop.
    std::pair<std::vector<double>, double> gaps() const {
        const auto& steps = chain.chain->steps;
        std::vector<double> along;
        double off = 0;
        for (const auto& step : steps) {
            const auto [where, away] = loop.locate(sceneNodeOf(step->node).transform.getTranslation());
            along.push_back(where);
            off = std::max(off, away);
        }
        std::vector<double> result;
        for (std::size_t index = 0; index < along.size(); ++index) {
            // The last step is compared with step 0, so the closing gap of the loop is checked
            // too.
            const double gap = along[(index + 1) % along.size()] - along[index];
            // The raw difference can be negative where the loop's start lies between two steps:
            // from 32.88 to 2.53 it is −30.35, and adding two lengths and taking the remainder
            // gives 2.53.
            result.push_back(std::fmod(gap + 2 * loop.length(), loop.length()));
        }
        return {result, off};
    }
    void expectEven(const std::string& when) const {
        const double pitch = 0.84 + chain.stepGap;
        const auto [between, off] = gaps();
        // Bounds in parts of the pitch, so that loops of different size are held to the same
        // standard. At a pitch of 2.529 a step may stand 0.0025 off the loop and its spacing may
        // differ by 0.005.
        EXPECT_LT(off, 1e-3 * pitch) << when;
        for (std::size_t index = 0; index < between.size(); ++index) {
            EXPECT_NEAR(between[index], pitch, 2e-3 * pitch) << when << ": step" << index;
        }
    }

    TwoGearLoop loop;
    core::test::TestPad pad{"Chain Pad"};
};

// Every step lies on the loop one pitch along it from the one before, the last one pitch before the
// first, and that pitch is the step length and the gap the panel shows.
TEST_P(EvenChain, LaysEveryStepOnePitchAlongTheLoopFromTheLast) {
    ASSERT_EQ(chain.chain->steps.size(), static_cast<std::size_t>(GetParam().nrSteps));
    // The pitches are 32.88 / 13 = 2.529 and 40.11 / 17 = 2.359.
    EXPECT_NEAR(0.84 + chain.stepGap, loop.length() / GetParam().nrSteps, 1e-9);
    const double pitch = 0.84 + chain.stepGap;
    const auto [between, off] = gaps();
    EXPECT_LT(off, 1e-6);
    for (std::size_t index = 0; index < between.size(); ++index) {
        // Much stricter than during a take: the layout is computed once, whereas moving steps
        // gather small errors from frame to frame.
        EXPECT_NEAR(between[index], pitch, 1e-9) << "step" << index;
    }
}

// Steps riding over the gears and along the runs, forward and back, keep their spacing.
TEST_P(EvenChain, KeepsTheSpacingThroughATake) {
    core().prepare({&instanceOf(chain)}, 0);
    double time = 0;
    for (int count = 0; count < 240; ++count) {
        // 160 frames forward are 27.9 along the loop and the 80 back are 14.0, so steps pass over
        // both gears and the direction changes in the middle of the movement.
        pad.axis.setValue(count < 160 ? 1.0 : -1.0);
        time += 1.0 / 25;
        core().tick(time);
        expectEven("frame " + std::to_string(count + 1));
        // Stops at the first bad frame, as each later one would repeat the failure. Breaking out
        // rather than returning lets the take still be finished below.
        if (HasFailure()) {
            break;
        }
    }
    core().finish(time);
}

INSTANTIATE_TEST_SUITE_P(Loops, EvenChain,
                         testing::Values(EvenCase{"TwoEqualGearsTenApart", 10, 1, 13},
                                         EvenCase{"AGearHalfAgainAsLargeTwelveApart", 12, 1.5, 17}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
