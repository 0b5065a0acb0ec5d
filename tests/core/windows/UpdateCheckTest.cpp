/*
 * Follows an update check from the request to the address opened in the browser. A CannedServer
 * takes the place of the network, the check runs on a worker, its list is handed over to the core,
 * and the bar and the dialog draw on that list. Tests install the server's fetch before starting
 * the check and then wait for the hand-over or, where timing matters, for the request. close() and
 * open() on the server hold a reply back and release it, which makes the timing repeatable.
 * UpdateReplyTest needs none of this and reads replies directly.
 */
#include "MainWindowFixture.h"
#include "gui/ModalDriver.h"
#include "gui/TextFit.h"

#include "sdk/Common.h"
#include "windows/InterfaceOf.h"
#include "windows/UpdateManager.h"
#include "windows/UpdateReciever.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Label.h"

#include <QFrame>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using gui::testkind::ModalDriver;

// Ids by which find() reaches the parts of the dialog; they have to equal the ids the dialog gives
// them. The header is checked for presence alone.
constexpr int noticeImage = 200;
constexpr int noticeText = 201;
constexpr int noticeButton = 202;
constexpr int newVersionsHeader = 102;

const std::string homePage = "https://www.pondrel.invalid/";
// Expected when the dialog gives up waiting while a check is still running. The other wording
// below is for a check that has ended without entries.
const std::string firewallText = "Unable to connect to version server. Are you behind a firewall? Click here "
                                 "to check for updates manually";
const std::string noServerText =
    "Unable to connect to version server. Click here to check for updates manually";

// What the update dialog showed when it came up.
struct ShownDialog {
    std::string title;
    std::string image;
    std::string text;
    bool header = false;
    // The frames drawn inside it, by kind: the dialog is a plain white sheet.
    std::vector<std::string> framed;
};

std::vector<std::string> framesIn(const QWidget& dialog) {
    std::vector<std::string> framed;
    for (const QFrame* frame : dialog.findChildren<QFrame*>()) {
        // A QLabel is a QFrame too, with no frame by default, so the width test keeps plain labels
        // out. isVisibleTo() asks whether the frame would show along with the dialog.
        if (frame->isVisibleTo(&dialog) && frame->frameWidth() > 0) {
            framed.emplace_back(frame->metaObject()->className());
        }
    }
    return framed;
}

std::string imageOf(gui::Component* label) {
    auto* kind = interfaceOf<gui::componentinterface::Label>(label);
    return kind ? kind->getImagePath() : std::string();
}

class UpdateCheckTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        openWindow();
    }

    // Opens the update dialog, notes what it shows and clicks its button, again should the click
    // come before the button can take it.
    ShownDialog openAndClick() {
        ShownDialog shown;
        // The driver must exist before openUpdateDlg(), which blocks until the dialog closes. Its
        // function returns false to be called again: for a modal that is not the update dialog,
        // and after a click that did not close it.
        ModalDriver driver(ModalDriver::Target::Modal, [&shown](QWidget* modal) {
            auto* dialog = dynamic_cast<gui::Component*>(modal);
            if (!dialog || dialog->find(noticeButton) == nullptr) {
                return false;
            }
            shown = {dialog->getLabel(), imageOf(dialog->find(noticeImage)), dialog->find(noticeText)->getLabel(),
                     dialog->find(newVersionsHeader) != nullptr, framesIn(*modal)};
            click(dialog->find(noticeButton));
            return !modal->isVisible();
        });
        EXPECT_FALSE(core().openUpdateDlg());
        EXPECT_TRUE(driver.isDone());
        return shown;
    }

    // Runs one check against the server and waits for its hand-over.
    void check(CannedServer& server) {
        core().setFetch(server.fetch());
        core().runUpdateNotifyThread();
        // A failed ASSERT leaves check() but not the test that called it; the failure is still
        // recorded.
        ASSERT_TRUE(waitFor([] { return !core().isChecking(); }));
    }

    static std::vector<int> listedVersions(int flags) {
        std::vector<int> versions;
        for (const UpdateManager::Entry* entry : core().getEntryList(flags)) {
            versions.push_back(entry->version);
        }
        return versions;
    }

    static int updateBars() {
        gui::Component* list = window().getChild(0);
        int bars = 0;
        for (int index = 0; index < list->getChildCount(); ++index) {
            gui::Component* child = list->getChild(index);
            // The bar's button may be the child itself or lie inside it; either way the child
            // counts once, as the conditional applies to the whole "or".
            bars += child->getID() == Id::updateBarButton || child->find(Id::updateBarButton) ? 1 : 0;
        }
        return bars;
    }

    OpenedAddresses browser;
};

