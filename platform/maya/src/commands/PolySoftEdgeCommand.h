#pragma once

#include "MeshEditCommand.h"

namespace standin {

// "polySoftEdge -a ANGLE TARGET…": -a 0 makes the faces' edges hard, -a 180 soft; the host keeps no
// per-edge angles, so other angles are refused.
class PolySoftEdgeCommand : public MeshEditCommand {
public:
    static void* creator() { return new PolySoftEdgeCommand; }

protected:
    const char* name() const override { return "polySoftEdge"; }
    const char* componentKind() const override { return "f"; }
    std::vector<FlagSpec> flags() const override { return {{"a", "angle", 1}}; }
    MStatus readFlags(const ArgParser& parser) override;
    void edit(MeshData& mesh, int first, int last) override { mesh.setFacesHard(first, last, hard_); }

private:
    bool hard_ = false;
};

} // namespace standin
