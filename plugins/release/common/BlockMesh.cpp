#include "common/BlockMesh.h"

#include <array>
#include <cstdint>

namespace kiv::mrl::addon {

namespace {

// A block's corners are numbered by their bits: bit 0 high x, bit 1 high y, bit 2 high z. Two
// triangles per side, counter-clockwise seen from outside.
constexpr std::array<int, 36> blockFaces = {
    0, 2, 3, 0, 3, 1, // -z
    4, 5, 7, 4, 7, 6, // +z
    0, 4, 6, 0, 6, 2, // -x
    1, 3, 7, 1, 7, 5, // +x
    0, 1, 5, 0, 5, 4, // -y
    2, 6, 7, 2, 7, 3, // +y
};

} // namespace

void appendBlock(util::CMesh& mesh, const MeshBlock& block) {
    const auto first = static_cast<std::int32_t>(mesh.vertexes.size());
    for (int corner = 0; corner < 8; ++corner) {
        mesh.vertexes.emplace_back((corner & 1) ? block.high[0] : block.low[0],
                                   (corner & 2) ? block.high[1] : block.low[1],
                                   (corner & 4) ? block.high[2] : block.low[2]);
    }
    for (const int corner : blockFaces) {
        mesh.faces.push_back(first + corner);
        mesh.tFaces.push_back(0);
    }
}

} // namespace kiv::mrl::addon
