/*
 * Drives the CrawlerTracks panel as a user would and checks the rig, the scene nodes, the message
 * boxes and the undo records that result. Most tests set fields of the rig, press a control
 * through click, which answers and returns the boxes shown, and then compare the rig with its
 * state before. The host side is a scripted adaptor that logs calls and keeps an undo list, so a
 * test notes the list's size or clears the log just before the action it measures. Wheels have to
 * be added before a track is laid, because the rig refuses them afterwards.
 */
#include "CaseName.h"
#include "ToolInitChecks.h"
#include "TrackRigTest.h"

#include "crawlertracks/TrackUndo.h"

#include "config/element/Spinner_Int.h"
#include "gui/ModalDriver.h"
#include "runtime/Instance.h"
#include "sdk/ExtensionCode.h"

#include "kiv/gui/commoncontrol/Modes.h"
#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Wheel = CrawlerTracks::Wheel;

// Shared by the refusal cases and the test of the minus button, which both end in a track of fewer
// than two steps.
const std::string tooFewSteps =
    "CrawlerTracks_01: Track could not be created. Number of steps was set to less than 1. Increase "
    "number of steps to create the track.";

// A case name from a control's label: its letters and digits, "+" and "-" spelt out.
std::string labelName(const std::string& label) {
    // GoogleTest accepts only letters, digits and underscores in a parameter's name, and no empty
    // one. Both of these labels would lose their single character in the filter below and end up
    // empty.
    if (label == "+" || label == "-") {
        return label == "+" ? "Plus" : "Minus";
    }
    std::string name;
    std::copy_if(label.begin(), label.end(), std::back_inserter(name),
                 [](char c) { return std::isalnum(c); });
    return name;
}

class CrawlerTracksPanelTest : public TrackRigTest {
protected:
    // The drive wheel at the origin, so that places read in its space read alike in the world.
    CrawlerTracksPanelTest() : panel(instanceOf(rig)) { rig.driveWheel->setNodeWorldTransform(0, Matrix()); }

    // The user's click on the panel, with "title: text" of every box it shows, each answered with
    // that button.
    std::vector<std::string> click(const std::string& label,
                                   QMessageBox::StandardButton answer = QMessageBox::Ok) {
        // The driver has to exist before the click, because a modal box holds the click up until
        // it is answered. Silent mode is off just for the click, so that the boxes appear, and is
        // on again before the texts are returned in the order they were shown.
        std::vector<std::string> seen;
        gui::commoncontrol::Modes::silentmode = false;
        const gui::testkind::ModalDriver user(
            gui::testkind::ModalDriver::Target::Modal, [&seen, answer](QWidget* shown) {
                if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                    seen.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
                    // A box without the wanted button gives null here; its first button is pressed
                    // instead, so that the click can return.
                    QAbstractButton* button = box->button(answer);
                    (button ? button : box->buttons().front())->click();
                }
                return false;
            });
        panel.click(label);
        gui::commoncontrol::Modes::silentmode = true;
        return seen;
    }
    // Relies on the new wheel being the last in rig.wheels. With a track laid the rig refuses the
    // wheel, and this would move the previous one instead, so it belongs before "Create Track".
    // The panel's place for the wheel is overwritten at time 0.
    Wheel& addBogie(const Vector3& place) {
        click("Add Wheel");
        Wheel& wheel = *rig.wheels.back();
        wheel.setNodeWorldTransform(0, movedBy(place));
        return wheel;
    }
    // A bogie 3 below the drive wheel and a track laid round both from the panel.
    void rigWithTrack(int steps = 14) {
        // The order matters: the wheel has to come before the track, and the step count is read
        // when the track is created. The assertion at the end leaves just this helper when it
        // fails, not the test that called it.
        addBogie(Vector3(0, -3, 0));
        rig.nrSteps = steps;
        click("Create Track");
        ASSERT_NE(rig.track, nullptr);
    }
    // The undo records the host took in its entries from that one on; a click whose action added
    // none still leaves an empty entry.
    static std::size_t recordsFrom(std::size_t entry) {
        // Callers pass the list's size from before a click, so that entries already there are left
        // out; if none has been added since, the sum is 0. Counting entries instead would take a
        // click that did nothing for an action.
        std::size_t records = 0;
        for (std::size_t index = entry; index < adaptor().undoList.size(); ++index) {
            records += adaptor().undoList[index].records.size();
        }
        return records;
    }
    // Counts the records of one kind in a single entry, which lets a test prove that a removal and
    // a creation share one undo step.
    template <typename Record> static std::size_t recordsOf(const ScriptedAdaptor::UndoEntry& entry) {
        return std::count_if(entry.records.begin(), entry.records.end(),
                             [](CUndo* record) { return dynamic_cast<Record*>(record) != nullptr; });
    }
    static Matrix movedBy(const Vector3& place) {
        Matrix moved;
        moved.setTranslation(place);
        return moved;
    }

    // Bound to the rig's instance in the constructor. The rig belongs to the base class, so it is
    // built before the panel and outlives it.
    ShownPanel panel;
};

