#include "ProbeRegistry.h"
#include "ShownWidgets.h"
#include "UpdateServer.h"

#include "runtime/Core.h"
#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/Plugin.h"
#include "runtime/ResourceBundle.h"
#include "runtime/Tool.h"
#include "sdk/ToolTable.h"
#include "windows/AboutMRL.h"
#include "windows/PreferencesWindow.h"

#include "kiv/gui/Component.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

// The first opening, with the preferences' check on, starts a version check; detaching while it is
// under way takes it down with the main window, its preferences window and about box, and every
// tool's palette product and info dialog, the built-in tools' among them, whose library outlives
// the application object. This needs a process of its own.
TEST(MainWindowDetachTest, DetachingDuringACheckTakesDownEveryWindowAndTheWorker) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    registerResourceBundle();
    // The core links no tool; a probe in the four-wheeler's row stands for the built-in tools.
    setToolFactory(1, []() -> CCameraPlugin* {
        return new ProbeToolPlugin("BuiltInProbe", std::make_shared<ProbeLog>());
    });
    TemporaryHome home;
    ScriptedAdaptor adaptor;
    CoreImplementation* core = attach(adaptor);
    ASSERT_NE(core, nullptr);
    ProbeRegistry probes("DetachProbes");
    Plugin* probe = probes.addTool("Probe", [](ProbeToolPlugin& tool) { tool.category = "Vehicle"; });
    Tool* builtIn = LibraryManager::instance()->getTool("BuiltInProbe");
    ASSERT_NE(builtIn, nullptr);
    CannedServer server;
    server.close();
    core->setFetch(server.fetch());
    core->getMainDlg().populatePopoutProductList_Now();
    ASSERT_EQ(core->openMainDlg(nullptr), 0);
    ASSERT_TRUE(server.waitForRequest());
    std::vector<QPointer<QWidget>> widgets = {widgetOf(core->getMainDlgComponent()),
                                              widgetOf(probe->getPopoutProduct()),
                                              widgetOf(builtIn->getPopoutProduct())};
    for (Tool* tool : {static_cast<Tool*>(probe), builtIn}) {
        tool->openInfoDialog();
        widgets.push_back(shownWindowTitled(tool->getName()));
    }
    MainDlg& mainWindow = core->getMainDlg();
    mainWindow.getPreferencesWindow().show();
    mainWindow.getAboutBox().show();
    widgets.push_back(&mainWindow.getPreferencesWindow());
    widgets.push_back(&mainWindow.getAboutBox());
    EXPECT_EQ(&mainWindow.getAboutBox(), widgets.back());
    for (const QPointer<QWidget>& widget : widgets) {
        ASSERT_FALSE(widget.isNull());
    }

    EXPECT_EQ(detach(), 0);

    for (std::size_t index = 0; index < widgets.size(); ++index) {
        EXPECT_TRUE(widgets[index].isNull()) << index;
    }
    EXPECT_EQ(core->getMainDlgComponent(), nullptr);
    EXPECT_TRUE(server.stopSeen);
    EXPECT_FALSE(core->isChecking());
}

// The window's layouts come from the resource bundle; without it there is no window to open, but
// the core attaches, makes tools and detaches all the same.
TEST(MainWindowWithoutLayoutTest, TheWindowNeverOpensAndTheCoreStillCreatesTools) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    unregisterResourceBundle();
    TemporaryHome home;
    ScriptedAdaptor adaptor;
    CoreImplementation* core = attach(adaptor);
    ASSERT_NE(core, nullptr);
    MainDlg& mainWindow = core->getMainDlg();

    EXPECT_EQ(core->getMainDlgComponent(), nullptr);
    EXPECT_EQ(core->openMainDlg(nullptr), MainDlg::noWindow);
    EXPECT_FALSE(core->isMainDlgOpen());
    EXPECT_EQ(core->closeMainDlg(), CoreImplementation::notOpen);
    EXPECT_EQ(mainWindow.close(), 0);
    EXPECT_EQ(mainWindow.getSelectedInstance(), nullptr);
    mainWindow.updateCheckForUpdatesBar();
    mainWindow.populatePopoutProductList_Now();
    mainWindow.createProduct("Group", nullptr);
    ASSERT_EQ(core->getRoot()->getChildCount(), 1);
    EXPECT_EQ(core->getRoot()->getChild(0)->getInstance()->getTool()->getName(), "Group");

    EXPECT_EQ(detach(), 0);
}

} // namespace
} // namespace kiv::mrl::core::test
