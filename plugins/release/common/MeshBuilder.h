#pragma once

#include "kiv/util/CMesh.h"
#include "kiv/util/Vector3.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kiv::mrl::addon {

// Fills a display mesh: vertexes, and faces wound counter-clockwise seen from outside, each with
// texture index 0. Where a face lies is given by a direction that points out of the solid there,
// so shapes can be described without minding the order of their corners.
class MeshBuilder {
public:
    using Vector3 = util::Vector3<double>;

    explicit MeshBuilder(util::CMesh& mesh) : mesh(mesh) {}

    std::int32_t vertex(const Vector3& position);
    // The convex polygon of these corners, as a fan of triangles facing outward.
    void face(std::initializer_list<std::int32_t> corners, const Vector3& outward);
    void face(const std::vector<std::int32_t>& corners, const Vector3& outward);
    // The closed box between the two corners: 8 vertexes, 12 triangles.
    void box(const Vector3& low, const Vector3& high);
    // The convex polygon base (corners in order) swept along extrusion into a closed prism.
    void prism(const std::vector<Vector3>& base, const Vector3& extrusion);

    const Vector3& at(std::int32_t index) const { return mesh.vertexes[static_cast<std::size_t>(index)]; }

private:
    util::CMesh& mesh;
};

} // namespace kiv::mrl::addon
