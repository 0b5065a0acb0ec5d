// The rig's Bullet world in the Frame's space: its building with gravity from the GravityDirection
// node, the ground bodies and the fixed joints that hold steps to the drive wheel.
#include "crawlertracks/CrawlerTracks.h"

#include "crawlertracks/BulletPose.h"
#include "crawlertracks/KinematicBody.h"

#include "sdk/CSnapshot.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = CrawlerTracks::Matrix;
using Vector3 = CrawlerTracks::Vector3;

// The "Accuracy" panel's range: the solver iterates at least once, and gravity is divided by its
// square.
constexpr int fewestIterations = 1;
// Also the upper end of the "Accuracy" spinner and of the count read from a save; the three belong
// together.
constexpr int mostIterations = 50;
constexpr double groundHalfHeight = 10;
constexpr double groundMargin = 0.01;

} // namespace

// The unit is multiplied on the right, so it lengthens the axes and leaves the Frame's position
// alone.
Matrix CrawlerTracks::getFrameWorldTransform(double t) {
    return host->getWorldTransform(frameNode, t) * scaledBy(frameUnit);
}

// Falls back to 1 for zero, negative, infinite or NaN lengths. The result can become frameUnit, a
// scale that createGroundMesh divides by.
double CrawlerTracks::localLengthsPerSceneUnit() {
    const double lengths = host->getLocalLengthsPerSceneUnit();
    return std::isfinite(lengths) && lengths > 0 ? lengths : 1;
}

// Here the unit stands on the left, so positions are scaled too: with a unit of 100, (1, 0, 0)
// becomes (100, 0, 0). The Frame's host transform times this result equals getFrameWorldTransform
// times local.
Matrix CrawlerTracks::underFrame(const Matrix& local) {
    return scaledBy(frameUnit) * local;
}

// A positive gravity pulls along the helper's negative y axis. It is divided by the square of the
// accuracy: gravity 10 at accuracy 5 gives 0.4. If no snapshot is acquired, the world is built
// without gravity.
void CrawlerTracks::createScene(double t) {
    const int n = std::clamp(trackAccuracy, fewestIterations, mostIterations);
    btVector3 gravityVector(0, 0, 0);
    if (CSnapshot* snapshot = host->acquire(gravityDirectionNode, t)) {
        const Vector3 up = snapshot->getWorldTransform().getAxis(1);
        host->release(snapshot);
        // A zero vector normalises to (0, 1, 0), so an axis of length 0 pulls along -y.
        gravityVector = toBullet(-up.normalized() * (gravity / (n * n)));
    }
    buildWorld(gravityVector, n);
}

void CrawlerTracks::buildWorld(const btVector3& gravityVector, int iterations) {
    // Wheels and ground leave the old world before initPhysics sets up the new one, as their
    // bodies belong to the old. The flag set last is what the track events test.
    removeWheelsFromScene();
    removeGroundFromScene();
    physics.initPhysics(gravityVector, iterations);
    bulletInitialized = true;
}

void CrawlerTracks::removeWheelsFromScene() {
    for (std::vector<Wheel*>* list : {&wheels, &supportWheels, &removedWheels, &removedSupportWheels}) {
        for (Wheel* wheel : *list) {
            wheel->removeFromScene();
        }
    }
}

// Removed wheels are included, since an undo step still holds them and can bring them back.
void CrawlerTracks::rebindWheels() {
    for (std::vector<Wheel*>* list : {&wheels, &supportWheels, &removedWheels, &removedSupportWheels}) {
        for (Wheel* wheel : *list) {
            wheel->rebind();
        }
    }
}

// Unlike the two loops above, this leaves the removed wheels out, so they get no body in the
// world.
void CrawlerTracks::createActorWheels(double t, int n) {
    for (std::vector<Wheel*>* list : {&wheels, &supportWheels}) {
        for (Wheel* wheel : *list) {
            wheel->createWheelActor(t, n);
        }
    }
}

