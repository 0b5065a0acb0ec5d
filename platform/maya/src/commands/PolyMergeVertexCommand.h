#pragma once

#include "MeshEditCommand.h"

namespace standin {

// "polyMergeVertex -d DISTANCE MESH.vtx[a:b]": joins the vertices within the distance of each other
// (never two of one face).
class PolyMergeVertexCommand : public MeshEditCommand {
public:
    static void* creator() { return new PolyMergeVertexCommand; }

protected:
    const char* name() const override { return "polyMergeVertex"; }
    const char* componentKind() const override { return "vtx"; }
    std::vector<FlagSpec> flags() const override { return {{"d", "distance", 1}}; }
    MStatus readFlags(const ArgParser& parser) override;
    void edit(MeshData& mesh, int first, int last) override { mesh.mergeVertices(first, last, distance_); }

private:
    double distance_ = 0.0;
};

} // namespace standin
