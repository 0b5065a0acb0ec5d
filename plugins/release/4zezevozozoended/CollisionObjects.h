#pragma once

#include "4zezevozozoended/SceneNode.h"

#include "common/bullet/GroundBody.h"

namespace kiv::mrl::addon {

// The ground of one surface in the ray-test world, kept in the rig's node layout. It has no host
// object of its own, so creating and updating it do nothing.
class CollisionObjects final : public SceneNode, public GroundBody {
public:
    CollisionObjects() : SceneNode(std::string()) {}
    CollisionObjects(const CollisionObjects&) = delete;
    CollisionObjects& operator=(const CollisionObjects&) = delete;
    ~CollisionObjects() = default;

    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 0; }
};

} // namespace kiv::mrl::addon
