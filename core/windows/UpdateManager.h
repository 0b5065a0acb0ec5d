#pragma once

#include "runtime/CoreSubSystem.h"

#include "kiv/util/MessageNode.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QUrl;

namespace kiv::util::xml {
class Element;
}

namespace kiv::mrl::core {

class UpdateReciever;

// The check for a newer version: a worker thread asks the maker's version server which versions
// exist, and the list it answers (highest version first) tells the main window whether to show its
// update bar and fills the update dialog. At most one check runs; its result reaches the GUI
// thread through the worker's queued finished signal. A core subsystem.
class UpdateManager : public CoreSubSystem {
public:
    // One version the server offers.
    class Entry : public util::MessageNode {
    public:
        struct ChangeLog {
            std::string title;
            std::string text;
        };
        struct Url {
            std::string platform;
            std::string url;
        };

        // Reads an "entry" element of the reply. Download addresses other than http and https
        // ones are dropped: what the reply names is opened in the browser.
        explicit Entry(const util::xml::Element& element);

        // The address for the platform, else the first one for every platform, else "".
        const std::string& getURL(const std::string& platform) const;
        // The address for this system's platform.
        const std::string& getURL() const;
        std::string getVersionString() const;
        // Whether the server's entry told anything: a version or at least one item.
        bool isEmpty() const;
        // A click on the dialog's button opens the download page and ends the dialog's run.
        void onMessage(const util::Message& message, bool broadcast) override;

        // 0 when the reply gives none.
        std::int32_t version = 0;
        std::string releasedate;
        std::vector<ChangeLog> changelogs;
        std::vector<std::string> affects;
        std::vector<Url> urls;
    };

    // The reply body for a request address; the default asks nothing and answers "". Runs on the
    // worker thread.
    using Fetch = std::function<QString(const QUrl&)>;

    // getEntryList flags.
    static constexpr int WithDownload = 1;
    static constexpr int Newer = 2;

    // The platform this system reports to the server.
    static constexpr const char* platform = "linuxfedora";

    explicit UpdateManager(CoreImplementation* core);
    // A running check is stopped first.
    ~UpdateManager() override;

    // Starts a check unless one runs.
    void runUpdateNotifyThread();
    // Waits for the running check at most that long; true when none runs or it finished in time.
    bool waitForThreadToFinish(unsigned long milliseconds);
    // Whether some entry offers a download for this platform and is newer than this system.
    bool isNewVersionAvailable() const;
    // The entries of the last finished check, in list order, those with a download address for
    // this platform (WithDownload) and newer than this system (Newer) as the flags ask. Valid until
    // the next check hands over its result.
    std::vector<Entry*> getEntryList(int flags) const;
    // Shows the update dialog modally, after waiting a moment for a check: false once shown, true
    // when its layout cannot be built.
    bool openUpdateDlg();
    // Ends a running check without taking its result: the worker is asked to stop, waited for and
    // destroyed, with the hand-over it may have queued. The core stops the check before it goes
    // down, so no worker outlives it.
    void stopUpdateCheck();

    // Whether the last finished check gave at least one entry.
    bool isListReceived() const { return listReceived; }
    bool isChecking() const { return receiver != nullptr; }
    void setFetch(Fetch newFetch);

private:
    friend class UpdateReciever;

    // The worker's result becomes the list, the worker is destroyed and the main window refreshes
    // its update bar.
    void takeResult(UpdateReciever& finished);

    UpdateReciever* receiver = nullptr;
    std::vector<std::unique_ptr<Entry>> entries;
    bool listReceived = false;
    Fetch fetch;
};

} // namespace kiv::mrl::core
