/*
 * Builds and tears down a Bullet world, and converts matrices into Bullet poses and velocities.
 * Both initPhysics forms end in the one that first calls exitPhysics, so a holder can be
 * initialised repeatedly; the destructor takes the same way out. m_world alone tells exitPhysics
 * whether there is anything to free. The conversions are static and need no world.
 */
#include "common/bullet/CBulletPhysics.h"

#include <LinearMath/btTransformUtil.h>

namespace kiv::mrl::addon {

using Matrix = util::Matrix<double>;

namespace {

// The pose of m in the frame whose inverse is given.
btTransform relativePose(const Matrix& inverseReference, const Matrix& m) {
    return CBulletPhysics::toBulletPose(inverseReference * m);
}

// Takes the pointer by reference so that the member itself becomes null; a later exitPhysics
// relies on that to avoid freeing twice.
template <typename T> void deleteAndClear(T*& pointer) {
    delete pointer;
    pointer = nullptr;
}

} // namespace

// The axes are the basis's columns (Bullet maps column vectors), the translation its origin.
btTransform CBulletPhysics::toBulletPose(const Matrix& m) {
    const auto x = m.getAxis(0).normalized();
    const auto y = m.getAxis(1).normalized();
    const auto z = m.getAxis(2).normalized();
    // btMatrix3x3 takes its numbers row by row, so each row here gathers one component of all
    // three axes.
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    const auto origin = m.getTranslation();
    return btTransform(basis, btVector3(origin.x, origin.y, origin.z));
}

btTransform CBulletPhysics::convertMatrix(Matrix ref, Matrix m) {
    return toBulletPose(ref.inverse() * m);
}

void CBulletPhysics::initPhysics(double gravity) {
    initPhysics(btVector3(0, -gravity, 0), solverIterations);
}

void CBulletPhysics::initPhysics(const btVector3& gravity, int iterations) {
    exitPhysics();
    m_collisionConfig = new btDefaultCollisionConfiguration();
    m_dispatcher = new btCollisionDispatcher(m_collisionConfig);
    m_broadphase = new btAxisSweep3(btVector3(-worldBound, -worldBound, -worldBound),
                                    btVector3(worldBound, worldBound, worldBound), 16384);
    m_solver = new btSequentialImpulseConstraintSolver();
    m_world = new btDiscreteDynamicsWorld(m_dispatcher, m_broadphase, m_solver, m_collisionConfig);
    m_world->getSolverInfo().m_numIterations = iterations;
    m_world->getDispatchInfo().m_enableSPU = true;
    m_world->setGravity(gravity);
    m_solver->reset();
}

CBulletPhysics::~CBulletPhysics() {
    exitPhysics();
}

void CBulletPhysics::calculateVelocities(Matrix reference, const Matrix& previous, const Matrix& current,
                                         double dt, btVector3& linearVelocity, btVector3& angularVelocity) {
    // Bullet divides by the time step, so 0 has to be answered before the call. With dt 0.5, a
    // move of 1 along z gives a linear velocity of 2.
    if (dt == 0) {
        linearVelocity = btVector3(0, 0, 0);
        angularVelocity = btVector3(0, 0, 0);
        return;
    }
    const Matrix inverseReference = reference.inverse();
    btTransformUtil::calculateVelocity(relativePose(inverseReference, previous),
                                       relativePose(inverseReference, current), dt, linearVelocity,
                                       angularVelocity);
}

void CBulletPhysics::removeRigidBody(btRigidBody* body) {
    if (!body) {
        return;
    }
    if (m_world) {
        m_world->removeRigidBody(body);
    }
    if (!body->isKinematicObject()) {
        delete body->getMotionState();
    }
    delete body;
}

void CBulletPhysics::exitPhysics() {
    if (!m_world) {
        return;
    }
    // Constraints go first because they refer to bodies. Counting down matters: Bullet fills a
    // removed slot with the last entry, so counting up would skip some.
    for (int i = m_world->getNumConstraints() - 1; i >= 0; --i) {
        if (btTypedConstraint* constraint = m_world->getConstraint(i)) {
            m_world->removeConstraint(constraint);
            delete constraint;
        }
    }
    for (int i = m_world->getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = m_world->getCollisionObjectArray()[i];
        btRigidBody* body = btRigidBody::upcast(object);
        if (body && body->getMotionState()) {
            // Unlike removeRigidBody, this also deletes a kinematic body's motion state, so an
            // owner that keeps one must remove its body beforehand. Collision shapes are not
            // deleted here.
            delete body->getMotionState();
        }
        m_world->removeCollisionObject(object);
        delete object;
    }
    // The reverse of the building order: the world uses the other four parts, and the dispatcher
    // uses the configuration.
    deleteAndClear(m_world);
    deleteAndClear(m_solver);
    deleteAndClear(m_broadphase);
    deleteAndClear(m_dispatcher);
    deleteAndClear(m_collisionConfig);
}

} // namespace kiv::mrl::addon
