/*
 * Runs the shared mesh edit with no flags of its own and triangulates the mesh.
 */
#pragma once

#include "MeshEditCommand.h"

namespace standin {

// "polyTriangulate MESH": splits every face into triangles.
class PolyTriangulateCommand : public MeshEditCommand {
public:
    static void* creator() { return new PolyTriangulateCommand; }

protected:
    const char* name() const override { return "polyTriangulate"; }
    const char* componentKind() const override { return "f"; }
    std::vector<FlagSpec> flags() const override { return {}; }
    MStatus readFlags(const ArgParser&) override { return MStatus::kSuccess; }
    // The face range is ignored: naming some faces still triangulates the whole mesh.
    void edit(MeshData& mesh, int, int) override { mesh.triangulate(); }
};

} // namespace standin