btRigidBody* CrawlerTracks::createGroundPlane() {
    removeGroundFromScene();
    if (!physics.m_world) {
        return nullptr;
    }
    auto box = std::make_unique<btBoxShape>(btVector3(1000, groundHalfHeight, 1000));
    box->setMargin(groundMargin);
    const Matrix frame = getFrameWorldTransform(host->getTime());
    Matrix underTheGroundPlane;
    // The box is centred on its origin, so it is lowered by half its height to bring its top face
    // to y = 0. The shift is in world units: with a Frame scale of 2 it is 20, which is 10 in the
    // Frame's space.
    underTheGroundPlane.setTranslation(Vector3(0, -groundHalfHeight * frame.getScaleVector().y, 0));
    return addKinematicGround(std::move(box), CBulletPhysics::convertMatrix(frame, underTheGroundPlane));
}

btRigidBody* CrawlerTracks::createGroundMesh(const Matrix& world, const util::CMesh& mesh) {
    removeGroundFromScene();
    if (!physics.m_world) {
        return nullptr;
    }
    // The shape refers to the triangles in this storage and does not copy them, so the storage is
    // kept in groundMesh for as long as the shape lives. If no shape comes of the mesh, the rig is
    // left without ground.
    auto storage = std::make_unique<triMeshStorage>();
    std::unique_ptr<btBvhTriangleMeshShape> shape = storage->convertVexloMeshToBulletConcave(mesh);
    if (!shape) {
        return nullptr;
    }
    const Matrix frame = getFrameWorldTransform(host->getTime());
    const Vector3 scale = frame.getScaleVector();
    shape->setMargin(groundMargin);
    // The inverse scale brings the mesh into the Frame's space: under a scale of 2 an edge of 10
    // becomes 5.
    shape->setLocalScaling(btVector3(1 / scale.x, 1 / scale.y, 1 / scale.z));
    groundMesh = std::move(storage);
    return addKinematicGround(std::move(shape), CBulletPhysics::convertMatrix(frame, world));
}

// Needs a world, which both callers check. Bullet does not own collision shapes, so groundShape
// keeps this one; moving the pointer leaves the shape's address as the body knows it.
btRigidBody* CrawlerTracks::addKinematicGround(std::unique_ptr<btCollisionShape> shape,
                                               const btTransform& start) {
    ground = addKinematicBody(*physics.m_world, *shape, start, 0.3);
    ground->setRestitution(0.01);
    groundShape = std::move(shape);
    return ground;
}

// The order is body, shape, mesh, because each refers to the next. With no ground present it does
// nothing.
void CrawlerTracks::removeGroundFromScene() {
    if (ground) {
        deleteKinematicBody(physics, ground);
        ground = nullptr;
    }
    groundShape.reset();
    groundMesh.reset();
}

btGeneric6DofConstraint* CrawlerTracks::createFixedJoint(btRigidBody* a, btRigidBody* b) {
    btTransform frameInA;
    frameInA.setIdentity();
    // The pose of a as seen from b, so both joint frames coincide at the start and the joint does
    // not pull the bodies. With a at the origin and b at (0, 0, 2), unrotated, it is (0, 0, -2).
    const btTransform frameInB = b->getWorldTransform().inverse() * a->getWorldTransform();
    auto* joint = new btGeneric6DofConstraint(*a, *b, frameInA, frameInB, true);
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    joint->getTranslationalLimitMotor()->m_limitSoftness = 0.1;
    joint->getTranslationalLimitMotor()->m_damping = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        btRotationalLimitMotor* motor = joint->getRotationalLimitMotor(axis);
        // Equal lower and upper limits lock an axis in Bullet, as with the linear limits above.
        motor->m_loLimit = 0;
        motor->m_hiLimit = 0;
        motor->m_maxLimitForce = 1000000;
        motor->m_damping = 1.0;
        motor->m_limitSoftness = 0.5;
        motor->m_stopERP = 0.8;
    }
    if (physics.m_world) {
        // The second argument turns off collisions between the two joined bodies. Without a world
        // the joint is still made and returned.
        physics.m_world->addConstraint(joint, true);
    }
    return joint;
}

} // namespace kiv::mrl::addon
