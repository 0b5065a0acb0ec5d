#pragma once

#include "sdk/CUndo.h"

#include <maya/MDagPath.h>
#include <maya/MTypes.h>

namespace kiv::mrl::adaptor::maya {

// One entry of the adaptor's list of watched tool transforms, the one a callback's installation
// added: undo forgets it and redo remembers it again, so undoing a node's creation forgets its
// transform's callback. Undo runs in reverse order, so the list then holds this entry on top of what
// it held before the installation; the record keeps the entry alone, not a copy of the whole list.
// The host's registrations are left as they are.
class CInstallCallbackRestore : public CUndo {
public:
    CInstallCallbackRestore(MCallbackId id, MDagPath transform) : id(id), transform(std::move(transform)) {}

    void undo(bool first) override;
    void redo() override;

protected:
    ~CInstallCallbackRestore() override = default;

private:
    MCallbackId id;
    MDagPath transform;
};

} // namespace kiv::mrl::adaptor::maya
