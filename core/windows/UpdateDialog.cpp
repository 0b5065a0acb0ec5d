/*
 * Builds the update dialog from its layout, fills it from the manager's entry list and runs it
 * modally. Before reading that list it gives a check a limited time to finish and takes the result
 * itself. The notice button is then wired to one listener: the first offered entry, or an
 * EmptyListener when nothing is offered. Both answer a click through openAndEndDialog, which also
 * ends the modal run.
 */
#include "runtime/CoreImplementation.h"
#include "sdk/Common.h"
#include "sdk/Version.h"
#include "windows/CoreLayout.h"
#include "windows/InterfaceOf.h"
#include "windows/UpdateManager.h"
#include "windows/UpdateReciever.h"
#include "windows/WebPage.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/gui/componentinterface/Label.h"
#include "kiv/util/DynamicObject.h"
#include "kiv/util/MessageNode.h"

#include <memory>
#include <string>

namespace kiv::mrl::core {

// Stands in for an entry on the dialog's button when no newer version is offered: a click opens the
// maker's home page. It lives as long as the dialog's run, clicked or not.
class EmptyListener : public util::DynamicObject, public util::MessageNode {
public:
    EmptyListener() : util::MessageNode("EmptyEntryListener") {}

    void onMessage(const util::Message& message, bool) override {
        openAndEndDialog(Common::getHomeUrl(), message);
    }
};

namespace {

enum UpdateDialogId : int {
    newVersionsHeader = 102,
    noticeImage = 200,
    noticeText = 201,
    noticeButton = 202
};

const std::string layoutFile = "mrl_update.xml";
// How long the dialog waits for a check the main window started, and for one of its own.
constexpr unsigned long runningCheckWait = 2000;
constexpr unsigned long ownCheckWait = 5000;

// The search goes on behind the inserted value, so a value that contains the key is not replaced
// again. The key must not be empty: it would be found at every position and the loop would not
// end.
void replaceAll(std::string& text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
}

// Lets a unique_ptr own a component, which is released through destroyMe instead of delete, on
// every way out of the function.
struct DestroyComponent {
    void operator()(gui::Component* component) const { component->destroyMe(); }
};

void setNoticeImage(gui::Component& dialog, const std::string& image) {
    if (auto* label = interfaceOf<gui::componentinterface::Label>(dialog.find(noticeImage))) {
        label->setImagePath("[images]/" + image);
    }
}

} // namespace

bool UpdateManager::openUpdateDlg() {
    bool finished = false;
    if (cip()->preferences().checkforupdates) {
        finished = waitForThreadToFinish(runningCheckWait);
    } else {
        // Starts nothing when a worker already exists; the wait below then applies to that one.
        runUpdateNotifyThread();
        finished = waitForThreadToFinish(ownCheckWait);
    }
    // The worker's queued hand-over cannot be delivered while this thread blocks in the wait, so
    // the result is taken here; otherwise the list read below would still be the old one. Without
    // a receiver an earlier result is already in place, and after a timeout the previous list is
    // used.
    if (finished && receiver) {
        takeResult(*receiver);
    }
    const std::vector<Entry*> offered = getEntryList(WithDownload | Newer);
    const std::unique_ptr<gui::Component, DestroyComponent> dialog(buildCoreLayout(layoutFile));
    if (!dialog) {
        return true;
    }
    dialog->setLabel("Current version: " + getVersionString());
    cip()->setEnvironmentVariables(dialog.get());
    gui::Component* text = dialog->find(noticeText);
    std::string notice = text ? text->getLabel() : std::string();
    gui::Component* button = dialog->find(noticeButton);
    // Declared outside the branch that fills it, because the listener must still exist while
    // startModal runs below.
    std::unique_ptr<EmptyListener> emptyListener;
    if (offered.empty()) {
        if (gui::Component* header = dialog->find(newVersionsHeader)) {
            header->destroyMe();
        }
        setNoticeImage(*dialog, listReceived ? "ok.png" : "warning.png");
        replaceAll(notice, "%VERSION%", getVersionString());
        // A received list wins over a timed-out wait, so an earlier answer still counts. It also
        // reads as up to date when it holds only versions that are not newer or have no address
        // for this platform. Without a list, a timeout gives the firewall text, and a check that
        // ended with no entries gives the shorter one.
        if (listReceived) {
            replaceAll(notice, "%MESSAGE%", "You are up to date");
        } else if (!finished) {
            notice =
                "Unable to connect to version server. Are you behind a firewall? Click here to check for "
                "updates manually";
        } else {
            notice = "Unable to connect to version server. Click here to check for updates manually";
        }
        emptyListener = std::make_unique<EmptyListener>();
        emptyListener->listenTo(button);
    } else {
        // The list is sorted with the highest version first, so the front entry is the newest one
        // offered.
        offered.front()->listenTo(button);
        setNoticeImage(*dialog, "ok.png");
        replaceAll(notice, "%VERSION%", offered.front()->getVersionString());
        replaceAll(notice, "%MESSAGE%", "Click here to update to the latest version of Vexlo Marlune.");
    }
    if (text) {
        text->setLabel(notice);
    }
    if (auto* modal = interfaceOf<gui::componentinterface::Dialog>(dialog.get())) {
        modal->startModal();
    }
    return false;
}

} // namespace kiv::mrl::core
