/*
 * Turns corner positions and outward directions into wound triangles of a mesh. The polygons of a
 * prism go through the vector form of face, which settles their winding, and a prism adds its
 * vertexes first because a face names them by index.
 */
#include "common/MeshBuilder.h"

#include "common/MeshPieces.h"

#include <algorithm>

namespace kiv::mrl::addon {

std::int32_t MeshBuilder::vertex(const Vector3& position) {
    mesh.vertexes.push_back(position);
    return static_cast<std::int32_t>(mesh.vertexes.size() - 1);
}

void MeshBuilder::face(std::initializer_list<std::int32_t> corners, const Vector3& outward) {
    face(std::vector<std::int32_t>(corners), outward);
}

void MeshBuilder::face(const std::vector<std::int32_t>& corners, const Vector3& outward) {
    // The polygon's normal by Newell's sum holds for bent quads too.
    Vector3 normal;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3& a = at(corners[i]);
        const Vector3& b = at(corners[(i + 1) % corners.size()]);
        normal += Vector3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    std::vector<std::int32_t> ordered = corners;
    // Corners (0,0,0), (1,0,0), (1,1,0) sum to (0,0,1), so an outward of (0,0,-1) reverses them. A
    // normal at right angles to outward keeps the given order.
    if (normal.dot(outward) < 0) {
        std::reverse(ordered.begin(), ordered.end());
    }
    // Four corners give the triangles 0 1 2 and 0 2 3; fewer than three give none.
    for (std::size_t i = 1; i + 1 < ordered.size(); ++i) {
        mesh.faces.insert(mesh.faces.end(), {ordered[0], ordered[i], ordered[i + 1]});
        mesh.tFaces.insert(mesh.tFaces.end(), {0, 0, 0});
    }
}

void MeshBuilder::box(const Vector3& low, const Vector3& high) {
    appendPiece(mesh, boxBetween(low, high));
}

void MeshBuilder::prism(const std::vector<Vector3>& base, const Vector3& extrusion) {
    Vector3 centre;
    for (const Vector3& corner : base) {
        centre += corner / static_cast<double>(base.size());
    }
    std::vector<std::int32_t> bottom;
    std::vector<std::int32_t> top;
    for (const Vector3& corner : base) {
        bottom.push_back(vertex(corner));
    }
    for (const Vector3& corner : base) {
        top.push_back(vertex(corner + extrusion));
    }
    face(bottom, -extrusion);
    face(top, extrusion);
    for (std::size_t i = 0; i < base.size(); ++i) {
        const std::size_t next = (i + 1) % base.size();
        // From the base's centre to the middle of the edge, which points out of a convex base,
        // also when the extrusion is slanted.
        const Vector3 side = (base[i] + base[next]) / 2.0 - centre;
        face({bottom[i], bottom[next], top[next], top[i]}, side);
    }
}

} // namespace kiv::mrl::addon
