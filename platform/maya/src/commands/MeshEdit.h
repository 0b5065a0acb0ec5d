#pragma once

#include <standin/MeshData.h>
#include <standin/Node.h>

namespace standin {

// A mesh's geometry before and after a command changed it.
struct MeshEdit {
    NodePtr node;
    MeshData before;
    MeshData after;

    void undo() const { node->mesh() = before; }
    void redo() const { node->mesh() = after; }
};

} // namespace standin
