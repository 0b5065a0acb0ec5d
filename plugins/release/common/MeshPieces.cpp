#include "common/MeshPieces.h"

#include "kiv/util/CMesh_Box.h"

namespace kiv::mrl::addon {

// The foundation's box spans ±0.25 on every axis.
util::CMesh boxBetween(const util::Vector3<double>& low, const util::Vector3<double>& high) {
    util::Matrix<double> placement;
    const util::Vector3<double> size = high - low;
    placement.setAxis(0, util::Vector3<double>(size.x * 2, 0, 0));
    placement.setAxis(1, util::Vector3<double>(0, size.y * 2, 0));
    placement.setAxis(2, util::Vector3<double>(0, 0, size.z * 2));
    placement.setTranslation((low + high) / 2.0);
    return util::CMesh_Box().transform(placement);
}

void appendPiece(util::CMesh& mesh, const util::CMesh& piece) {
    const auto first = static_cast<std::int32_t>(mesh.vertexes.size());
    mesh.vertexes.insert(mesh.vertexes.end(), piece.vertexes.begin(), piece.vertexes.end());
    for (const std::int32_t index : piece.faces) {
        mesh.faces.push_back(first + index);
    }
    mesh.tFaces.insert(mesh.tFaces.end(), piece.tFaces.begin(), piece.tFaces.end());
}

util::CMesh crossBarAlong(int axis) {
    constexpr double halfLength = 1.0;
    constexpr double halfWidth = 0.05;
    double low[3] = {-halfWidth, -halfWidth, -halfWidth};
    double high[3] = {halfWidth, halfWidth, halfWidth};
    low[axis] = -halfLength;
    high[axis] = halfLength;
    return boxBetween({low[0], low[1], low[2]}, {high[0], high[1], high[2]});
}

} // namespace kiv::mrl::addon
