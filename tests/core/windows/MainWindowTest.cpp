/*
 * Drives the open main window with synthetic mouse and key events and checks what they leave in
 * the tool tree, in the host adaptor's lists of calls and undo steps, and in the event log of the
 * scripted tools. Some cases open the window themselves; the others start with three tools, an
 * open window and an empty undo list. Takes and re-simulations go on after the click that starts
 * them, so a case that needs their end waits for it. Preferences and option boxes are set before
 * that click.
 */
#include "MainWindowFixture.h"
#include "ScriptedNode.h"
#include "gui/TextFit.h"

#include "runtime/CountdownDialog.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/InstanceReferenceCommands.h"
#include "runtime/LibraryManager.h"
#include "runtime/ResimulateWindow.h"
#include "runtime/Tool.h"
#include "sdk/Common.h"
#include "windows/ConfigWindow.h"
#include "windows/InterfaceOf.h"
#include "windows/PreferencesWindow.h"

#include "kiv/gui/commoncontrol/Paths.h"
#include "kiv/gui/component/qt/NodeModel.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/gui/qt/WinActivateEvent.h"
#include "kiv/unidevice/KeyboardDevice_Qt.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using Kind = TakeEvent::Kind;
namespace face = gui::componentinterface;

// Gives the typed interface of a component. EXPECT is used because gtest's ASSERT macros compile
// only in functions that return void.
template <typename Interface> Interface& kindOf(gui::Component* part) {
    Interface* kind = interfaceOf<Interface>(part);
    EXPECT_NE(kind, nullptr);
    return *kind;
}

std::string coreImage(const std::string& name) {
    return Common::getPath("data") + "/core/images/" + name;
}

// The text as the view draws an item's label: the view's font and text colour on the row's
// background, cut to the pixels the text colours.
QImage renderedText(const QString& text, const QWidget& view, QRgb background) {
    const QFontMetrics metrics(view.font());
    const QColor base = QColor::fromRgba(background);
    // Four spare pixels on each side keep glyphs that reach past their advance width or line
    // height inside the image; the baseline below is therefore at 4 plus the ascent.
    QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 8, QImage::Format_ARGB32);
    image.fill(base);
    QPainter painter(&image);
    painter.setFont(view.font());
    painter.setPen(view.palette().color(QPalette::Text));
    painter.drawText(QPoint(4, 4 + metrics.ascent()), text);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Smoothed glyph edges differ from the background too and so count as ink. They are
            // blended with that background, which is why the caller has to pass the colour of the
            // very row it will search.
            if (image.pixel(x, y) != base.rgba()) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    // The union has grown pixel by pixel to the bounding box of the text. Had nothing been drawn,
    // it would still be null, and copy() would return the whole image.
    return image.copy(ink);
}

// The tools A, B and C under the root, with nothing in the host's undo list.
class MainWindowToolsTest : public MainWindowTest {
protected:
    // The flush comes last, so the steps recorded while the tools were created are gone and a case
    // sees just those it causes itself.
    void SetUp() override {
        MainWindowTest::SetUp();
        for (const char* name : {"A", "B", "C"}) {
            tools.push_back(createTool(name));
        }
        openWindow();
        adaptor().flushUndoBuffer();
    }

    // In order of creation, so A is at 0, B at 1 and C at 2. A case that resets the core's content
    // has to fill it again.
    std::vector<InstanceReference*> tools;
};

