#include "common/MeshPieces.h"

#include "kiv/util/CMesh_Box.h"

namespace kiv::mrl::addon {

// The foundation's box spans ±0.25 on every axis; each of its corners becomes the corner it stands
// for, so the corners given come out exactly.
util::CMesh boxBetween(const util::Vector3<double>& low, const util::Vector3<double>& high) {
    util::CMesh box = util::CMesh_Box();
    for (util::Vector3<double>& corner : box.vertexes) {
        corner = util::Vector3<double>(corner.x > 0 ? high.x : low.x, corner.y > 0 ? high.y : low.y,
                                       corner.z > 0 ? high.z : low.z);
    }
    return box;
}

util::CMesh barAlong(int axis, double halfLength, double halfWidth) {
    double low[3] = {-halfWidth, -halfWidth, -halfWidth};
    double high[3] = {halfWidth, halfWidth, halfWidth};
    low[axis] = -halfLength;
    high[axis] = halfLength;
    return boxBetween({low[0], low[1], low[2]}, {high[0], high[1], high[2]});
}

void appendPiece(util::CMesh& mesh, const util::CMesh& piece) {
    const auto first = static_cast<std::int32_t>(mesh.vertexes.size());
    mesh.vertexes.insert(mesh.vertexes.end(), piece.vertexes.begin(), piece.vertexes.end());
    for (const std::int32_t index : piece.faces) {
        mesh.faces.push_back(first + index);
    }
    mesh.tFaces.insert(mesh.tFaces.end(), piece.tFaces.begin(), piece.tFaces.end());
}

util::CMesh targetCross(const std::array<int, 3>& barOrder) {
    util::CMesh cross;
    for (const int axis : barOrder) {
        appendPiece(cross, barAlong(axis, 1.0, 0.05));
    }
    return cross;
}

} // namespace kiv::mrl::addon
