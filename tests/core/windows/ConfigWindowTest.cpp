/*
 * Tests the configuration window from the outside: panel tools are created, the window is opened
 * on one of them, and the title, tree, profile chooser and panel are read back after selections,
 * edits, deletions and resets. Selecting a node decides which settings are shown and whether their
 * changes mark the profile as unsaved. Tree nodes are looked up anew with nodeOf at each use,
 * because creating or deleting a tool rebuilds the tree and a kept node pointer could dangle.
 */
#include "ConfigWindowFixture.h"
#include "gui/TextFit.h"

#include "config/Node.h"
#include "runtime/InstanceReferenceCommands.h"
#include "runtime/Tool.h"

#include "kiv/util/Message.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace kiv::mrl::core::test {
namespace {

// The element id of the panel setting that edits PanelProbe::width; it belongs to group A.
constexpr int widthSetting = 0;

TEST_F(ConfigWindowTest, TheTitleNamesTheToolAndItsProfileAndMarksUnsavedChanges) {
    InstanceReference& rig = createPanelTool("Rig");
    mainDlg().openConfigWindow(&root());
    EXPECT_TRUE(configWindow().isOpen());
    EXPECT_EQ(title(), "Configuration for Vexlo Marlune");

    // Opening the window again while it is open moves it to the other node, so the title changes
    // from the root's to the tool's.
    mainDlg().openConfigWindow(&rig);
    EXPECT_EQ(title(), "Configuration for Rig - Start Profile");
    // The edit has to reach the tool itself as well as the title, where an asterisk marks it until
    // the profile is saved.
    editSpinner(rig, widthSetting, "7");
    EXPECT_EQ(static_cast<PanelProbe*>(rig.getInstance()->owner)->width, 7);
    EXPECT_EQ(title(), "Configuration for Rig - Start Profile*");

    click(part(ConfigId::saveButton));
    EXPECT_EQ(title(), "Configuration for Rig - Start Profile");
    EXPECT_TRUE(rig.getInstance()->configProfileUnchanged);
}

TEST_F(ConfigWindowTest, WithNoNodeSelectedAChangeMarksNothing) {
    InstanceReference& rig = createPanelTool("Rig");
    mainDlg().openConfigWindow(&rig);
    // Clears the selection in the Qt view itself, since the fixture's select() refuses a null
    // node.
    static_cast<QTreeView*>(partWidget(ConfigId::tree))->setCurrentIndex(QModelIndex());
    ASSERT_EQ(configWindow().getSelectedNode(), nullptr);

    // The panel stays, but its settings are no longer heard; nor is a change told directly.
    editSpinner(rig, widthSetting, "9");
    configWindow().sendMessage(&configWindow(), util::Message(configadaptor::Node::ConfigurationChanged));

    EXPECT_EQ(title(), "Configuration for Rig - Start Profile");
    EXPECT_TRUE(rig.getInstance()->configProfileUnchanged);
}

TEST_F(ConfigWindowTest, OpeningOnAnotherToolFillsTheChooserOnceForThatTool) {
    InstanceReference& first = createPanelTool("First");
    InstanceReference& second = createPanelTool("Second");
    mainDlg().openConfigWindow(&second);
    auto* chooser = static_cast<QComboBox*>(partWidget(ConfigId::chooser));
    int refills = 0;
    // Serves as the context of the connection. It is declared after the counter and so destroyed
    // before it, which ends the connection while the counter still exists.
    const QObject counting;
    // A refill is recognised by the removal of rows from row 0 on, as when the list is cleared;
    // rows added do not count. Inside the lambda, first is the removed row and hides the tool of
    // that name.
    QObject::connect(chooser->model(), &QAbstractItemModel::rowsRemoved, &counting,
                     [&refills](const QModelIndex&, int first, int) { refills += first == 0 ? 1 : 0; });

    // The rebuilt tree selects the first tool while the window opens on the second.
    mainDlg().openConfigWindow(&first);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(configWindow().getSelectedNode(), nodeOf(first));
    EXPECT_EQ(chooser->currentText(), "Start Profile");
    EXPECT_EQ(title(), "Configuration for First - Start Profile");
}

TEST_F(ConfigWindowTest, TheTreeListsToolsWithTheirGroupsThatHoldSettings) {
    InstanceReference& rig = createPanelTool("");
    InstanceReference& car = createPanelTool("MyCar", &rig);
    mainDlg().openConfigWindow(&car);
    // The tool without a name appears as "Panel Probe_01" with no suffix, the named one with its
    // product as the suffix. A nested tool follows the groups of its parent.
    EXPECT_EQ(treeShape(), "Main Preferences(Panel Probe_01(A,C(D),MyCar - Panel Probe(A,C(D))))");

    select(nodeOf(root()));
    EXPECT_FALSE(part(ConfigId::profileControls)->isEnabled());
    EXPECT_FALSE(part(ConfigId::startupButton)->isEnabled());
    // D lies two levels below its tool, so this shows that the profile controls are enabled for a
    // nested group too, not just for the tool's own node.
    select(nodeOf(rig, "D"));
    EXPECT_TRUE(part(ConfigId::profileControls)->isEnabled());
    EXPECT_TRUE(part(ConfigId::startupButton)->isEnabled());
}

TEST_F(ConfigWindowTest, AGroupShowsOnlyItsSettingsAndSelectingAnotherNodeDestroysThePanel) {
    InstanceReference& rig = createPanelTool("Rig");
    mainDlg().openConfigWindow(&rig);
    constexpr int litSetting = 2;
    ASSERT_NE(spinner(rig, widthSetting), nullptr);
    ASSERT_NE(rig.getInstance()->getConfigComponent(litSetting), nullptr);
    // Turns null when the spin box is destroyed, which a plain pointer could not show. The check
    // after the selection needs this, as group A shows the same setting in a new widget.
    QPointer<QDoubleSpinBox> wholePanel = spinner(rig, widthSetting);

    select(nodeOf(rig, "A"));
    EXPECT_TRUE(wholePanel.isNull());
    EXPECT_NE(spinner(rig, widthSetting), nullptr);
    // This setting is outside group A and must have gone with the whole panel.
    EXPECT_EQ(rig.getInstance()->getConfigComponent(litSetting), nullptr);
    EXPECT_EQ(part(ConfigId::panel)->getChildCount(), 1);

    // Only the shown group's settings are heard.
    select(nodeOf(rig, "C"));
    EXPECT_EQ(spinner(rig, widthSetting), nullptr);
    EXPECT_EQ(title(), "Configuration for Rig - Start Profile");
}

TEST_F(ConfigWindowTest, ToolsCreatedOrDeletedInTheMainWindowRebuildTheOpenTree) {
    InstanceReference& first = createPanelTool("First");
    InstanceReference& second = createPanelTool("Second");
    openWindow();
    mainDlg().openConfigWindow(&second);

    mainDlg().createProduct(panelTool, nullptr);
    EXPECT_EQ(
        treeShape(),
        "Main Preferences(First - Panel Probe(A,C(D)),Second - Panel Probe(A,C(D)),Panel Probe_01(A,C(D)))");
    // The rebuild does not keep the selection on the second tool but falls back to the first one
    // in the tree.
    EXPECT_EQ(configWindow().getSelectedNode(), nodeOf(first));

    // Puts the window on a group of the very tool that is deleted next, so the rebuild has to cope
    // with a selected node whose tool is gone.
    select(nodeOf(second, "C"));
    // The delete button works on the main window's current tool, which is set apart from the
    // selection in the configuration window.
    makeCurrent(second);
    click(Id::deleteButton);
    EXPECT_EQ(treeShape(), "Main Preferences(First - Panel Probe(A,C(D)),Panel Probe_01(A,C(D)))");
    EXPECT_EQ(configWindow().getSelectedNode(), nodeOf(first));
    EXPECT_EQ(title(), "Configuration for First - Start Profile");
}

TEST_F(ConfigWindowTest, AToolDeletedWhileTheWindowIsClosedLeavesNothingBehind) {
    InstanceReference& rig = createPanelTool("Rig");
    InstanceReference& kept = createPanelTool("Kept");
    openWindow();
    mainDlg().openConfigWindow(&rig);
    // Closes the window with a group of the rig selected, so anything it remembered of that
    // selection would refer to the deleted tool.
    select(nodeOf(rig, "A"));
    click(part(ConfigId::closeButton));
    ASSERT_FALSE(configWindow().isOpen());

    makeCurrent(rig);
    click(Id::deleteButton);
    // Empties the undo buffer too, so the deletion can no longer be undone when the window opens
    // again.
    adaptor().flushUndoBuffer();

    mainDlg().openConfigWindow(&kept);
    EXPECT_EQ(treeShape(), "Main Preferences(Kept - Panel Probe(A,C(D)))");
    EXPECT_EQ(title(), "Configuration for Kept - Start Profile");
}

TEST_F(ConfigWindowTest, EveryWayToConfigureAToolOpensTheWindowOnIt) {
    InstanceReference& rig = createPanelTool("Rig");
    openWindow();
    // The toolbar and the double click act on the current tool, so the rig is made current first;
    // the menu command is given the rig directly.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"toolbar",
         [&] {
             makeCurrent(rig);
             click(Id::configButton);
         }},
        {"tree menu",
         [&] { InstanceReferenceCommands::onMenuEvent(rig, InstanceReferenceCommands::Configure); }},
        {"double click",
         [&] {
             makeCurrent(rig);
             window()
                 .find(Id::toolTree)
                 ->sendMessage(util::Message(gui::componentinterface::Tree::DoubleClicked, 0));
         }},
    };
    for (const auto& [way, open] : ways) {
        SCOPED_TRACE(way);
        // Closed before each way is tried, so that an open window afterwards can only come from
        // that way.
        mainDlg().closeConfigWindow();
        open();
        EXPECT_TRUE(configWindow().isOpen());
        EXPECT_EQ(configWindow().getSelectedNode(), nodeOf(rig));
    }
}