TEST_F(MainWindowTest, OpensOnceAndClosesOnceTitledWithTheVersion) {
    EXPECT_FALSE(core().isMainDlgOpen());
    EXPECT_EQ(core().openMainDlg(nullptr), 0);
    EXPECT_TRUE(core().isMainDlgOpen());
    // A second opening is refused with a code of its own and leaves the window as it is; closing
    // twice is answered in the same way below.
    EXPECT_EQ(core().openMainDlg(nullptr), CoreImplementation::alreadyOpen);
    EXPECT_TRUE(widget(Id::window)->isVisible());
    EXPECT_EQ(window().getLabel(), "Vexlo Marlune v20.2.3");
    EXPECT_EQ(window().getName(), "Vexlo Marlune v20.2.3");
    EXPECT_EQ(widget(Id::window)->windowTitle(), QString("Vexlo Marlune v20.2.3"));
    EXPECT_EQ(gui::commoncontrol::Paths::windowIconPath, coreImage("vexlo_ico_16.png"));

    EXPECT_EQ(core().closeMainDlg(), 0);
    EXPECT_FALSE(core().isMainDlgOpen());
    EXPECT_FALSE(widget(Id::window)->isVisible());
    EXPECT_EQ(core().closeMainDlg(), CoreImplementation::notOpen);
}

// The preference is switched on only between the two openings, so this tells a decision taken
// once, at the first opening, from one taken anew at each.
TEST_F(MainWindowTest, WithTheCheckOffAtTheFirstOpeningNoCheckRunsThenOrLater) {
    CannedServer server;
    core().setFetch(server.fetch());
    openWindow();
    core().closeMainDlg();
    usePreferences(checkOn);
    openWindow();
    // A request still under way would otherwise be missed by the count below.
    settle();

    EXPECT_FALSE(core().isChecking());
    EXPECT_EQ(server.requests, 0);
}