TEST_F(CrawlerTracksPanelTest, ForwardBackwardIsTheOnlyInputAndTakesInfiniteControlsOnly) {
    const core::Instance& instance = instanceOf(rig);
    // The cast keeps the 0 from being taken as a null pointer constant if getProperty also has an
    // overload for a pointer.
    const unidevice::Property* input = instance.getProperty(static_cast<int>(0));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input, rig.forwardBackwardInput);
    EXPECT_EQ(input->name, "Forward/Backward");
    EXPECT_EQ(input->acceptedTypes, 8);
    EXPECT_TRUE(propertyNamesFrom(instance, 1).empty());
}

TEST_F(CrawlerTracksPanelTest, GroupsAndControlsComeInPanelOrder) {
    // Groups carry -1, while the controls are numbered from 0 to 28 straight through all groups. A
    // control put in the middle therefore shifts the number of each one after it, and this string
    // has to change with it.
    EXPECT_EQ(
        shapeOf(*instanceOf(rig).getConfigRoot()),
        "General Modes:-1 [Hide Track Direction Text:0] Wheel Creation:-1 [Static Wheel:1 Inner Wheel:2 "
        "Add Wheel:3 Remove Wheel:4 Add Support Wheel:5 Remove Support Wheel:6] Track Properties:-1 "
        "[Gravity:7 Bending Stiffness:8 Bending Damping:9 Displacement Stiffness:10 Displacement Damping:11 "
        "Twist Stiffness:12 Twist Damping:13 Friction:14 Select All Steps in Track:15] Flaccidity:-1 "
        "[Accuracy:16 Flaccidity Reduction:17 SubFrames:18 Set keyframes on SubFrames:19] "
        "Track Creation Properties:-1 [Number of Steps:20 Calculate Number of Steps:21 Gap Between "
        "Steps:22 Calculate Gap:23 Create Track:24 +:25 -:26 Remove Track:27] DriveWheel Rotation "
        "Speed:-1 [Maximum (Input Driven) Rotation Speed:28]");
}

// Read at their next use: no spinner reports a change or is driven by an input.
TEST_F(CrawlerTracksPanelTest, SpinnersHaveTheirRangesAndHelpAndReportNothing) {
    // The spinners with fractions go through the shared expectSpinners check. The whole-number
    // ones are of another element type, Spinner_Int, and are checked one by one further down.
    const PanelElement& root = *instanceOf(rig).getConfigRoot();
    expectSpinners(
        root,
        {{"Gravity", -1000, 1000, 0.1, 10, false, "Set gravity affecting the track."},
         {"Bending Stiffness", 0.01, 2, 0.01, 10, false,
          "Increase to make bendings of the Track more stiff."},
         {"Bending Damping", 0.01, 3, 0.01, 10, false, "Increase to make bendings of the Track more damped."},
         {"Displacement Stiffness", 0.01, 2, 0.01, 10, false, "Increase to make Track less elastic."},
         {"Displacement Damping", 0.01, 1, 0.01, 10, false, "Set damping for each Track Steps."},
         {"Twist Stiffness", 0.01, 1, 0.01, 10, false, "Increase to make twisting of the Track more stiff."},
         {"Twist Damping", 0.01, 3, 0.01, 10, false, "Set damping for twisting of the Track Steps."},
         {"Friction", 0, 10, 0.01, 10, false,
          "Set the friction of the Track Steps. Increase when for example simulating a tank moving over the "
          "ground."},
         {"Gap Between Steps", -10, 10, 0.1, 10, false, "Set gap between the steps."},
         {"Maximum (Input Driven) Rotation Speed", -100, 100, 0.1, 10, false,
          "Set how fast the DriveWheel will rotate on input."}});
    // "Number of Steps" goes down to 0 although a track needs two steps, so the panel lets the
    // user pick a count that "Create Track" then refuses.
    const std::vector<SpinnerCase> wholeNumbers = {
        {"Accuracy", 1, 50, 1, 10, false,
         "Set the accuracy of the simulation. Increase to make simulation more accurate, this can help if "
         "the "
         "Track is penetrating ground or wheels too much. WARNING: Can slow down simulation considerably. \n "
         "Another tip for more accuracy is to increase the amount of SubFrames when resimulating."},
        {"Flaccidity Reduction", 1, 50, 1, 10, false,
         "Set flaccidity factor of the Track. Increase to make track more stiff."},
        {"SubFrames", 0, 50, 1, 10, false,
         "Set number of subframes of the simulation (simular to increasing the fps). Increase to make the "
         "Track more stiff and more accurate. WARNING: Increasing this parameter will slow down simulation "
         "time."},
        {"Number of Steps", 0, 1000, 1, 10, false, "Set number steps to be created."}};
    const std::vector<const PanelElement*> elements = elementsOf(root);
    for (const SpinnerCase& c : wholeNumbers) {
        SCOPED_TRACE(c.label);
        const auto found = std::find_if(elements.begin(), elements.end(), [&c](const PanelElement* element) {
            return element->getLabel() == c.label;
        });
        // Has to stop the test here, as the next line dereferences the iterator.
        ASSERT_NE(found, elements.end());
        const auto* spinner = dynamic_cast<const core::configadaptor::element::Spinner_Int*>(*found);
        ASSERT_NE(spinner, nullptr);
        const util::xml::Element control = spinner->getLayout().find("spinner");
        // The layout holds its attributes as text. A missing or malformed number makes std::stod
        // throw, which fails the test as well.
        EXPECT_EQ(std::stod(control.getAttribute("min")), c.minimum);
        EXPECT_EQ(std::stod(control.getAttribute("max")), c.maximum);
        EXPECT_EQ(std::stod(control.getAttribute("step")), c.step);
        EXPECT_EQ(std::stoi(control.getAttribute("triggerlength")), c.triggerLength);
        // With no callback a change of the spinner tells the rig nothing; the value is simply read
        // at the next use.
        EXPECT_EQ(spinner->getCallback(), nullptr);
        EXPECT_EQ(spinner->getTooltip(), c.tooltip);
    }
}

