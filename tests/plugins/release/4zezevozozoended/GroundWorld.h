#pragma once

#include "4zezevozozoended/CBulletPhysics.h"

namespace kiv::mrl::addon::test {

// Fills an empty holder with a ray-test world built the way a take's start builds it.
inline void buildGroundWorld(CBulletPhysics& physics) {
    physics.m_collisionConfig = new btDefaultCollisionConfiguration();
    physics.m_dispatcher = new btCollisionDispatcher(physics.m_collisionConfig);
    physics.m_broadphase =
        new btAxisSweep3(btVector3(-1000, -1000, -1000), btVector3(1000, 1000, 1000), 16384);
    physics.m_solver = new btSequentialImpulseConstraintSolver();
    physics.m_world = new btDiscreteDynamicsWorld(physics.m_dispatcher, physics.m_broadphase,
                                                  physics.m_solver, physics.m_collisionConfig);
}

} // namespace kiv::mrl::addon::test