TEST_F(MainWindowTest, TheKeyboardHearsTheWindowWhileItIsShown) {
    auto* keyboard = unidevice::KeyboardDevice_Qt::instance();
    openWindow();
    ASSERT_TRUE(keyboard->activate(nullptr));
    EXPECT_EQ(QWidget::keyboardGrabber(), widget(Id::window));
    // The grab is given back here, so the null grabber expected after closing comes from the
    // refused activation and not from an old grab being dropped.
    keyboard->deactivate(nullptr);

    core().closeMainDlg();
    EXPECT_FALSE(keyboard->activate(nullptr));
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

TEST_F(MainWindowTest, CtrlZAndCtrlYInTheWindowUndoAndRedoInTheHost) {
    openWindow();
    // The new group is the one step to undo: the root's child count goes from 1 to 0 with Ctrl+Z
    // and back to 1 with Ctrl+Y.
    click(Id::newGroupButton);
    ASSERT_EQ(root().getChildCount(), 1);

    QTest::keyClick(widget(Id::window), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(root().getChildCount(), 0);
    QTest::keyClick(widget(Id::window), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(root().getChildCount(), 1);
}

// Escape in the window or in its tool tree leaves the whole interface shown.
TEST_F(MainWindowTest, EscapeDoesNotCloseTheWindow) {
    openWindow();
    // A key the tree does not accept travels on to its parents, so the route through the tree is
    // tried as well as the direct one.
    for (QWidget* target : {widget(Id::window), static_cast<QWidget*>(&treeView())}) {
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(core().isMainDlgOpen());
        EXPECT_TRUE(widget(Id::window)->isVisible());
    }
}

// The toolkit's activation event with its argument, and what the host is told.
TEST_F(MainWindowTest, TheWindowsActivationTakesAndGivesBackTheHostsFocus) {
    openWindow();
    // Opening the window may already have made calls to the host; the exact comparison below is
    // meant for the two events alone.
    adaptor().calls.clear();
    // Argument 0 stands for the request and 1 for the return of the focus, as the order of the
    // expected calls shows. sendEvent() delivers at once, so no waiting is needed before the
    // check.
    for (int argument : {0, 1}) {
        gui::qt::WinActivateEvent activation(argument);
        QApplication::sendEvent(widget(Id::window), &activation);
    }

    EXPECT_EQ(adaptor().calls, (std::vector<std::string>{"requestFocus", "restoreFocus"}));
}

// The window as the user sees it, kept in the build tree: every row says what it should, with the
// icons of its flag columns, and the status line waits for tool tips.
TEST_F(MainWindowTest, TheShownWindowListsTheToolsWithTheirFlags) {
    // With an empty label the core makes one up from the tool's name and a number.
    createTool("");
    InstanceReference* second = createTool("");
    InstanceReference* renamed = createTool("");
    const std::string formerName = renamed->getLabel();
    renamed->setLabel("Chase");
    // One unticked flag in the middle row makes a single cell differ, so a row or column mixed up
    // with its neighbour is noticed.
    second->setFlag(InstanceReference::recordColumn, InstanceReference::unticked, false);
    openWindow();
    settle();

    QWidget& dialog = *widget(Id::window);
    const QImage shot = drawn(dialog);
    ASSERT_TRUE(shot.save(MAIN_WINDOW_SCREENSHOT));

    const auto* model = static_cast<const gui::component::qt::NodeModel*>(treeView().model());
    const QPoint viewOrigin = treeView().viewport()->mapTo(&dialog, QPoint(0, 0));
    const QImage bullet = bundleImage(coreImage("toggle_bullet.png"));
    const QImage columnIcons[] = {bundleImage(coreImage("toggle_record.png")),
                                  bundleImage(coreImage("toggle_low-poly.png")),
                                  bundleImage(coreImage("toggle_hi-poly.png"))};
    // A tool with a generated label shows just that; a renamed one shows its label followed by the
    // name of its tool.
    const std::vector<std::string> rowTexts = {"TakeProbe_01", "TakeProbe_02", "Chase - TakeProbe"};
    ASSERT_EQ(root().getChildCount(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(rowTexts[static_cast<std::size_t>(row)]);
        const QModelIndex label = model->indexOf(root().getChild(row));
        // visualRect() answers in viewport coordinates while the screenshot has those of the
        // window, hence the shift by the viewport's origin.
        const QRect rowArea = treeView().visualRect(label).translated(viewOrigin);
        // The label's rectangle ends with its column, so the row is widened to the full viewport
        // to take in the flag columns and the empty end.
        const QRect wholeRow(viewOrigin.x(), rowArea.top(), treeView().viewport()->width(), rowArea.height());
        // Rows alternate their background; the far end of a row shows it.
        const QRgb background = shot.pixel(wholeRow.right() - 1, wholeRow.center().y());
        const auto text = [&](const std::string& shown) {
            return renderedText(QString::fromStdString(shown), treeView(), background);
        };
        EXPECT_TRUE(showsImage(shot, wholeRow, text(rowTexts[static_cast<std::size_t>(row)])));
        // The generated label of the renamed tool must be gone from its row, and must not turn up
        // in another one either.
        EXPECT_FALSE(showsImage(shot, wholeRow, text(formerName)));
        for (int column = 0; column < InstanceReference::columnCount; ++column) {
            // Column 0 of the view holds the label, so flag column 0 is found in view column 1,
            // flag column 1 in view column 2, and so on.
            const QRect cell =
                treeView().visualRect(label.sibling(label.row(), column + 1)).translated(viewOrigin);
            const bool unticked = row == 1 && column == InstanceReference::recordColumn;
            EXPECT_TRUE(showsImage(shot, cell, unticked ? bullet : columnIcons[column])) << column;
        }
    }
    EXPECT_EQ(component(Id::statusLine)->getLabel(), "Status:");
}

// One click of a toolbar button, and the tree and the host's undo list it leaves.
struct ToolbarCase {
    // Names the case in the trace when a check does not hold.
    std::string name;
    // The row made current first; none without.
    const char* current;
    int button;
    // The labels directly below the root after the click, in order.
    std::vector<std::string> children;
    // The host's undo list after the click; empty where the click must leave no step behind.
    std::vector<std::string> undoSteps;
};

// What a button does without a current row differs: Delete and Inputs leave the tree and the undo
// list alone, Unplug acts on the root and empties it, and Clone records a step although the root's
// children stay as they were.
TEST_F(MainWindowToolsTest, ToolbarButtonsActOnTheCurrentRowOrTheRoot) {
    const std::vector<ToolbarCase> cases = {
        {"NewGroup", nullptr, Id::newGroupButton, {"A", "B", "C", "Group_01"}, {"Create Tool"}},
        {"DeleteWithoutRow", nullptr, Id::deleteButton, {"A", "B", "C"}, {}},
        {"InputWithoutRow", nullptr, Id::inputButton, {"A", "B", "C"}, {}},
        {"DeleteRow", "B", Id::deleteButton, {"A", "C"}, {"Delete Vexlo Tool"}},
        {"UnplugRow", "B", Id::unplugButton, {"A", "C"}, {"Unplug tool"}},
        {"UnplugWithoutRow", nullptr, Id::unplugButton, {}, {"Unplug tool"}},
        {"UnplugAllFromARow", "B", Id::unplugAllButton, {}, {"Unplug tool"}},
        {"UnplugAllWithoutRow", nullptr, Id::unplugAllButton, {}, {"Unplug tool"}},
        {"CloneRow", "A", Id::cloneButton, {"A", "B", "C", "A_01"}, {"Clone tool"}},
        {"CloneRoot", nullptr, Id::cloneButton, {"A", "B", "C"}, {"Clone tool"}},
        {"ConfigWithoutRow", nullptr, Id::configButton, {"A", "B", "C"}, {}},
    };
    for (const ToolbarCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets fresh tools, since the one before may have removed or added some. The
        // stored pointers belong to the old content and are dropped with it.
        core().resetContent();
        tools.clear();
        for (const char* name : {"A", "B", "C"}) {
            tools.push_back(createTool(name));
        }
        // Creating the tools records steps of its own, which would otherwise precede the expected
        // ones.
        adaptor().flushUndoBuffer();
        if (test.current) {
            // The letter gives the index: for "B", 'B' - 'A' is 1, which is tools[1].
            makeCurrent(*tools[static_cast<std::size_t>(test.current[0] - 'A')]);
        } else {
            clearCurrent();
        }

        click(test.button);

        EXPECT_EQ(childLabels(root()), test.children);
        EXPECT_EQ(undoLabels(adaptor()), test.undoSteps);
        // Without a current tool the configuration button brings up the preferences window; no
        // other button in the table may do so.
        EXPECT_EQ(mainDlg().getPreferencesWindow().isVisible(), test.button == Id::configButton);
        // Closes what the configuration case opened, so that a later case would not find the
        // window still visible.
        mainDlg().getPreferencesWindow().discard();
    }
    // The last case in the table changes no tool, so A, B and C are left.
    ASSERT_EQ(root().getChildCount(), 3);
}

// The main window's default button is Record; Return and Enter in the tree must never reach it.
TEST_F(MainWindowToolsTest, ReturnAndEnterInTheTreeOpenTheCurrentToolsConfigurationAndNeverRecord) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        // Taking the focus makes the first row current; no row is current after that.
        treeView().setFocus();
        clearCurrent();
        QTest::keyClick(&treeView(), key);
        settle();
        EXPECT_FALSE(core().isRecording());
        // In the first round the configuration window need not exist yet; in the second it exists
        // but was closed at the end of the first. Both count as not open.
        EXPECT_TRUE(mainDlg().getConfigWindow() == nullptr || !mainDlg().getConfigWindow()->isOpen());

        makeCurrent(*tools[1]);
        QTest::keyClick(&treeView(), key);
        settle();
        EXPECT_FALSE(core().isRecording());
        // Opening a configuration changes nothing in the scene and so must leave no undo step.
        EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{});
        ASSERT_NE(mainDlg().getConfigWindow(), nullptr);
        EXPECT_TRUE(mainDlg().getConfigWindow()->isOpen());
        ASSERT_NE(mainDlg().getConfigWindow()->getSelectedNode(), nullptr);
        EXPECT_EQ(mainDlg().getConfigWindow()->getSelectedNode()->getReference(), tools[1]);
        // Closed again so that the second key has to open it by itself.
        mainDlg().getConfigWindow()->close();
    }
}

// A tool's description shown as the tooltip of its palette button wraps to two lines in the status line.
TEST_F(MainWindowTest, TheStatusLineShowsATwoLineTooltipWhole) {
    openWindow();
    const std::string tooltip = "Vexlo ZodorazoRiv Free is an observer camera flown in real time by its three "
                                "translations, yaw and pitch.";
    component(Id::statusLine)->setLabel(tooltip);
    settle();
    auto& line = *static_cast<QLabel*>(widget(Id::statusLine));
    // The text must really need more than one line at the present width; if it fitted on one, the
    // check that follows would prove nothing about wrapping.
    ASSERT_GT(line.heightForWidth(line.width()), QFontMetrics(line.font()).lineSpacing());
    EXPECT_EQ(gui::test::firstMisfit(line), "");
    component(Id::statusLine)->setLabel("Status:");
}

TEST_F(MainWindowToolsTest, NewGroupCreatesAGroupTool) {
    click(Id::newGroupButton);

    ASSERT_EQ(root().getChildCount(), 4);
    // A, B and C take the indices 0 to 2, so the new group is child 3.
    EXPECT_EQ(root().getChild(3)->getInstance()->getTool()->getName(), "Group");
}

TEST_F(MainWindowToolsTest, AHeaderClickSetsItsColumnOnEveryToolNestedOnesIncluded) {
    // A group with a tool inside it, so that the click has to reach below the first level as well.
    InstanceReference* team = core().createInstance("Group", "Team", nullptr);
    InstanceReference* nested = createTool("Nested", team);
    treeView().expandAll();
    settle();
    const QHeaderView& header = *treeView().header();
    auto& tree = kindOf<face::Tree>(component(Id::toolTree));
    for (int column = 0; column < InstanceReference::columnCount; ++column) {
        SCOPED_TRACE(column);
        const int section = column + 1;
        // The middle of the section in the header's viewport: one that starts at 200 and is 20
        // wide is clicked at 210.
        const QPoint centre(header.sectionViewportPosition(section) + header.sectionSize(section) / 2,
                            header.height() / 2);
        // The second round starts from the state the first one left, so a header that reacts only
        // once is noticed.
        for (int round = 0; round < 2; ++round) {
            const face::Tree::State before = tree.getFlag(column);
            QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            const face::Tree::State after = tree.getFlag(column);
            // Had the header's state not changed, the tools could agree with it without the click
            // having done anything.
            ASSERT_NE(after, before);
            for (const InstanceReference* node : {tools[0], tools[1], tools[2], team, nested}) {
                // Groups carry the flags too, so the group itself is checked along with the tool
                // inside it.
                EXPECT_EQ(node->getFlag(column), after) << node->getLabel();
            }
        }
    }
}

TEST_F(MainWindowToolsTest, AToolCreatedInsideACollapsedGroupIsShownAndOtherGroupsStayCollapsed) {
    InstanceReference* outer = core().createInstance("Group", "Outer", nullptr);
    InstanceReference* inner = core().createInstance("Group", "Inner", outer);
    InstanceReference* other = core().createInstance("Group", "Other", nullptr);
    createTool("Resting", other);
    settle();
    const auto* model = static_cast<const gui::component::qt::NodeModel*>(treeView().model());
    // Folding everything up comes after the set-up, because creating a tool opens the groups above
    // it and Other has just been given one.
    treeView().collapseAll();
    settle();

    createTool("New", inner);
    settle();

    // A row is shown only when each group above it is expanded, so opening Inner alone would not
    // be enough.
    EXPECT_TRUE(treeView().isExpanded(model->indexOf(outer)));
    EXPECT_TRUE(treeView().isExpanded(model->indexOf(inner)));
    EXPECT_FALSE(treeView().isExpanded(model->indexOf(other)));
    const QModelIndex shown = model->indexOf(inner->getChild(0));
    // For a row hidden below a collapsed parent the tree view returns an invalid rectangle.
    EXPECT_TRUE(treeView().visualRect(shown).isValid());
}

TEST_F(MainWindowToolsTest, TheTreeMenusRenameEditsInPlaceInTheWindow) {
    // No editor may exist beforehand, so the one found after the command is sure to come from it.
    // Qt puts the editors of an item view below its viewport.
    ASSERT_EQ(treeView().viewport()->findChild<QLineEdit*>(), nullptr);
    InstanceReferenceCommands::onMenuEvent(*tools[1], InstanceReferenceCommands::Rename);
    auto* editor = treeView().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    // With the old label selected, the typed text replaces it instead of being added to it; Return
    // then commits the edit.
    editor->selectAll();
    QTest::keyClicks(editor, "Renamed");
    QTest::keyClick(editor, Qt::Key_Return);
    settle();

    EXPECT_EQ(childLabels(root()), (std::vector<std::string>{"A", "Renamed", "C"}));
    EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{"Rename"});
}

