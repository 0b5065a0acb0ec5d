#pragma once

#include "sdk/CUndo.h"

#include <maya/MDagPath.h>
#include <maya/MTypes.h>

#include <map>

namespace kiv::mrl::adaptor::maya {

// The adaptor's list of watched tool transforms as it was before a callback was installed: undo and
// redo swap it with the adaptor's list, so undoing a node's creation forgets its transform's
// callback and redoing it remembers it again. The host's registrations are left as they are.
class CInstallCallbackRestore : public CUndo {
public:
    explicit CInstallCallbackRestore(std::map<MCallbackId, MDagPath> savedCallbacks)
        : savedCallbacks(std::move(savedCallbacks)) {}

    void undo(bool first) override;
    void redo() override;

protected:
    ~CInstallCallbackRestore() override = default;

private:
    std::map<MCallbackId, MDagPath> savedCallbacks;
};

} // namespace kiv::mrl::adaptor::maya
