/*
 * Fills the mesh by constructing its base class from the plate that standingPlate returns.
 */
#include "4zezevozozoended/CWheelCenterNode.h"

#include "common/MeshPieces.h"

namespace kiv::mrl::addon {

CWheelCenterNode::CMesh_WheelGroundMesh::CMesh_WheelGroundMesh()
    : util::CMesh(standingPlate(0.0437406, 0.00271019, 0.0220297, 0.187677)) {}

} // namespace kiv::mrl::addon