TEST_F(MainWindowToolsTest, TheTreeMenusNewToolCreatesBelowTheNodeInOneStep) {
    // The command ids for new tools count along this list, so the position has to be looked up in
    // a list made with the same arguments.
    const std::vector<Tool*> offered = LibraryManager::instance()->getToolList(true, false);
    const auto position =
        std::find(offered.begin(), offered.end(), LibraryManager::instance()->getTool(takeTool));
    ASSERT_NE(position, offered.end());

    // A tool at position 4 of the list, for example, is created by the command firstNewTool + 4.
    InstanceReferenceCommands::onMenuEvent(*tools[1], InstanceReferenceCommands::firstNewTool +
                                                          static_cast<int>(position - offered.begin()));

    // The tool goes below B, the node the menu was opened on, and gets a generated label.
    EXPECT_EQ(childLabels(*tools[1]), std::vector<std::string>{"TakeProbe_01"});
    EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{"Create Tool"});
}

// The host at time 2 with the slider from 1 to 3.
struct ResimulateCase {
    std::string name;
    // The state the first-frame box must have before the run.
    bool fromFirstFrame;
    // Where the run must begin: at the host's time 2 with the box unticked, at the slider's start
    // 1 with it ticked. The end is 3 either way.
    double start;
};

TEST_F(MainWindowToolsTest, ResimulateRunsFromTheHostTimeOrTheSliderStartToTheSliderEnd) {
    for (const ResimulateCase& test :
         {ResimulateCase{"HostTime", false, 2}, ResimulateCase{"SliderStart", true, 1}}) {
        SCOPED_TRACE(test.name);
        // Events of the case before would otherwise be counted as well, and the second case would
        // find two starts.
        log().events.clear();
        adaptor().time = 2;
        adaptor().sliderSpan = {1, 3};
        auto& firstFrame = kindOf<face::CheckBox>(component(Id::firstFrameBox));
        // A click toggles the box, so it is clicked only if its state is not yet the wanted one.
        if (firstFrame.getValue() != test.fromFirstFrame) {
            click(Id::firstFrameBox);
        }
        ASSERT_EQ(firstFrame.getValue(), test.fromFirstFrame);

        click(Id::resimulateButton);
        ASSERT_TRUE(core().isResimulating());
        // The click only starts the run; the end event is in the log once the run is over.
        ASSERT_TRUE(waitFor([] { return !core().isResimulating(); }));

        const std::vector<TakeEvent> starts = log().of(Kind::Start, "A");
        const std::vector<TakeEvent> ends = log().of(Kind::End, "A");
        ASSERT_EQ(starts.size(), 1u);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_DOUBLE_EQ(starts[0].time, test.start);
        EXPECT_DOUBLE_EQ(ends[0].time, 3);
    }
}

