#pragma once

#include "kiv/util/Matrix.h"

#include <btBulletDynamicsCommon.h>

namespace kiv::mrl::addon {

// A tool's Bullet world: the world with its collision configuration, broadphase, dispatcher and
// solver. The five parts are built together and go together again: either all are null or none is.
// The bodies, their motion states and any constraints are reached through the world's own lists;
// owners that keep pointers to bodies take them out before the world goes.
class CBulletPhysics {
public:
    // The size of the worlds this holder builds: the broadphase covers ±worldBound on each axis, and
    // the solver iterates solverIterations times a step.
    CBulletPhysics(double worldBound, int solverIterations)
        : worldBound(worldBound), solverIterations(solverIterations) {}
    CBulletPhysics(const CBulletPhysics&) = delete;
    CBulletPhysics& operator=(const CBulletPhysics&) = delete;
    ~CBulletPhysics();

    // The linear and angular velocity (fourth components 0) that carry the pose `previous` into
    // `current` within dt, both taken relative to `reference` and without their scale; zero for
    // dt 0. An axis of zero length counts as (0, 1, 0).
    static void calculateVelocities(kiv::util::Matrix<double> reference,
                                    const kiv::util::Matrix<double>& previous,
                                    const kiv::util::Matrix<double>& current, double dt,
                                    btVector3& linearVelocity, btVector3& angularVelocity);

    // Builds the five parts: a world within the holder's bounds for at most 16384 bodies, with its
    // solver iterations and gravity pulling along -Y by that much. A world the holder had goes first.
    void initPhysics(double gravity);
    // The same with the gravity vector and the solver's iterations given.
    void initPhysics(const btVector3& gravity, int iterations);

    // m's rotation and translation as a Bullet transform, each axis made unit length (one of zero
    // length counts as (0, 1, 0)); the scale is left out.
    static btTransform toBulletPose(const kiv::util::Matrix<double>& m);
    // The pose m expressed in the frame ref, as toBulletPose gives it.
    static btTransform convertMatrix(kiv::util::Matrix<double> ref, kiv::util::Matrix<double> m);

    // Takes the body out of the world, when there is one, and deletes it; nothing for null. The
    // motion state of a body that is not kinematic goes with it; the shape and a kinematic body's
    // motion state stay with the owner that moves it.
    void removeRigidBody(btRigidBody* body);

    // Deletes every constraint and every collision object of the world (last first, a rigid body
    // with its motion state), then the world and its four parts; nothing without a world.
    void exitPhysics();

    btAxisSweep3* m_broadphase = nullptr;
    btCollisionDispatcher* m_dispatcher = nullptr;
    btDefaultCollisionConfiguration* m_collisionConfig = nullptr;
    btSequentialImpulseConstraintSolver* m_solver = nullptr;
    btDiscreteDynamicsWorld* m_world = nullptr;

private:
    double worldBound;
    int solverIterations;
};

} // namespace kiv::mrl::addon
