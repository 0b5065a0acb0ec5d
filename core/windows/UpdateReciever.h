#pragma once

#include "windows/UpdateManager.h"

#include "kiv/util/DynamicObject.h"

#include <QThread>

#include <memory>
#include <vector>

namespace kiv::mrl::core {

// The worker of one version check: asks the version server and reads its reply into entries,
// highest version first. It lives on the GUI thread; its finished signal reaches onFinish there,
// queued, which hands the entries to the manager and destroys the worker.
class UpdateReciever : public QThread, public util::DynamicObject {
    Q_OBJECT

public:
    UpdateReciever(UpdateManager& manager, UpdateManager::Fetch fetch);
    // Waits for the thread when it is still finishing.
    ~UpdateReciever() override;

    // The request address of this system's version and platform.
    static QString requestAddress();
    // The entries of a reply text: "error", an empty text or text that is no XML give none.
    static std::vector<std::unique_ptr<UpdateManager::Entry>> readReply(const QString& reply);

    // Read only once the thread has finished.
    std::vector<std::unique_ptr<UpdateManager::Entry>> takeEntries();

public slots:
    void onFinish();

protected:
    // The request and the reading; touches nothing but the worker's own entries.
    void run() override;

private:
    UpdateManager& manager;
    const UpdateManager::Fetch fetch;
    std::vector<std::unique_ptr<UpdateManager::Entry>> entries;
};

} // namespace kiv::mrl::core