TEST_F(MainWindowToolsTest, TheCountdownAppearsOverTheMainWindow) {
    // Moves the window, so that a countdown placed without regard to it would be unlikely to have
    // the same centre.
    widget(Id::window)->move(300, 200);
    settle();
    click(Id::recordButton);
    ASSERT_TRUE(core().isRecording());
    const CountdownDialog* countdown = nullptr;
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        // The dialog is found by its type among the application's top-level windows. Hidden ones
        // are passed over, since one from an earlier take might still exist.
        if (auto* found = dynamic_cast<const CountdownDialog*>(shown); found && found->isVisible()) {
            countdown = found;
        }
    }
    ASSERT_NE(countdown, nullptr);
    // The frame includes the title bar and borders, so the countdown is centred on the window as
    // it appears on the screen.
    EXPECT_EQ(countdown->geometry().center(), widget(Id::window)->frameGeometry().center());
    // The take is ended here, while the case still holds, instead of being left running into the
    // tear-down.
    core().stop();
}

TEST_F(MainWindowToolsTest, RecordDuringAReSimulationChangesNothing) {
    // Gives each frame some duration, so that the re-simulation is still running when the next two
    // clicks arrive.
    script().frameMilliseconds = 2;
    click(Id::resimulateButton);
    ASSERT_TRUE(core().isResimulating());
    click(Id::resimulateButton);
    click(Id::recordButton);

    EXPECT_TRUE(core().isResimulating());
    EXPECT_FALSE(kindOf<face::Button>(component(Id::recordButton)).isToggled());
    // A single start for A shows that neither the second Resimulate nor Record began another run.
    EXPECT_EQ(log().of(Kind::Start, "A").size(), 1u);
    core().stop();
    // Nor may the refused click have been kept for later: once the re-simulation has been stopped,
    // no recording follows.
    EXPECT_FALSE(core().isRecording());
}