std::string entry(const std::string& version, const std::string& content) {
    return "<entry version=\"" + version + "\" releasedate=\"2020-01-01\">" + content + "</entry>";
}

std::string url(const std::string& platform, const std::string& address) {
    return "<url platform=\"" + platform + "\">" + address + "</url>";
}

TEST_F(UpdateCheckTest, TheStubServerIsUnreachable) {
    const int bars = updateBars();
    const ShownDialog shown = openAndClick();

    EXPECT_EQ(shown.title, "Current version: 20.2.3");
    EXPECT_EQ(shown.image, "[images]/warning.png");
    EXPECT_EQ(shown.text, noServerText);
    EXPECT_FALSE(shown.header);
    EXPECT_FALSE(core().isListReceived());
    EXPECT_EQ(updateBars(), bars);
    EXPECT_EQ(browser.web, std::vector<std::string>{homePage});
}

TEST_F(UpdateCheckTest, TheRequestNamesThePlatformAndTheVersionOnTheServer) {
    CannedServer server;
    check(server);

    // The running version goes out with dots, 20.2.3, whereas the entries of a reply carry numbers
    // such as 20203.
    EXPECT_EQ(server.lastAddress,
              "https://www.pondrel.invalid/cgi-bin/mrlversion?platform=linuxfedora&currentversion=20.2.3");
    EXPECT_EQ(server.requests, 1);
}

// One reply of the version server and what the check and the dialog make of it.
struct ReplyCase {
    std::string name;
    std::string reply;
    std::vector<int> listed;
    std::vector<int> offered;
    std::string image;
    std::string text;
    std::vector<std::string> opened;
};

TEST_F(UpdateCheckTest, RepliesAreReadIntoTheListAndTheDialog) {
    const std::string newest = "https://www.pondrel.invalid/download/20.4.0";
    const std::string newer = "https://www.pondrel.invalid/download/20.3.0";
    const std::string upToDate = "<font face=\"Times New Roman\" size=7 color=\"#f78222\"><b>Vexlo Marlune "
                                 "v20.2.3</b></font><br />You are up to date";
    // The running 20.2.3 compares as 20203. 20300 and 20400 are both offered, newest first, and
    // the click opens the address of 20400. 20500 with an address for windows alone is listed but
    // not offered, so the dialog says up to date and opens the home page. "20.3" is read up to the
    // dot as 20 and counts as old. A dropped entry leaves an empty list, which the dialog treats
    // like an error or a reply that is not XML. The name of the root element plays no part.
    const std::vector<ReplyCase> cases = {
        {"TwoNewerVersions",
         "<versions>" + entry("20300", url("linuxfedora", newer)) +
             entry("20400", url("linuxfedora", newest)) + "</versions>",
         {20400, 20300},
         {20400, 20300},
         "[images]/ok.png",
         "<font face=\"Times New Roman\" size=7 color=\"#f78222\"><b>Vexlo Marlune v20.4.0</b></font><br "
         "/>Click "
         "here to update to the latest version of Vexlo Marlune.",
         {newest}},
        {"OnlyForAnotherPlatform",
         "<v>" + entry("20500", url("windows", newest)) + "</v>",
         {20500},
         {},
         "[images]/ok.png",
         upToDate,
         {homePage}},
        {"ForEveryPlatform",
         "<v>" + entry("20500", url("", newest)) + "</v>",
         {20500},
         {20500},
         "[images]/ok.png",
         "<font face=\"Times New Roman\" size=7 color=\"#f78222\"><b>Vexlo Marlune v20.5.0</b></font><br "
         "/>Click "
         "here to update to the latest version of Vexlo Marlune.",
         {newest}},
        {"VersionTextWithADot",
         "<v>" + entry("20.3", url("linuxfedora", newer)) + "</v>",
         {20},
         {},
         "[images]/ok.png",
         upToDate,
         {homePage}},
        {"NothingNewer",
         "<v>" + entry("20203", url("linuxfedora", newer)) + entry("20100", "<affects>all</affects>") +
             "</v>",
         {20203, 20100},
         {},
         "[images]/ok.png",
         upToDate,
         {homePage}},
        {"AFileAddressIsNoDownload",
         "<v>" + entry("20500", url("linuxfedora", "file:///etc/passwd")) + "</v>",
         {20500},
         {},
         "[images]/ok.png",
         upToDate,
         {homePage}},
        {"AnEmptyEntryIsDropped",
         "<v><entry/></v>",
         {},
         {},
         "[images]/warning.png",
         noServerText,
         {homePage}},
        {"Error", "error", {}, {}, "[images]/warning.png", noServerText, {homePage}},
        {"NoXml", "<v", {}, {}, "[images]/warning.png", noServerText, {homePage}},
    };
    for (const ReplyCase& test : cases) {
        SCOPED_TRACE(test.name);
        // browser lives for the whole test, so the addresses of the previous case would otherwise
        // be compared again.
        browser.web.clear();
        CannedServer server;
        server.reply = test.reply;
        check(server);

        EXPECT_EQ(listedVersions(0), test.listed);
        EXPECT_EQ(listedVersions(UpdateManager::WithDownload | UpdateManager::Newer), test.offered);
        EXPECT_EQ(core().isNewVersionAvailable(), !test.offered.empty());
        usePreferences(checkOn);
        const ShownDialog shown = openAndClick();
        usePreferences(checkOff);
        EXPECT_EQ(shown.image, test.image);
        EXPECT_EQ(shown.text, test.text);
        EXPECT_EQ(shown.header, !test.offered.empty());
        EXPECT_EQ(shown.framed, std::vector<std::string>{});
        EXPECT_EQ(browser.web, test.opened);
        EXPECT_TRUE(browser.files.empty());
    }
}

