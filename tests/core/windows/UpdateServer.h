#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {

// The addresses handed to the desktop's browser while it lives, by scheme, in order.
class OpenedAddresses : public QObject {
    Q_OBJECT

public:
    OpenedAddresses();
    ~OpenedAddresses() override;

    std::vector<std::string> web;
    std::vector<std::string> files;

public slots:
    void openWeb(const QUrl& url);
    void openFile(const QUrl& url);
};

// A version server for the check's worker thread: answers the reply set, after the gate opens when
// the case closes it. A gate left closed opens when the check is asked to stop.
class CannedServer {
public:
    // The fetch to give the update manager; it refers to this server.
    std::function<QString(const QUrl&)> fetch();
    void close();
    void open();
    // Waits until a request is at the closed gate; false when none comes within a minute.
    bool waitForRequest();

    std::string reply;
    std::atomic<int> requests{0};
    std::atomic<bool> stopSeen{false};
    std::string lastAddress;

private:
    std::mutex mutex;
    std::condition_variable opened;
    std::condition_variable arrived;
    bool closed = false;
    bool waiting = false;
};

} // namespace kiv::mrl::core::test