TEST_F(MainWindowToolsTest, RecordTogglesWithTheTakeAndTheSlowMotionSpinnerReachesTheHost) {
    auto& record = kindOf<face::Button>(component(Id::recordButton));
    click(Id::recordButton);
    ASSERT_TRUE(core().isRecording());
    EXPECT_TRUE(record.isToggled());

    auto* spinner = static_cast<QDoubleSpinBox*>(widget(Id::slowMotionSpinner));
    // Typing replaces the selected value, and Return makes the spin box take it over.
    spinner->selectAll();
    QTest::keyClicks(spinner, "3");
    QTest::keyClick(spinner, Qt::Key_Return);
    EXPECT_EQ(core().getSlowMotionFactor(), 3);
    EXPECT_EQ(adaptor().dividers, (std::vector<int>{1, 4}));

    click(Id::recordButton);
    EXPECT_FALSE(core().isRecording());
    EXPECT_FALSE(record.isToggled());
    // The whole take is one undo step, and changing the slow motion during it adds none.
    EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{"Record"});
    // The link works in the other direction too: a factor set in the core shows up in the spinner.
    core().setSlowMotionFactor(1);
    EXPECT_EQ(spinner->value(), 1.0);
}

TEST_F(MainWindowToolsTest, WithAutoExpandUntickedATakeEndsAtTheSliderEnd) {
    // Without a countdown the take begins right after the click.
    usePreferences(R"({"version":1,"checkforupdates":false,"startcountdown":0})");
    // The box is ticked to begin with, as the options are reset after each case, so one click
    // unticks it.
    click(Id::autoExpandBox);
    ASSERT_FALSE(kindOf<face::CheckBox>(component(Id::autoExpandBox)).getValue());
    adaptor().sliderSpan = {0, 10};
    // Starting at 9.9 of a slider that ends at 10 leaves a tenth of a unit to record, so the end
    // comes quickly.
    adaptor().time = 9.9;

    click(Id::recordButton);
    ASSERT_TRUE(core().isRecording());
    ASSERT_TRUE(waitFor([] { return !core().isRecording(); }));

    // The host was never asked for another slider range, so the take ended at the existing one
    // instead of extending it.
    EXPECT_TRUE(adaptor().spans.empty());
    EXPECT_FALSE(kindOf<face::Button>(component(Id::recordButton)).isToggled());
    const std::vector<double> frames = log().frameTimes("A");
    ASSERT_FALSE(frames.empty());
    // A frame exactly at the end is allowed; the small margin takes up the rounding of computed
    // frame times.
    EXPECT_LE(frames.back(), 10 + 1e-9);
}