// One "entry" element of a reply, whether it is kept and what is read from it.
struct EntryCase {
    std::string name;
    std::string element;
    bool kept;
    int version;
    std::vector<std::string> changelogs;
    std::vector<std::string> urls;
    std::vector<std::string> affects;
};

TEST(UpdateReplyTest, EntriesKeepWhatTheyTellAndOnlyWebAddresses) {
    const std::vector<EntryCase> cases = {
        {"Everything",
         R"(<entry version="20400" releasedate="soon"><changelog title="Fixes">Many</changelog>)"
         R"(<url platform="linuxfedora">https://a.invalid/x</url><affects>cameras</affects></entry>)",
         true, 20400, {"Fixes:Many"}, {"linuxfedora:https://a.invalid/x"}, {"cameras"}},
        {"EmptyItemsAreLeftOut", R"(<entry version="20400"><changelog/><url/><affects/></entry>)", true, 20400, {},
         {}, {}},
        {"ATitleAloneIsAChange", R"(<entry><changelog title="Only"/></entry>)", true, 0, {"Only:"}, {}, {}},
        {"OtherSchemesAreNoDownload",
         R"(<entry version="20400"><url>file:///etc/passwd</url><url>javascript:alert(1)</url>)"
         R"(<url>ftp://a.invalid/x</url><url>http://</url><url>http://a.invalid/y</url></entry>)",
         true, 20400, {}, {":http://a.invalid/y"}, {}},
        {"VersionBeyondAnInt", R"(<entry version="99999999999"><affects>x</affects></entry>)", true, 0, {}, {},
         {"x"}},
        {"VersionWithLetters", R"(<entry version="v20400"/>)", false, 0, {}, {}, {}},
        {"NothingTold", R"(<entry releasedate="2020"/>)", false, 0, {}, {}, {}},
    };
    for (const EntryCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto read = UpdateReciever::readReply(QString::fromStdString("<r>" + test.element + "</r>"));
        ASSERT_EQ(read.size(), test.kept ? 1u : 0u);
        if (!test.kept) {
            continue;
        }
        const UpdateManager::Entry& entry = *read.front();
        EXPECT_EQ(entry.version, test.version);
        std::vector<std::string> changelogs;
        for (const auto& change : entry.changelogs) {
            changelogs.push_back(change.title + ":" + change.text);
        }
        std::vector<std::string> urls;
        for (const auto& address : entry.urls) {
            urls.push_back(address.platform + ":" + address.url);
        }
        EXPECT_EQ(changelogs, test.changelogs);
        EXPECT_EQ(urls, test.urls);
        EXPECT_EQ(entry.affects, test.affects);
    }
}