struct ControlCase {
    std::string label;
    std::string help;
    // True when the control's callback is the rig, false when it has none.
    bool reports;
};

void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.label;
}

// Ends without a full stop because the help texts continue it differently: "Add Wheel" appends a
// full stop, while the two check boxes append a comma and the support wheel colours. The blanks
// round the line breaks are part of the compared text.
const std::string colours =
    " \n \n Colors: \n Static Inner Wheel - Dark Turquoise, \n NonStatic Inner Wheel - "
    "Dark Green, \n Static Outer Wheel - Light Turquoise, \n NonStatic Outer Wheel - Light "
    "Green";
const std::string supportColours = "Static Support Wheel - Purple, \n NonStatic Support Wheel - Wine-red.";

class CrawlerTracksControls : public CrawlerTracksPanelTest,
                              public testing::WithParamInterface<ControlCase> {};

// Looks the control up by its label and stops at the first match. The failure after the loop
// catches a label that the panel does not have, which would otherwise pass without a single check.
TEST_P(CrawlerTracksControls, CarryTheirHelpAndReportToTheRigOrNot) {
    const ControlCase& c = GetParam();
    for (const PanelElement* element : elementsOf(*instanceOf(rig).getConfigRoot())) {
        if (element->getLabel() == c.label) {
            EXPECT_EQ(element->getTooltip(), c.help);
            // The cast names the callback base of the rig, the type that getCallback's result is
            // compared with, and gives both branches of the conditional a common type.
            EXPECT_EQ(element->getCallback(), c.reports ? static_cast<CInterface::Callback*>(&rig) : nullptr);
            return;
        }
    }
    ADD_FAILURE() << "no control " << c.label;
}

// "Set keyframes on SubFrames" is the one control here without a callback. The "+" and "-" cases
// get the names Plus and Minus from labelName.
INSTANTIATE_TEST_SUITE_P(
    CrawlerTracksPanel, CrawlerTracksControls,
    testing::Values(
        ControlCase{"Hide Track Direction Text", "", true},
        ControlCase{"Static Wheel",
                    "If checked, the wheel does not rotate with the driveWheel. \n" + colours + ", \n " +
                        supportColours,
                    true},
        ControlCase{"Inner Wheel",
                    "If checked, the wheel is created as an inner wheel. \n" + colours + ", \n " +
                        supportColours,
                    true},
        ControlCase{"Add Wheel", "Creates a new Wheel in the scene." + colours + ".", true},
        ControlCase{"Remove Wheel", "Removes the previously created wheel.", true},
        ControlCase{"Add Support Wheel", "Creates a support wheel. \n \n Colors: \n " + supportColours, true},
        ControlCase{"Remove Support Wheel", "Removes the previously created support wheel.", true},
        ControlCase{"Select All Steps in Track", "", true},
        ControlCase{"Set keyframes on SubFrames", "Sets a keyframe on every subframe.", false},
        ControlCase{"Calculate Number of Steps",
                    "Calculates the number of steps needed with the gap specified and current wheel setup.",
                    true},
        ControlCase{"Calculate Gap",
                    "Calculates the gap needed with the number of steps specified and current wheel setup.",
                    true},
        ControlCase{"Create Track", "Creates a track around the wheels.", true},
        ControlCase{"+", "Adds a step to the track.", true},
        ControlCase{"-", "Removes a step to the track.", true},
        ControlCase{"Remove Track", "Removes the track and enables wheel manipulation.", true}),
    [](const testing::TestParamInfo<ControlCase>& info) { return labelName(info.param.label); });

