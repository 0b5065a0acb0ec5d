/*
 * Builds a four-sided cylinder in model units and scales it evenly through the three diagonal
 * entries of a matrix.
 */
#include "vivodivud/CVivodivudBulletMesh.h"

#include "kiv/util/CMesh_Cylinder.h"
#include "kiv/util/Matrix.h"

namespace kiv::mrl::addon {

util::CMesh vivodivudBulletMesh(double quarterLength, double modelScale) {
    util::Matrix<double> scale;
    scale.m[0] = scale.m[5] = scale.m[10] = modelScale;
    return util::CMesh_Cylinder(4, quarterLength - 0.5, quarterLength).transform(scale);
}

} // namespace kiv::mrl::addon
