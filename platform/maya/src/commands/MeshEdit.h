#pragma once

#include <standin/MeshData.h>
#include <standin/MessageHub.h>
#include <standin/Node.h>

namespace standin {

// A mesh's geometry before and after a command changed it. The host keeps no construction history, so
// an edit can only be taken back (or made again) while the mesh is as the edit left it (or found it):
// once something else changed the mesh, stepping the edit leaves the mesh as it is.
struct MeshEdit {
    NodePtr node;
    MeshData before;
    MeshData after;

    void undo() const { step(after, before); }
    void redo() const { step(before, after); }

private:
    void step(const MeshData& from, const MeshData& to) const {
        if (node->mesh() != from)
            return;
        node->mesh() = to;
        MessageHub::instance().fireNodeDirty(node);
    }
};

} // namespace standin