// "Hide Helpers" is not among the controls of this panel's tree, which is why the test below hands
// the labels to rig.onEvent instead of clicking them.
const std::vector<std::string> eventLabels = {"Create Track",
                                              "Add Wheel",
                                              "Add Support Wheel",
                                              "Remove Support Wheel",
                                              "Remove Wheel",
                                              "Calculate Number of Steps",
                                              "Calculate Gap",
                                              "Remove Track",
                                              "+",
                                              "-",
                                              "Select All Steps in Track",
                                              "Hide Helpers",
                                              "Hide Track Direction Text"};

class CrawlerTracksEventLabels : public CrawlerTracksPanelTest,
                                 public testing::WithParamInterface<std::string> {};

// The rig first gets a bogie, a support wheel and a track, so that the removing events would have
// something to remove. The log is cleared and the undo size noted after that, which leaves just
// the event to be measured.
TEST_P(CrawlerTracksEventLabels, DoNothingWhileRecording) {
    addBogie(Vector3(0, -3, 0));
    click("Add Support Wheel");
    rig.nrSteps = 8;
    click("Create Track");
    const CrawlerTracks::Track* laid = rig.track;
    const std::size_t entries = adaptor().undoList.size();
    rig.recording = true;
    adaptor().calls.clear();
    EXPECT_TRUE(messagesShownBy([this] { rig.onEvent(GetParam()); }).empty());
    EXPECT_TRUE(adaptor().calls.empty());
    // The size itself can be compared here: the event does not come through a click, so no empty
    // entry is expected either.
    EXPECT_EQ(adaptor().undoList.size(), entries);
    EXPECT_EQ(rig.track, laid);
    EXPECT_EQ(rig.nrSteps, 8);
    // The drive wheel is the first in the list, so one bogie makes two. Support wheels have a list
    // of their own.
    EXPECT_EQ(rig.wheels.size(), 2u);
    EXPECT_EQ(rig.supportWheels.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(CrawlerTracksPanel, CrawlerTracksEventLabels, testing::ValuesIn(eventLabels),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // The parameter is the label itself here, not a struct with a label
                             // in it.
                             return labelName(info.param);
                         });

TEST_F(CrawlerTracksPanelTest, TheCoreEndsThePendingStateOfANewRig) {
    // The fixture has already taken the rig through its creation, so the flag must be down before
    // a test body starts.
    EXPECT_FALSE(rig.afterCreatePending);
}

// Before the core's after-create call only the wheel, track, calculation, selection and hide events
// act.
struct PendingCase {
    // The label is both the control that is clicked and the source of the case's name; acts tells
    // whether an undo record is expected from it.
    std::string label;
    bool acts;
};

void PrintTo(const PendingCase& c, std::ostream* out) {
    *out << c.label;
}

class CrawlerTracksPendingEvents : public CrawlerTracksPanelTest,
                                   public testing::WithParamInterface<PendingCase> {};

TEST_P(CrawlerTracksPendingEvents, ActOnlyWhereTheRigAllowsThem) {
    const PendingCase& c = GetParam();
    addBogie(Vector3(0, -3, 0));
    click("Add Support Wheel");
    // Only this case needs a track. For the others it would be in the way: "Add Wheel", for one,
    // is refused with a message while a track is laid.
    if (c.label == "Remove Track") {
        click("Create Track");
    }
    // Raised after the set-up, because the support wheel and the track's removal are themselves
    // held back while the flag is set.
    rig.afterCreatePending = true;
    const std::size_t entries = adaptor().undoList.size();
    adaptor().calls.clear();
    const std::vector<std::string> shown = click(c.label);
    // Whether the event acted is read from the undo records, since even a click without effect
    // leaves an entry.
    EXPECT_EQ(recordsFrom(entries) > 0, c.acts);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(shown.empty()) << shown.front();
}

INSTANTIATE_TEST_SUITE_P(
    CrawlerTracksPanel, CrawlerTracksPendingEvents,
    testing::Values(PendingCase{"Add Wheel", true}, PendingCase{"Create Track", true},
                    PendingCase{"Add Support Wheel", false}, PendingCase{"Remove Support Wheel", false},
                    PendingCase{"Remove Wheel", false}, PendingCase{"Remove Track", false}),
    [](const testing::TestParamInfo<PendingCase>& info) { return labelName(info.param.label); });

// A wheel from each adding button with the check boxes as the user set them.
struct AddedWheelCase {
    std::string name;
    std::string button;
    bool staticBox;
    bool innerBox;
    std::string wheelName;
    // Picks the list the wheel is expected in: true for rig.wheels, false for rig.supportWheels.
    bool tracked;
    bool inner;
};

void PrintTo(const AddedWheelCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksAddedWheels : public CrawlerTracksPanelTest,
                                 public testing::WithParamInterface<AddedWheelCase> {};

// Wheel names carry their index in their own list. The drive wheel takes place 0 among the track
// wheels, so the first bogie is bogie1, while the support wheels start empty and give
// supportBogie0. The static box holds for both kinds of wheel; the inner box does not reach a
// support wheel, which is inner even with the box off.
TEST_P(CrawlerTracksAddedWheels, AreNamedByTheirListAndTakeTheirKindsFromTheBoxes) {
    const AddedWheelCase& c = GetParam();
    rig.staticWheel = c.staticBox;
    rig.innerWheel = c.innerBox;
    EXPECT_TRUE(click(c.button).empty());
    const std::vector<Wheel*>& list = c.tracked ? rig.wheels : rig.supportWheels;
    ASSERT_EQ(list.size(), c.tracked ? 2u : 1u);
    const Wheel& wheel = *list.back();
    EXPECT_EQ(wheel.name, c.wheelName);
    EXPECT_NE(sceneNode("CrawlerTracks_01_" + c.wheelName), nullptr);
    EXPECT_EQ(wheel.trackWheel, c.tracked);
    EXPECT_EQ(wheel.staticWheel, c.staticBox);
    EXPECT_EQ(wheel.innerWheel, c.inner);
    // Guards the call of back() below, which must not be made on an empty list.
    ASSERT_FALSE(adaptor().undoList.empty());
    EXPECT_EQ(recordsOf<CrawlerTracks::WheelUndo>(adaptor().undoList.back()), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    CrawlerTracksPanel, CrawlerTracksAddedWheels,
    testing::Values(AddedWheelCase{"OuterStaticBogie", "Add Wheel", true, false, "bogie1", true, false},
                    AddedWheelCase{"InnerTurningBogie", "Add Wheel", false, true, "bogie1", true, true},
                    AddedWheelCase{"SupportWheelStaysInner", "Add Support Wheel", false, false,
                                   "supportBogie0", false, true},
                    AddedWheelCase{"StaticSupportWheel", "Add Support Wheel", true, true, "supportBogie0",
                                   false, true}),
    [](const testing::TestParamInfo<AddedWheelCase>& info) { return info.param.name; });

TEST_F(CrawlerTracksPanelTest, RemovingAWheelWhoseNodeIsGoneOnlyRefreshesTheView) {
    Wheel& bogie = addBogie(Vector3(0, -3, 0));
    // The node is destroyed behind the rig's back and the pointer cleared by hand. The removal
    // must then keep the wheel in the list and record nothing, but still ask the host for a new
    // frame.
    rig.host->destroy(bogie.node, nullptr);
    bogie.node = nullptr;
    const std::size_t entries = adaptor().undoList.size();
    adaptor().calls.clear();
    EXPECT_TRUE(click("Remove Wheel").empty());
    EXPECT_EQ(rig.wheels.back(), &bogie);
    EXPECT_EQ(recordsFrom(entries), 0u);
    EXPECT_NE(std::find(adaptor().calls.begin(), adaptor().calls.end(), "updateFrame"),
              adaptor().calls.end());
}

TEST_F(CrawlerTracksPanelTest, RemovingTheLastWheelTakesItsNodeAsOneUndoStep) {
    Wheel& bogie = addBogie(Vector3(0, -3, 0));
    EXPECT_TRUE(click("Remove Wheel").empty());
    EXPECT_EQ(rig.wheels, std::vector<Wheel*>{rig.driveWheel});
    // The wheel object is not lost with its node: the same pointer moves over to removedWheels.
    EXPECT_EQ(rig.removedWheels, std::vector<Wheel*>{&bogie});
    EXPECT_EQ(sceneNode("CrawlerTracks_01_bogie1"), nullptr);
    EXPECT_EQ(recordsOf<CrawlerTracks::WheelUndo>(adaptor().undoList.back()), 1u);
}

// A refused action tells the user once and leaves the rig as it was.
struct RefusalCase {
    std::string name;
    // Takes the base fixture because the class that holds the set-up functions is defined further
    // down. Each of them has to fit a test of that class.
    std::function<void(CrawlerTracksPanelTest&)> setUp;
    std::string label;
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksRefusals : public CrawlerTracksPanelTest, public testing::WithParamInterface<RefusalCase> {
public:
    // The cast is valid because TEST_P passes its own object. It is also needed: a derived class
    // may reach the protected rigWithTrack only through its own type. The functions are public so
    // that the case list outside the class can name them.
    static void withTrack(CrawlerTracksPanelTest& test) {
        static_cast<CrawlerTracksRefusals&>(test).rigWithTrack();
    }
    // Leaves just the drive wheel, with no support wheel and no track, which is what the "cannot
    // remove" cases need.
    static void bare(CrawlerTracksPanelTest&) {}
    // 1 is the largest count that is refused; the minus test lays a track of 2.
    static void oneStep(CrawlerTracksPanelTest& test) {
        static_cast<CrawlerTracksRefusals&>(test).rig.nrSteps = 1;
    }
};

TEST_P(CrawlerTracksRefusals, TellTheUserOnceAndLeaveTheRig) {
    const RefusalCase& c = GetParam();
    // The set-up runs before the snapshots, so its own wheels, track and undo entries do not count
    // as changes. In the cases without a track the snapshot is null and must stay null.
    c.setUp(*this);
    const CrawlerTracks::Track* laid = rig.track;
    const std::vector<Wheel*> wheels = rig.wheels;
    const std::vector<Wheel*> supportWheels = rig.supportWheels;
    const std::size_t entries = adaptor().undoList.size();
    EXPECT_EQ(click(c.label), std::vector<std::string>{c.message});
    EXPECT_EQ(rig.track, laid);
    EXPECT_EQ(rig.wheels, wheels);
    EXPECT_EQ(rig.supportWheels, supportWheels);
    // A refused "Create Track" still leaves its one record, while the other refusals leave none.
    EXPECT_EQ(recordsFrom(entries), c.label == "Create Track" ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    CrawlerTracksPanel, CrawlerTracksRefusals,
    testing::Values(
        RefusalCase{"AddWheelWithTrack", CrawlerTracksRefusals::withTrack, "Add Wheel",
                    "Add Wheel: Remove track before adding more wheels."},
        RefusalCase{"AddSupportWheelWithTrack", CrawlerTracksRefusals::withTrack, "Add Support Wheel",
                    "Add Wheel: Remove track before adding more wheels."},
        RefusalCase{"RemoveWheelWithTrack", CrawlerTracksRefusals::withTrack, "Remove Wheel",
                    "Remove Wheel: The track must be removed before any wheels can be removed."},
        RefusalCase{"RemoveSupportWheelWithTrack", CrawlerTracksRefusals::withTrack, "Remove Support Wheel",
                    "Remove Wheel: The track must be removed before any Support Wheels can be removed."},
        RefusalCase{"RemoveTheDriveWheel", CrawlerTracksRefusals::bare, "Remove Wheel",
                    "Remove Wheel: Cannot remove the driveWheel."},
        RefusalCase{"RemoveMissingSupportWheel", CrawlerTracksRefusals::bare, "Remove Support Wheel",
                    "Remove Support Wheel: Cannot remove any more Support Wheels."},
        RefusalCase{"RemoveMissingTrack", CrawlerTracksRefusals::bare, "Remove Track",
                    "Operation not possible: No track attached"},
        RefusalCase{"CreateTrackOfOneStep", CrawlerTracksRefusals::oneStep, "Create Track", tooFewSteps}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(CrawlerTracksPanelTest, ABogieOnTheDriveWheelsAxleIsMovedOutWithTheUserTold) {
    rig.innerWheel = true;
    Wheel& bogie = addBogie(Vector3(0, 0, 0));
    // The place is 4 along the axle, so in the drive wheel's plane the bogie falls on the drive
    // wheel's own centre. From there no direction leads outwards, and the rig moves it along z by
    // 1.8, twice the drive wheel's radius of 0.9.
    bogie.setNodeWorldTransform(0, movedBy(Vector3(4, 0, 0)));
    EXPECT_EQ(
        click("Calculate Number of Steps"),
        std::vector<std::string>{
            "CrawlerTracks_01: CrawlerTracks_01_bogie1 has the same position as the DriveWheel, moving it "
            "out of wheel."});
    const Vector3 place = bogie.getNodeWorldTransform(0).getTranslation();
    EXPECT_NEAR((place - Vector3(0, 0, 1.8)).getLength(), 0, 1e-12);
}

// The click does two things in turn: it reports that there is no track, then raises the count from
// 12 to 13 and lays a track with it. The panel's field has to follow the rig's new count.
TEST_F(CrawlerTracksPanelTest, PlusWithoutTrackTellsThenLaysATrackOneStepLonger) {
    addBogie(Vector3(0, -3, 0));
    rig.nrSteps = 12;
    EXPECT_EQ(click("+"), std::vector<std::string>{"Operation not possible: No track attached"});
    ASSERT_NE(rig.track, nullptr);
    EXPECT_EQ(rig.nrSteps, 13);
    EXPECT_EQ(rig.track->steps.size(), 13u);
    EXPECT_EQ(panel.shown("Number of Steps"), 13);
}

TEST_F(CrawlerTracksPanelTest, MinusAtTwoStepsRemovesTheTrackAndRefusesTheNextOne) {
    rigWithTrack(2);
    // The count drops from 2 to 1 and the old track is removed before the new one is refused, so
    // the rig ends without a track. The entry nevertheless holds a creation record beside the
    // removal.
    EXPECT_EQ(click("-"), std::vector<std::string>{tooFewSteps});
    EXPECT_EQ(rig.track, nullptr);
    EXPECT_EQ(rig.nrSteps, 1);
    EXPECT_EQ(sceneNode("CrawlerTracks_01_step0"), nullptr);
    const ScriptedAdaptor::UndoEntry& entry = adaptor().undoList.back();
    EXPECT_EQ(recordsOf<CrawlerTracks::BulletTrackRemovalUndo>(entry), 1u);
    EXPECT_EQ(recordsOf<CrawlerTracks::BulletTrackCreationUndo>(entry), 1u);
    // Without a track the click gives both messages, the missing track first, and the count still
    // goes down, from 1 to 0.
    EXPECT_EQ(click("-"),
              (std::vector<std::string>{"Operation not possible: No track attached", tooFewSteps}));
    EXPECT_EQ(rig.nrSteps, 0);
}

struct QuestionCase {
    std::string name;
    QMessageBox::StandardButton answer;
    // Whether the answer is expected to put the new track in place of the old one.
    bool replaced;
};

void PrintTo(const QuestionCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksCreateQuestion : public CrawlerTracksPanelTest,
                                    public testing::WithParamInterface<QuestionCase> {};

TEST_P(CrawlerTracksCreateQuestion, YesReplacesTheTrackAsOneUndoStepAndNoLeavesIt) {
    const QuestionCase& c = GetParam();
    rigWithTrack(10);
    const CrawlerTracks::Track* old = rig.track;
    // Read after the track is laid, since laying it sets the gap to suit the step count.
    const double oldGap = rig.trackGap;
    rig.nrSteps = 12;
    const std::size_t entries = adaptor().undoList.size();
    // The blank before the colon belongs to the box's title; click adds just the colon and the
    // blank after it.
    EXPECT_EQ(
        click("Create Track", c.answer),
        std::vector<std::string>{
            "Create new track : Track already created. Do you want to remove current track and create a new "
            "one?"});
    ASSERT_NE(rig.track, nullptr);
    EXPECT_EQ(rig.track->steps.size(), c.replaced ? 12u : 10u);
    // After a No the same track object has to be there, not merely one of ten steps. The undo
    // checks below do not apply to this case.
    if (!c.replaced) {
        EXPECT_EQ(rig.track, old);
        EXPECT_EQ(recordsFrom(entries), 0u);
        return;
    }
    // One entry with two records means that a single undo takes back both the removal and the
    // creation.
    ASSERT_EQ(adaptor().undoList.size(), entries + 1);
    EXPECT_EQ(recordsFrom(entries), 2u);
    const ScriptedAdaptor::UndoEntry& entry = adaptor().undoList.back();
    EXPECT_EQ(recordsOf<CrawlerTracks::BulletTrackRemovalUndo>(entry), 1u);
    EXPECT_EQ(recordsOf<CrawlerTracks::BulletTrackCreationUndo>(entry), 1u);
    const double newGap = rig.trackGap;
    // If both gaps were equal, the checks after undo and redo could not tell a restored gap from
    // one left alone.
    ASSERT_NE(newGap, oldGap);
    // The old track comes back with the gap its steps were laid and are joined with.
    adaptor().undo();
    ASSERT_NE(rig.track, nullptr);
    EXPECT_EQ(rig.track->steps.size(), 10u);
    EXPECT_NE(sceneNode("CrawlerTracks_01_step9"), nullptr);
    EXPECT_EQ(rig.trackGap, oldGap);
    // The panel shows four decimals.
    EXPECT_NEAR(panel.shown("Gap Between Steps"), oldGap, 5e-5);
    // Redo has to bring back the second track's gap together with its 12 steps, since the undo has
    // just replaced both.
    adaptor().redo();
    ASSERT_NE(rig.track, nullptr);
    EXPECT_EQ(rig.track->steps.size(), 12u);
    EXPECT_EQ(rig.trackGap, newGap);
}

INSTANTIATE_TEST_SUITE_P(CrawlerTracksPanel, CrawlerTracksCreateQuestion,
                         testing::Values(QuestionCase{"Yes", QMessageBox::Yes, true},
                                         QuestionCase{"No", QMessageBox::No, false}),
                         [](const testing::TestParamInfo<QuestionCase>& info) { return info.param.name; });

// The second wheel's place after alignment, from where the user left it; the drive wheel has
// radius 0.9 at the origin.
struct AlignmentCase {
    std::string name;
    // Decides whether a near wheel is pushed out: an outer one is, an inner one may stay.
    bool inner;
    Vector3 from;
    Vector3 to;
};

void PrintTo(const AlignmentCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksAlignment : public CrawlerTracksPanelTest,
                               public testing::WithParamInterface<AlignmentCase> {};

TEST_P(CrawlerTracksAlignment, MovesTheSecondWheelIntoTheDriveWheelsPlane) {
    const AlignmentCase& c = GetParam();
    rig.innerWheel = c.inner;
    Wheel& bogie = addBogie(Vector3(0, -3, 0));
    Matrix placed = movedBy(c.from);
    // An uneven scale shows whether the alignment changes the place alone; a matrix rebuilt
    // without the scale would fail the last check.
    placed.setScale(Vector3(2, 1, 3));
    bogie.setNodeWorldTransform(0, placed);
    rig.alignWheels(0);
    const Matrix aligned = bogie.getNodeWorldTransform(0);
    EXPECT_NEAR((aligned.getTranslation() - c.to).getLength(), 0, 1e-12);
    EXPECT_NEAR((aligned.getScaleVector() - Vector3(2, 1, 3)).getLength(), 0, 1e-12);
}

// An outer wheel nearer than 2.7, three times the drive wheel's radius, is pushed out along its
// own direction: (-1.5, 2) in y and z lies 2.5 away and is stretched by 1.08 to (-1.62, 2.16). At
// (-3, 1) the distance is about 3.16, so that wheel stays. An inner wheel keeps its distance of
// 1.5, and an offset of 5 along x is simply set to 0.
INSTANTIATE_TEST_SUITE_P(
    CrawlerTracksPanel, CrawlerTracksAlignment,
    testing::Values(
        AlignmentCase{"FarOuterWheelKeepsItsPlace", false, Vector3(0, -3, 1), Vector3(0, -3, 1)},
        AlignmentCase{"WheelBesideThePlaneIsMovedIntoIt", true, Vector3(5, -3, 0), Vector3(0, -3, 0)},
        AlignmentCase{"NearOuterWheelIsPushedOut", false, Vector3(0, -1.5, 2), Vector3(0, -1.62, 2.16)},
        AlignmentCase{"NearInnerWheelStays", true, Vector3(0, -1.5, 0), Vector3(0, -1.5, 0)}),
    [](const testing::TestParamInfo<AlignmentCase>& info) { return info.param.name; });

TEST_F(CrawlerTracksPanelTest, SelectAllStepsSelectsEveryStepNodeAsOneGroup) {
    rigWithTrack(6);
    adaptor().calls.clear();
    click("Select All Steps in Track");
    std::vector<std::string> selected;
    for (const std::string& call : adaptor().calls) {
        // Calls are logged as text, so a selection is one that begins with "select "; the 7
        // characters of that prefix are cut off to leave the node's name.
        if (call.rfind("select ", 0) == 0) {
            selected.push_back(call.substr(7));
        }
    }
    // Step 0 is expected twice, once ahead of the run and once within it, which makes seven
    // selections for six steps.
    std::vector<std::string> expected = {"CrawlerTracks_01_step0"};
    for (int index = 0; index < 6; ++index) {
        expected.push_back("CrawlerTracks_01_step" + std::to_string(index));
    }
    EXPECT_EQ(selected, expected);
    // The codes that open and close the group are sent to the first step's node, once each, so the
    // host sees one group and not six.
    const std::vector<int>& codes = sceneNodeOf(rig.track->steps.front()->node).executed;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), ExtensionCode::BeginGroupSelection), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), ExtensionCode::EndGroupSelection), 1);
}

TEST_F(CrawlerTracksPanelTest, SelectAllStepsWithoutTrackSelectsNothing) {
    adaptor().calls.clear();
    click("Select All Steps in Track");
    // Other calls may be logged; just the selections must be absent.
    EXPECT_TRUE(std::none_of(adaptor().calls.begin(), adaptor().calls.end(),
                             [](const std::string& call) { return call.rfind("select ", 0) == 0; }));
}

TEST_F(CrawlerTracksPanelTest, HideHelpersHidesAndShowsEveryHelperStepAndWheel) {
    // The support wheel has to come first, as it is refused once rigWithTrack has laid the track.
    click("Add Support Wheel");
    rigWithTrack(4);
    std::vector<CNode*> nodes = {rig.gravityDirectionNode, rig.templateStepNode, rig.frameNode,
                                 rig.trackDirectionNode, rig.supportWheels.front()->node};
    for (const Wheel* wheel : rig.wheels) {
        nodes.push_back(wheel->node);
    }
    for (const CrawlerTracks::Track::Step* step : rig.track->steps) {
        nodes.push_back(step->node);
    }
    // The flag is set by hand and the event sent directly, because this panel has no such control.
    // Hiding comes first, so the second pass proves that the nodes really come back.
    for (const bool hide : {true, false}) {
        rig.hideHelpers = hide;
        rig.onEvent("Hide Helpers");
        for (CNode* node : nodes) {
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(sceneNodeOf(node).isVisible(), !hide) << sceneNodeOf(node).getObjectName();
        }
    }
}

// Each click flips the flag, so the second one shows the sign again. The frame node serves as the
// witness that the other helpers are left alone.
TEST_F(CrawlerTracksPanelTest, HideTrackDirectionTextHidesOnlyTheSign) {
    click("Hide Track Direction Text");
    EXPECT_TRUE(rig.hideTrackText);
    EXPECT_FALSE(sceneNodeOf(rig.trackDirectionNode).isVisible());
    EXPECT_TRUE(sceneNodeOf(rig.frameNode).isVisible());
    click("Hide Track Direction Text");
    EXPECT_TRUE(sceneNodeOf(rig.trackDirectionNode).isVisible());
}

} // namespace
} // namespace kiv::mrl::addon::test