TEST_F(UpdateCheckTest, ANewerVersionShowsOneBarBelowTheStatusLineWhoseClickOpensTheDialog) {
    CannedServer server;
    server.reply = "<v>" + entry("20400", url("linuxfedora", "https://www.pondrel.invalid/d")) + "</v>";
    check(server);
    // Called twice to show that a bar already there is not added a second time.
    mainDlg().updateCheckForUpdatesBar();
    mainDlg().updateCheckForUpdatesBar();
    settle();

    ASSERT_EQ(updateBars(), 1);
    QWidget* bar = widget(Id::updateBarButton);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(gui::test::firstMisfit(*bar), "");
    // Both positions are mapped to the window, because y() values of widgets with different
    // parents cannot be compared.
    EXPECT_GT(bar->mapTo(widget(Id::window), QPoint(0, 0)).y(),
              widget(Id::statusLine)->mapTo(widget(Id::window), QPoint(0, 0)).y());

    usePreferences(checkOn);
    ShownDialog shown;
    // openAndClick() opens the dialog through the core; here the click on the bar has to do it, so
    // the test needs a driver of its own.
    ModalDriver driver(ModalDriver::Target::Modal, [&shown](QWidget* modal) {
        auto* dialog = dynamic_cast<gui::Component*>(modal);
        if (!dialog || dialog->find(noticeButton) == nullptr) {
            return false;
        }
        shown.text = dialog->find(noticeText)->getLabel();
        click(dialog->find(noticeButton));
        return !modal->isVisible();
    });
    click(Id::updateBarButton);
    EXPECT_TRUE(driver.isDone());
    EXPECT_NE(shown.text.find("v20.4.0"), std::string::npos);
    EXPECT_EQ(browser.web, std::vector<std::string>{"https://www.pondrel.invalid/d"});
}

TEST_F(UpdateCheckTest, ACheckSlowerThanTheWaitGivesTheFirewallWording) {
    CannedServer unreachable;
    check(unreachable);
    usePreferences(checkOn);
    CannedServer server;
    // Holds the reply back, so the check cannot end before the dialog gives up waiting.
    server.close();
    core().setFetch(server.fetch());
    core().runUpdateNotifyThread();
    ASSERT_TRUE(server.waitForRequest());

    const ShownDialog shown = openAndClick();
    EXPECT_EQ(shown.image, "[images]/warning.png");
    EXPECT_EQ(shown.text, firewallText);
    EXPECT_TRUE(core().isChecking());

    // The worker still uses the local server, so it is released and awaited before the test ends.
    server.open();
    ASSERT_TRUE(waitFor([] { return !core().isChecking(); }));
}

TEST_F(UpdateCheckTest, TwoQuickStartsMakeOneWorker) {
    CannedServer server;
    // With the reply held back the first check is surely still running at the second start;
    // otherwise it might have finished, and two requests would be right.
    server.close();
    core().setFetch(server.fetch());
    core().runUpdateNotifyThread();
    core().runUpdateNotifyThread();
    ASSERT_TRUE(server.waitForRequest());
    server.open();
    ASSERT_TRUE(waitFor([] { return !core().isChecking(); }));
    settle();

    EXPECT_EQ(server.requests, 1);
}

TEST_F(UpdateCheckTest, TheDialogTakesOverAFinishedCheckOnceBeforeItsQueuedHandOver) {
    usePreferences(checkOn);
    CannedServer server;
    server.reply = "<v>" + entry("20400", url("linuxfedora", "https://www.pondrel.invalid/d")) + "</v>";
    core().setFetch(server.fetch());
    core().runUpdateNotifyThread();
    // Waits for the worker alone, while its hand-over is still queued. The dialog then takes the
    // result, and settle() lets the queued hand-over run, which must find nothing left to add: one
    // entry and one bar remain.
    ASSERT_TRUE(core().waitForThreadToFinish(60000));

    const ShownDialog shown = openAndClick();
    settle();
    EXPECT_FALSE(core().isChecking());
    EXPECT_EQ(listedVersions(0), std::vector<int>{20400});
    EXPECT_NE(shown.text.find("v20.4.0"), std::string::npos);
    EXPECT_EQ(updateBars(), 1);
}

TEST_F(UpdateCheckTest, AStoppedCheckHandsNothingOver) {
    CannedServer server;
    server.reply = "<v>" + entry("20400", url("linuxfedora", "https://www.pondrel.invalid/d")) + "</v>";
    server.close();
    core().setFetch(server.fetch());
    // Pointers, not versions: equal ones show that the list was not even rebuilt with the same
    // content.
    const std::vector<UpdateManager::Entry*> before = core().getEntryList(0);
    core().runUpdateNotifyThread();
    ASSERT_TRUE(server.waitForRequest());

    // The reply is not released in this test, so the stop itself has to end the held request.
    core().stopUpdateCheck();
    settle();
    EXPECT_TRUE(server.stopSeen);
    EXPECT_FALSE(core().isChecking());
    EXPECT_EQ(core().getEntryList(0), before);
}

} // namespace
} // namespace kiv::mrl::core::test