// Ticked, a take shows the tools' own nodes but their cameras and hides what the user put below
// them; its end puts back what was shown before.
TEST_F(MainWindowToolsTest, LowPolyOnRecordHidesTheModelsBelowTheToolsDuringATake) {
    usePreferences(R"({"version":1,"checkforupdates":false,"startcountdown":0})");
    auto* camera = static_cast<ScriptedNode*>(adaptor().getNode(tools[0]->getInstance(), "body"));
    auto* marker = static_cast<ScriptedNode*>(adaptor().getNode(tools[0]->getInstance(), "marker"));
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(marker, nullptr);
    // Hangs below the tool's own marker, in the place of something the user attached.
    auto* model = new ScriptedNode(adaptor(), ScriptedNode::Kind::Transform, nullptr, "model", marker);
    // Both own nodes start hidden, so the take has to show one and leave the other. The marker
    // goes hidden, shown, hidden; the model goes shown, hidden, shown; the camera stays hidden
    // throughout.
    camera->hide();
    marker->hide();
    click(Id::lowPolyBox);
    ASSERT_TRUE(kindOf<face::CheckBox>(component(Id::lowPolyBox)).getValue());

    click(Id::recordButton);
    ASSERT_TRUE(core().isRecording());
    EXPECT_TRUE(marker->isVisible());
    EXPECT_FALSE(model->isVisible());
    EXPECT_FALSE(camera->isVisible());

    click(Id::recordButton);
    ASSERT_FALSE(core().isRecording());
    EXPECT_FALSE(marker->isVisible());
    EXPECT_TRUE(model->isVisible());
    EXPECT_FALSE(camera->isVisible());
}

