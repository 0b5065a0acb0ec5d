#pragma once

#include "MeshEdit.h"

#include <standin/NodeRemoval.h>

#include <maya/MPxCommand.h>

#include <vector>

namespace standin {

// "delete [NAME…]": deletes the named nodes, or the selected ones, with everything below them;
// "delete MESH.f[a:b]" deletes faces.
class DeleteCommand : public MPxCommand {
public:
    static void* creator() { return new DeleteCommand; }
    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

private:
    std::vector<MeshEdit> faceDeletions_;
    NodeRemoval removal_;
};

} // namespace standin
