/*
 * Fetches the server's reply on a thread of its own, turns it into sorted entries and keeps them
 * until the manager takes them.
 */
#include "windows/UpdateReciever.h"

#include "sdk/Common.h"
#include "sdk/Version.h"

#include "kiv/util/xml/Element.h"

#include <QUrl>

#include <algorithm>

namespace kiv::mrl::core {

UpdateReciever::UpdateReciever(UpdateManager& manager, UpdateManager::Fetch fetch)
    : manager(manager), fetch(std::move(fetch)) {
    // The signal is emitted on the worker's thread, while this object belongs to the thread that
    // created it. The queued connection makes onFinish run in that thread's event loop.
    connect(this, &QThread::finished, this, &UpdateReciever::onFinish, Qt::QueuedConnection);
}

UpdateReciever::~UpdateReciever() {
    wait();
}

QString UpdateReciever::requestAddress() {
    return QString::fromStdString(Common::getRepUrl() + "/cgi-bin/mrlversion?platform=" +
                                  UpdateManager::platform + "&currentversion=" + getVersionString());
}

std::vector<std::unique_ptr<UpdateManager::Entry>> UpdateReciever::readReply(const QString& reply) {
    std::vector<std::unique_ptr<UpdateManager::Entry>> read;
    if (reply.isEmpty() || reply == "error") {
        return read;
    }
    // Read-only from here on: the element's shared empty results are shared with the GUI thread.
    const util::xml::Element document(reply.toUtf8().toStdString());
    for (int index = 0; index < document.findCount("entry"); ++index) {
        auto entry = std::make_unique<UpdateManager::Entry>(document.find("entry", index));
        // Entries without usable content are left out, so a reply made up of such entries counts
        // as no list received.
        if (!entry->isEmpty()) {
            read.push_back(std::move(entry));
        }
    }
    // Callers take the front entry as the newest. The stable sort keeps entries of equal version
    // in the order of the reply.
    std::stable_sort(read.begin(), read.end(),
                     [](const auto& a, const auto& b) { return a->version > b->version; });
    return read;
}

std::vector<std::unique_ptr<UpdateManager::Entry>> UpdateReciever::takeEntries() {
    // Moves the list out, so a second call has nothing left to give.
    return std::move(entries);
}

void UpdateReciever::run() {
    entries = readReply(fetch(QUrl(requestAddress())));
}

void UpdateReciever::onFinish() {
    manager.takeResult(*this);
}

} // namespace kiv::mrl::core
