#pragma once

#include "4zezevozozoended/SceneNode.h"
#include "4zezevozozoended/triMeshStorage.h"

#include "kiv/util/Matrix.h"

#include <memory>

class btRigidBody;

namespace kiv::mrl::addon {

// The ground of one surface in the ray-test world: the surface's rigid body and the storage of
// the shape it reads. It shares the node layout but has no host object of its own, so creating
// and updating it do nothing. The tool object owns the record and, through it, the body with its
// motion state; the tool takes the body out of the world and frees it before the shape goes.
class CollisionObjects final : public SceneNode {
public:
    CollisionObjects() : SceneNode(std::string()) {}
    CollisionObjects(const CollisionObjects&) = delete;
    CollisionObjects& operator=(const CollisionObjects&) = delete;
    ~CollisionObjects() = default;

    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 0; }

    // Stands where its surface stood when the record was made.
    btRigidBody* pRigidBody = nullptr;
    std::unique_ptr<triMeshStorage> pTriMeshStorage;
    // The surface's world matrix when the record was made.
    util::Matrix<double> mCreation;
    double dMass = 0;
};

} // namespace kiv::mrl::addon
