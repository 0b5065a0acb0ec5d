#pragma once

#include "common/bullet/CBulletPhysics.h"

namespace kiv::mrl::addon {

// The rig's kinematic bodies (the ground and the wheels): placed by the frame cycle, never moved by
// the world. Their owners keep the shape and free it after the body.

// A body of mass 0 over the shape at that start in the world, never deactivated, kinematic alone.
btRigidBody* addKinematicBody(btDiscreteDynamicsWorld& world, btCollisionShape& shape,
                              const btTransform& start, double friction);
// Takes the body out of the world and frees it with its motion state.
void deleteKinematicBody(CBulletPhysics& physics, btRigidBody* body);

} // namespace kiv::mrl::addon