TEST_F(ConfigWindowTest, ResettingTheContentClosesTheWindow) {
    InstanceReference& rig = createPanelTool("Rig");
    mainDlg().openConfigWindow(&rig);
    core().resetContent();
    EXPECT_FALSE(configWindow().isOpen());
    // The tree can be read although the window is closed, and the root is all that is left. The
    // rig's reference must not be used after the reset.
    EXPECT_EQ(treeShape(), "Main Preferences");
}

} // namespace
} // namespace kiv::mrl::core::test

namespace kiv::mrl::core::test {
namespace {

// A setting's tooltip shown in the status line beside the two buttons wraps to three lines.
TEST_F(ConfigWindowTest, TheStatusLineShowsAThreeLineTooltipWhole) {
    mainDlg().openConfigWindow(&root());
    const std::string tooltip = "The largest angle in degrees by which the spinner's spread opens to either side of "
                                "its axis, and the rate at which it does so while the take runs.";
    part(ConfigId::status)->setLabel(tooltip);
    // Lets pending layout work finish, so the label has its final width when it is measured.
    QCoreApplication::processEvents();
    auto& line = *static_cast<QLabel*>(partWidget(ConfigId::status));
    // Makes sure the text needs more than two lines at this width: with a line spacing of 15
    // pixels its height must exceed 30. A wider window or a shorter text would otherwise make the
    // fit check pass without testing a third line.
    ASSERT_GT(line.heightForWidth(line.width()), 2 * QFontMetrics(line.font()).lineSpacing());
    EXPECT_EQ(gui::test::firstMisfit(line), "");
}

} // namespace
} // namespace kiv::mrl::core::test
