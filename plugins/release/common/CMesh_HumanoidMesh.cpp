#include "common/CMesh_HumanoidMesh.h"

#include "common/MeshPieces.h"

#include <array>

namespace kiv::mrl::addon {

namespace {

// A block between two corners (x, y, z); its faces are axis-aligned.
struct Block {
    double low[3];
    double high[3];
};

// Right is +x, up +y, the figure's front -z.
constexpr std::array<Block, 15> blocks = {{
    {{-0.1, 0.2, -0.12}, {0.1, 0.450173, 0.1}},          // head
    {{-0.05, 0.12, -0.05}, {0.05, 0.2, 0.05}},           // neck
    {{-0.2, -0.25, -0.11}, {0.2, 0.12, 0.1}},            // chest
    {{-0.17, -0.45, -0.1}, {0.17, -0.25, 0.09}},         // waist
    {{-0.18, -0.65, -0.1}, {0.18, -0.45, 0.124476}},     // hips
    {{-0.55, -0.01, -0.06}, {-0.2, 0.12, 0.06}},         // left upper arm
    {{-1.03994, 0.0, -0.05}, {-0.55, 0.11, 0.05}},       // left forearm and hand
    {{0.2, -0.01, -0.06}, {0.55, 0.12, 0.06}},           // right upper arm
    {{0.55, 0.0, -0.05}, {1.05431, 0.11, 0.05}},         // right forearm and hand
    {{-0.17, -1.1, -0.08}, {-0.03, -0.62, 0.08}},        // left thigh
    {{0.03, -1.1, -0.08}, {0.17, -0.62, 0.08}},          // right thigh
    {{-0.15, -1.5, -0.07}, {-0.05, -1.1, 0.06}},         // left shin
    {{0.05, -1.5, -0.07}, {0.15, -1.1, 0.06}},           // right shin
    {{-0.15, -1.5611, -0.210615}, {-0.04, -1.48, 0.09}}, // left foot
    {{0.04, -1.5611, -0.210615}, {0.15, -1.48, 0.09}},   // right foot
}};

} // namespace

CMesh_HumanoidMesh::CMesh_HumanoidMesh() {
    for (const Block& block : blocks) {
        appendPiece(*this, boxBetween({block.low[0], block.low[1], block.low[2]},
                                      {block.high[0], block.high[1], block.high[2]}));
    }
}

} // namespace kiv::mrl::addon
