#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

#include <maya/MDagPath.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

// One selecting step of a node: undo puts back the selection from before it, redo selects the node's
// object again the way the step did. It keeps its own copy of the path, so a redo after the node
// object is gone still touches nothing freed.
class CMayaSelectionRestoreObj : public UndoManagement::UndoUnit {
public:
    CMayaSelectionRestoreObj(const MSelectionList& saved, const MDagPath& path,
                             MGlobal::ListAdjustment adjustment)
        : saved(saved), path(path), adjustment(adjustment) {}

    void undo(bool first) override;
    void redo() override;
    std::string Name() const override { return "CMayaSelectionRestoreObj"; }

protected:
    ~CMayaSelectionRestoreObj() override = default;

private:
    MSelectionList saved;
    MDagPath path;
    MGlobal::ListAdjustment adjustment;
};

} // namespace kiv::mrl::adaptor::maya
