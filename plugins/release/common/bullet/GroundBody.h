#pragma once

#include "common/bullet/triMeshStorage.h"

#include "kiv/util/Matrix.h"

#include <memory>

class btRigidBody;

namespace kiv::mrl::addon {

// One ground surface in a tool's Bullet world: the surface's rigid body and the storage of the
// shape it reads. The tool owns the record and, through it, the body with its motion state; the
// tool takes the body out of the world and frees it before the shape goes.
struct GroundBody {
    // Stands where its surface stood when the record was made.
    btRigidBody* pRigidBody = nullptr;
    std::unique_ptr<triMeshStorage> pTriMeshStorage;
    // The surface's world matrix when the record was made.
    util::Matrix<double> mCreation;
    double dMass = 0;
};

} // namespace kiv::mrl::addon