TEST_F(MainWindowToolsTest, TheReSimulationWindowFollowsAndKeepsTheViewportPreference) {
    usePreferences(R"({"version":1,"checkforupdates":false,"alwaysontop":false,"updateviewport":true})");
    // Keeps the re-simulation going long enough for its window to be examined and clicked.
    script().frameMilliseconds = 2;
    click(Id::resimulateButton);
    RecordManager::ResimulateWindow& progress = *core().getResimulateWindow();
    gui::Component* box = progress.getDialog()->find(112);
    ASSERT_NE(box, nullptr);
    // The window has to take up both preferences: the viewport box ticked, and the dialog not kept
    // on top.
    EXPECT_TRUE(kindOf<face::CheckBox>(box).getValue());
    EXPECT_TRUE(progress.getViewportOption());
    EXPECT_FALSE(kindOf<face::Dialog>(progress.getDialog()).isTopmost());

    click(box);
    EXPECT_FALSE(progress.getViewportOption());
    EXPECT_FALSE(core().preferences().updateviewport);
    core().stop();
    // Reading the preferences again replaces the values in memory, so the unticked box must have
    // been saved and not merely remembered.
    mainDlg().getPreferencesWindow().load();
    EXPECT_FALSE(core().preferences().updateviewport);
    // Saving the one option must not have disturbed the others in the file.
    EXPECT_FALSE(core().preferences().alwaysontop);
}

} // namespace
} // namespace kiv::mrl::core::test
