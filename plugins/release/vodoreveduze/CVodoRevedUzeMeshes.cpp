/*
 * Builds the helper shapes as plain geometry: constructing a mesh object fills its vertex and face
 * lists, with no later step needed. Bars come from the shared mesh pieces, while the diamond is
 * assembled here.
 */
#include "vodoreveduze/CVodoRevedUzeMeshes.h"

#include "common/MeshPieces.h"

#include <array>
#include <cstdint>

namespace kiv::mrl::addon {

namespace {

constexpr double barHalfLength = 0.3;
constexpr double barHalfWidth = 0.03;

constexpr double diamondRadius = 0.25;
// The cross reaches 0.4 from the origin and the diamond's tips only 0.25, so 0.15 of each arm
// shows beyond them.
constexpr double crossHalfLength = 0.4;
constexpr double crossHalfWidth = 0.02;

// The diamond's tips: +x, -x, +y, -y, +z, -z.
constexpr std::array<int, 24> diamondFaces = {
    0, 2, 4, 2, 1, 4, 1, 3, 4, 3, 0, 4, // the +z half
    2, 0, 5, 1, 2, 5, 3, 1, 5, 0, 3, 5, // the -z half
};

// Face indices are shifted by the vertexes already in the mesh, so the diamond can follow other
// pieces: after 24 vertexes, tip 2 becomes index 26.
void appendDiamond(util::CMesh& mesh, double radius) {
    const auto first = static_cast<std::int32_t>(mesh.vertexes.size());
    for (int axis = 0; axis < 3; ++axis) {
        for (const double tip : {radius, -radius}) {
            mesh.vertexes.emplace_back(axis == 0 ? tip : 0, axis == 1 ? tip : 0, axis == 2 ? tip : 0);
        }
    }
    for (const int tip : diamondFaces) {
        mesh.faces.push_back(first + tip);
        mesh.tFaces.push_back(0);
    }
}

} // namespace

CMesh_Target_1_Mesh::CMesh_Target_1_Mesh() {
    for (const int axis : {0, 1, 2}) {
        appendPiece(*this, barAlong(axis, barHalfLength, barHalfWidth));
    }
}

CMesh_ActuatorMesh::CMesh_ActuatorMesh() {
    appendDiamond(*this, diamondRadius);
    for (const int axis : {0, 1}) {
        appendPiece(*this, barAlong(axis, crossHalfLength, crossHalfWidth));
    }
}

} // namespace kiv::mrl::addon
