#pragma once

#include "4zezevozozoended/SceneNode.h"
#include "4zezevozozoended/triMeshStorage.h"

#include "kiv/util/Matrix.h"

#include <memory>

class btRigidBody;

namespace kiv::mrl::addon {

// The ground of one surface in the ray-test world: the surface's rigid body and the storage of
// the shape it reads. It shares the node layout but has no host object of its own, so creating
// and updating it do nothing. The tool object owns the record; the body belongs to the world,
// which deletes it before the record frees the shape.
class CollisionObjects final : public SceneNode {
public:
    CollisionObjects() : SceneNode(std::string()) {}
    CollisionObjects(const CollisionObjects&) = delete;
    CollisionObjects& operator=(const CollisionObjects&) = delete;
    ~CollisionObjects() = default;

    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 0; }

    btRigidBody* pRigidBody = nullptr;
    std::unique_ptr<triMeshStorage> pTriMeshStorage;
    // The surface's world matrix when the record was made.
    util::Matrix<double> mCreation;
    double dMass = 0;
};

} // namespace kiv::mrl::addon
