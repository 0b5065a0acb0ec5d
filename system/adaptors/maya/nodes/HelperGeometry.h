#pragma once

#include "kiv/util/CMesh.h"

#include <maya/MIntArray.h>
#include <maya/MPointArray.h>

namespace kiv::mrl::adaptor::maya {

// The polygon data a helper's mesh shape is made from: every vertex of the mesh and one triangle per
// complete group of three face indices. A mesh without a complete triangle, or with an index outside
// its vertices, becomes one degenerate triangle at the origin, so the host never gets a face it
// cannot build nor a face range that ends before the first face.
struct HelperGeometry {
    explicit HelperGeometry(const util::CMesh& mesh);

    int vertexCount() const { return static_cast<int>(points.length()); }
    int faceCount() const { return static_cast<int>(counts.length()); }

    MPointArray points;
    MIntArray counts;
    MIntArray connects;
};

} // namespace kiv::mrl::adaptor::maya
