/*
 * Records the addresses the desktop is asked to open and answers version requests with a prepared
 * reply. The fetch runs on a worker thread while the test thread works the gate, with one mutex
 * guarding the gate's flags. Call close before the request starts: at an open gate the waiting
 * flag rises and falls under a single lock, so waitForRequest cannot see it.
 */
#include "UpdateServer.h"

#include <QDesktopServices>
#include <QThread>

#include <chrono>

namespace kiv::mrl::core::test {

OpenedAddresses::OpenedAddresses() {
    // Qt finds the slot by this name at run time, so a renamed slot still compiles but receives
    // nothing.
    QDesktopServices::setUrlHandler("http", this, "openWeb");
    QDesktopServices::setUrlHandler("https", this, "openWeb");
    QDesktopServices::setUrlHandler("file", this, "openFile");
}

OpenedAddresses::~OpenedAddresses() {
    for (const char* scheme : {"http", "https", "file"}) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
}

void OpenedAddresses::openWeb(const QUrl& url) {
    web.push_back(url.toString().toStdString());
}

void OpenedAddresses::openFile(const QUrl& url) {
    files.push_back(url.toString().toStdString());
}

std::function<QString(const QUrl&)> CannedServer::fetch() {
    return [this](const QUrl& url) {
        ++requests;
        std::unique_lock<std::mutex> lock(mutex);
        lastAddress = url.toString().toStdString();
        waiting = true;
        arrived.notify_all();
        while (closed) {
            if (QThread::currentThread()->isInterruptionRequested()) {
                stopSeen = true;
                break;
            }
            // An interruption request does not signal this variable, so the wait ends after 10 ms
            // and the loop asks again. The mutex is free meanwhile, which lets open get in.
            opened.wait_for(lock, std::chrono::milliseconds(10));
        }
        waiting = false;
        return QString::fromStdString(reply);
    };
}

void CannedServer::close() {
    const std::lock_guard<std::mutex> lock(mutex);
    closed = true;
}

void CannedServer::open() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        closed = false;
    }
    opened.notify_all();
}

bool CannedServer::waitForRequest() {
    std::unique_lock<std::mutex> lock(mutex);
    return arrived.wait_for(lock, std::chrono::minutes(1), [this] { return waiting; });
}

} // namespace kiv::mrl::core::test
