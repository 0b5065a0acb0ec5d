#include "adaptors/maya/nodes/HelperGeometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kiv::mrl::adaptor::maya {

namespace {

bool buildable(const util::CMesh& mesh, std::size_t indexCount) {
    const auto vertexCount = static_cast<std::int64_t>(mesh.vertexes.size());
    return indexCount > 0 &&
           std::all_of(mesh.faces.begin(), mesh.faces.begin() + static_cast<std::ptrdiff_t>(indexCount),
                       [vertexCount](std::int32_t index) { return index >= 0 && index < vertexCount; });
}

} // namespace

HelperGeometry::HelperGeometry(const util::CMesh& mesh) {
    // A trailing group of fewer than three indices is no face.
    const std::size_t indexCount = mesh.faces.size() / 3 * 3;
    if (!buildable(mesh, indexCount)) {
        for (int corner = 0; corner < 3; ++corner) {
            points.append(MPoint(0.0, 0.0, 0.0, 1.0));
            connects.append(corner);
        }
        counts.append(3);
        return;
    }
    for (const util::Vector3<double>& vertex : mesh.vertexes) {
        points.append(MPoint(vertex.x, vertex.y, vertex.z, 1.0));
    }
    for (std::size_t index = 0; index < indexCount; ++index) {
        connects.append(mesh.faces[index]);
    }
    for (std::size_t face = 0; face < indexCount / 3; ++face) {
        counts.append(3);
    }
}

} // namespace kiv::mrl::adaptor::maya
