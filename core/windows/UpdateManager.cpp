/*
 * Owns the one worker of a version check and the entries it yields. The receiver pointer is the
 * state that says a check is under way: it is set when the worker is created and cleared by
 * takeResult or stopUpdateCheck, which also destroy the worker. Entries are built on the worker's
 * thread but stay in the worker until takeResult moves them here, so the list needs no lock. The
 * dialog and the update bar then read them through getEntryList.
 */
#include "windows/UpdateManager.h"

#include "runtime/CoreImplementation.h"
#include "sdk/Common.h"
#include "sdk/Version.h"
#include "windows/MainDlg.h"
#include "windows/UpdateReciever.h"
#include "windows/WebPage.h"

#include "kiv/util/xml/Element.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace kiv::mrl::core {

namespace {

// The leading decimal integer of the text; 0 when there is none or it does not fit.
std::int32_t leadingInteger(const std::string& text) {
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would turn a good
    // number into 0.
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // A long can be wider than 32 bits: "3000000000" may convert without ERANGE and is still
    // refused here. Text behind the digits is ignored, so "12abc" gives 12.
    if (end == text.c_str() || errno == ERANGE || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(number);
}

// The thousands are the first part, the hundreds digit the second and the last two digits the
// third, without padding: 2345 gives "2.3.45" and 2005 gives "2.0.5".
std::string versionString(std::int32_t version) {
    return std::to_string(version / 1000) + "." + std::to_string(version % 1000 / 100) + "." +
           std::to_string(version % 100);
}

} // namespace

UpdateManager::Entry::Entry(const util::xml::Element& element)
    : util::MessageNode("updateentry"), version(leadingInteger(element.getAttribute("version"))),
      releasedate(element.getAttribute("releasedate")) {
    for (int index = 0; index < element.findCount("changelog"); ++index) {
        const util::xml::Element& log = element.find("changelog", index);
        ChangeLog change{log.getAttribute("title"), log.getText()};
        if (!change.title.empty() || !change.text.empty()) {
            changelogs.push_back(change);
        }
    }
    for (int index = 0; index < element.findCount("url"); ++index) {
        const util::xml::Element& address = element.find("url", index);
        Url url{address.getAttribute("platform"), address.getText()};
        if (isWebAddress(url.url)) {
            urls.push_back(url);
        }
    }
    for (int index = 0; index < element.findCount("affects"); ++index) {
        const std::string& text = element.find("affects", index).getText();
        if (!text.empty()) {
            affects.push_back(text);
        }
    }
}

// Two passes, so an exact match wins even when an address without a platform is listed before it.
// The reference points into this entry, or to the static empty string, and must not be kept longer
// than the entry.
const std::string& UpdateManager::Entry::getURL(const std::string& wanted) const {
    static const std::string none;
    for (const Url& url : urls) {
        if (url.platform == wanted) {
            return url.url;
        }
    }
    for (const Url& url : urls) {
        if (url.platform.empty()) {
            return url.url;
        }
    }
    return none;
}

const std::string& UpdateManager::Entry::getURL() const {
    return getURL(platform);
}

std::string UpdateManager::Entry::getVersionString() const {
    return versionString(version);
}

// The release date does not count: an entry that has nothing else is empty, and readReply drops
// it.
bool UpdateManager::Entry::isEmpty() const {
    return version == 0 && changelogs.empty() && urls.empty() && affects.empty();
}

void UpdateManager::Entry::onMessage(const util::Message& message, bool) {
    openAndEndDialog(getURL(), message);
}

UpdateManager::UpdateManager(CoreImplementation* core) : CoreSubSystem(core), fetch(&Common::downloadHTTP) {}

UpdateManager::~UpdateManager() {
    stopUpdateCheck();
}

// Takes effect with the next check, since a running worker holds its own copy.
void UpdateManager::setFetch(Fetch newFetch) {
    fetch = std::move(newFetch);
}

void UpdateManager::runUpdateNotifyThread() {
    // A worker that has finished but whose result is not yet taken still counts as running here.
    if (receiver) {
        return;
    }
    receiver = new UpdateReciever(*this, fetch);
    receiver->start(QThread::InheritPriority);
}

bool UpdateManager::waitForThreadToFinish(unsigned long milliseconds) {
    return !receiver || receiver->wait(milliseconds);
}

void UpdateManager::stopUpdateCheck() {
    if (!receiver) {
        return;
    }
    UpdateReciever* running = receiver;
    // Cleared first, so the manager no longer reports a check while it waits. The interruption is
    // only a request, and the wait has no time limit: it lasts until the worker's run returns.
    receiver = nullptr;
    running->requestInterruption();
    running->wait();
    running->destroyMe();
}

void UpdateManager::takeResult(UpdateReciever& finished) {
    // The finished signal is emitted from the ending thread just before it is completely done, so
    // this waits out the rest before the worker's entries are read and the worker is destroyed.
    finished.wait();
    entries = finished.takeEntries();
    // A check that yields nothing also empties the list and resets this flag, even if an earlier
    // one had succeeded.
    listReceived = !entries.empty();
    receiver = nullptr;
    finished.destroyMe();
    if (CoreImplementation* core = cip()) {
        core->getMainDlg().updateCheckForUpdatesBar();
    }
}

bool UpdateManager::isNewVersionAvailable() const {
    return !getEntryList(WithDownload | Newer).empty();
}

std::vector<UpdateManager::Entry*> UpdateManager::getEntryList(int flags) const {
    std::vector<Entry*> list;
    for (const auto& entry : entries) {
        if ((flags & WithDownload) && entry->getURL().empty()) {
            continue;
        }
        // An equal version is not newer. With flags 0 neither test applies and the whole list is
        // returned.
        if ((flags & Newer) && entry->version <= getVersion()) {
            continue;
        }
        list.push_back(entry.get());
    }
    return list;
}

} // namespace kiv::mrl::core
