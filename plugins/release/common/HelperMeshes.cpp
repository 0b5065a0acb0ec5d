#include "common/HelperMeshes.h"

#include "common/MeshBuilder.h"
#include "common/MeshPieces.h"

namespace kiv::mrl::addon {

namespace {
using Vector3 = util::Vector3<double>;
} // namespace

CMesh_AttachToMesh::CMesh_AttachToMesh() {
    MeshBuilder build(*this);
    // Upright fin, 0.01 thick in z.
    build.prism({Vector3(-0.475971, 0, -0.00443395), Vector3(0.45898, 0, -0.00443395),
                 Vector3(0, 0.563419, -0.00443395)},
                Vector3(0, 0, 0.01));
    // The two tapering fins end in a short edge, so each is a six-sided solid of 8 vertexes.
    build.prism({Vector3(-0.005, 0, 0), Vector3(-0.005, 0.563419, 0), Vector3(-0.005, 0.012, -0.995216),
                 Vector3(-0.005, 0, -0.995216)},
                Vector3(0.01, 0, 0));
    build.prism({Vector3(0, -0.0047819, 0), Vector3(0.45898, -0.0047819, 0),
                 Vector3(0.012, -0.0047819, -0.995216), Vector3(0, -0.0047819, -0.995216)},
                Vector3(0, 0.01, 0));
}

CMesh_TargetMesh::CMesh_TargetMesh() : util::CMesh(targetCross({0, 1, 2})) {}

} // namespace kiv::mrl::addon
