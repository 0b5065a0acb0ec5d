/*
 * Turns a mesh into the point, face-count and corner arrays of a polygon shape. The indices are
 * checked before anything is copied, so the arrays hold either the whole mesh or the single
 * stand-by triangle, and never a mixture.
 */
#include "adaptors/maya/nodes/HelperGeometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kiv::mrl::adaptor::maya {

namespace {

// Looks at just the first indexCount indices, so a bad index in the dropped tail does not reject
// the mesh. No indices at all count as not buildable.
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
    // Sized once: a helper is made for every round a tool fires.
    points.setLength(static_cast<unsigned int>(mesh.vertexes.size()));
    for (unsigned int vertex = 0; vertex < points.length(); ++vertex) {
        const util::Vector3<double>& position = mesh.vertexes[vertex];
        points[vertex] = MPoint(position.x, position.y, position.z, 1.0);
    }
    connects.setLength(static_cast<unsigned int>(indexCount));
    for (unsigned int index = 0; index < connects.length(); ++index) {
        connects[index] = mesh.faces[index];
    }
    // Eight face indices give an indexCount of 6 and so two counts of 3, which together use up
    // connects exactly.
    counts = MIntArray(static_cast<unsigned int>(indexCount / 3), 3);
}

} // namespace kiv::mrl::adaptor::maya
