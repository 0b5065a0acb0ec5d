/*
 * Pairs the making of a mass-0 kinematic Bullet body with its removal, where the motion state
 * allocated for it is deleted separately.
 */
#include "crawlertracks/KinematicBody.h"

namespace kiv::mrl::addon {

btRigidBody* addKinematicBody(btDiscreteDynamicsWorld& world, btCollisionShape& shape,
                              const btTransform& start, double friction) {
    const btVector3 noInertia(0, 0, 0);
    auto* body = new btRigidBody(0, new btDefaultMotionState(start), &shape, noInertia);
    body->setMassProps(0, noInertia);
    body->updateInertiaTensor();
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body);
    // Overwrites the flags, so the static flag that mass 0 had set goes.
    body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setFriction(friction);
    return body;
}

void deleteKinematicBody(CBulletPhysics& physics, btRigidBody* body) {
    // Fetched first, since the body is gone after removeRigidBody.
    btMotionState* motionState = body->getMotionState();
    physics.removeRigidBody(body);
    delete motionState;
}

} // namespace kiv::mrl::addon
