#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <cstdint>
#include <vector>

namespace kiv::util {

namespace xml {
class Element;
}

// An indexed triangle mesh: three entries of faces (vertex indices) per triangle, and tFaces
// parallel to it with texture-coordinate indices. The orientation of a triangle (p0, p1, p2)
// gives its normal (p1 - p0) x (p2 - p0). Built-in display meshes derive from it and only fill
// the lists.
class CMesh {
public:
    class OctaTree;

    std::vector<Vector3<double>> vertexes;
    std::vector<Vector3<double>> texCoords;
    std::vector<std::int32_t> faces;
    std::vector<std::int32_t> tFaces;

    CMesh() = default;
    CMesh(const CMesh& other) = default;
    CMesh(CMesh&& other) noexcept = default;
    virtual ~CMesh() = default;
    virtual CMesh& operator=(const CMesh& other);

    // A copy whose vertexes are matrix * v (the point transform); the other lists are copied.
    CMesh transform(const Matrix<double>& matrix) const;

    // A "CMesh" element: the compact form (Base64 of a record tree, bit exact) when readable is
    // false, else one tag per value with vectors rounded to six significant digits.
    xml::Element toXML(bool readable) const;

    // Replaces the lists from a "CMesh" element in either form. Returns false and leaves the mesh
    // unchanged when the element has another name, its compact data is damaged, a coordinate is
    // not finite, or an index of faces (or of tFaces, when texture coordinates are present) lies
    // outside its list.
    bool fromXML(const xml::Element& element);

    // True when every face index lies in vertexes and, when texture coordinates are present,
    // every texture index lies in texCoords.
    bool hasValidIndices() const;

    // True when every vertex and texture coordinate is finite: fromXML refuses any other mesh, so
    // only such a mesh may be stored.
    bool hasFiniteCoordinates() const;
};

} // namespace kiv::util
