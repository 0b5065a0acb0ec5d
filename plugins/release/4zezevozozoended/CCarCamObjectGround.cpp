// The ray-test world of "Use Fast Ray Cast": one Bullet body per ground surface, placed where its
// surface stands in the world, so that the wheels' rays and the normals they return are in world
// coordinates like every other ground test.
#include "4zezevozozoended/CCarCamObject.h"
#include "common/RigMath.h"
#include "common/bullet/BulletVectors.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Mesh.h"

#include <optional>
#include <string>
#include <utility>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;

constexpr double groundFriction = 0.5;
constexpr double groundRestitution = 0.5;
// The ground bodies are static and meet the default and the static filters.
constexpr int groundFilterGroup = btBroadphaseProxy::StaticFilter;
constexpr int groundFilterMask = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::StaticFilter;
// The flat ground's half-width, in car lengths.
constexpr double defaultGroundReach = 1000;

// A square at height 0, two triangles facing up.
util::CMesh defaultGround(double carScale) {
    util::CMesh square;
    const double r = defaultGroundReach * carScale;
    square.vertexes = {{r, 0, r}, {r, 0, -r}, {-r, 0, -r}, {-r, 0, r}};
    square.faces = {0, 1, 2, 2, 3, 0};
    square.tFaces.assign(square.faces.size(), 0);
    return square;
}

void makeKinematic(btRigidBody& body) {
    body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
}

// The record a ground body is made from, before it joins the tool's list.
std::unique_ptr<CollisionObjects> newRecord(CCarCamObject* owner, const std::string& name) {
    auto record = std::make_unique<CollisionObjects>();
    record->parent = owner;
    record->name = name;
    record->pTriMeshStorage = std::make_unique<triMeshStorage>();
    return record;
}

// The body over the record's shape (none when the storage has none, and then it stays out of the
// broadphase), at the placement, in the world.
btRigidBody& addBody(btDiscreteDynamicsWorld& world, CollisionObjects& record, double mass,
                     const btTransform& placement) {
    btCollisionShape* shape = record.pTriMeshStorage->getCollisionShape();
    btVector3 inertia(0, 0, 0);
    if (mass != 0 && shape) {
        shape->calculateLocalInertia(mass, inertia);
    }
    auto* body = new btRigidBody(mass, new btDefaultMotionState(placement), shape, inertia);
    world.addRigidBody(body);
    body->setFriction(groundFriction);
    body->setRestitution(groundRestitution);
    if (btBroadphaseProxy* handle = body->getBroadphaseHandle()) {
        handle->m_collisionFilterGroup = groundFilterGroup;
        handle->m_collisionFilterMask = groundFilterMask;
    }
    record.pRigidBody = body;
    record.dMass = mass;
    return *body;
}

} // namespace

void CCarCamObject::bringNodesToLife(double) {
    createCollisionObjects(cGravityDirectionNode.node, true);
}

void CCarCamObject::createCollisionObjects(CNode* parentNode, bool kinematic) {
    btDiscreteDynamicsWorld* world = cBulletPhysics.m_world;
    if (!world) {
        return;
    }
    const double t = host->getTime();
    const double carScale = cCarCam.dBodyLength;
    CNode* grandParent = parentNode ? parentNode->acquireParent() : nullptr;
    // The gravity arrow riding on the body has the body for its parent, which is no ground.
    const bool parentIsBody = parentNode == cGravityDirectionNode.node && cGravityDirectionNode.mParentIsBody;
    CNode* parentSurface = parentIsBody ? nullptr : grandParent;
    const int children = parentNode ? parentNode->getChildren() : 0;

    if (!parentSurface && children == 0 && kinematic && !bStoreGroundMeshData) {
        auto record = newRecord(this, "DefaultGround");
        record->pTriMeshStorage->createConcaveShape(defaultGround(carScale), btTransform::getIdentity(),
                                                    btVector3(1, 1, 1), 0);
        addBody(*world, *record, 0, btTransform::getIdentity());
        vCollisionObjects.push_back(std::move(record));
    } else if (cMesh_storedGroundMesh.faces.size() > 2) {
        // The stored copy is in its surface's own coordinates, placed as that surface stood.
        auto record = newRecord(this, "groundMeshTemp");
        record->mCreation = mBulletGroundMesh;
        const btTransform placement = CBulletPhysics::toBulletPose(mBulletGroundMesh);
        record->pTriMeshStorage->createConcaveShape(cMesh_storedGroundMesh, placement,
                                                    toBullet(mBulletGroundMesh.getScaleVector()), 0);
        btRigidBody& body = addBody(*world, *record, 0, placement);
        body.setActivationState(DISABLE_DEACTIVATION);
        makeKinematic(body);
        vCollisionObjects.push_back(std::move(record));
    } else {
        for (int i = 0; i < children; ++i) {
            if (CNode* surface = parentNode->acquireChild(i)) {
                addSurface(surface, kinematic, "child" + std::to_string(i), t);
                parentNode->release(surface);
            }
        }
        if (parentSurface) {
            std::optional<util::CMesh> read;
            if (parentNode == cGravityDirectionNode.node) {
                read.swap(cMesh_arrowParentAtStart);
            }
            addSurface(parentSurface, kinematic, "parent", t, std::move(read));
        }
    }
    if (grandParent) {
        parentNode->release(grandParent);
    }
}

// The record keeps the surface's placement, not the surface's node: a lent node goes back in the
// same call.
void CCarCamObject::addSurface(CNode* surface, bool kinematic, const std::string& place, double t,
                               std::optional<util::CMesh> read) {
    auto record = newRecord(this, place);
    double mass = 0;
    btTransform placement = btTransform::getIdentity();
    util::CMesh mesh;
    if (read) {
        mesh = std::move(*read);
    } else if (CSnapshot_Mesh* snapshot = host->acquireMesh(surface, t)) {
        mesh = snapshot->getMesh();
        host->release(snapshot);
    }
    if (!mesh.vertexes.empty()) {
        const Matrix world = host->getWorldTransform(surface, t);
        record->mCreation = world;
        placement = CBulletPhysics::toBulletPose(world);
        const btVector3 scaling = toBullet(world.getScaleVector());
        if (kinematic) {
            record->pTriMeshStorage->createConcaveShape(mesh, placement, scaling, 0);
        } else {
            record->pTriMeshStorage->createConvexShape(mesh, placement, scaling, 0);
            mass = record->pTriMeshStorage->getBoundingVolume();
        }
    }
    btRigidBody& body = addBody(*cBulletPhysics.m_world, *record, mass, placement);
    body.setActivationState(DISABLE_DEACTIVATION);
    if (kinematic || mass == 0) {
        makeKinematic(body);
        record->name = "Kinematic_" + place;
    } else {
        const double step = host->getStepLength();
        btVector3 linear;
        btVector3 angular;
        CBulletPhysics::calculateVelocities(scaledBy(cCarCam.dBodyLength),
                                            host->getWorldTransform(surface, t - step),
                                            host->getWorldTransform(surface, t), step, linear, angular);
        body.setLinearVelocity(linear);
        body.setAngularVelocity(angular);
        record->name = "Dynamic_" + place;
    }
    vCollisionObjects.push_back(std::move(record));
}

void CCarCamObject::removeAllPhysics() {
    for (const std::unique_ptr<CollisionObjects>& record : vCollisionObjects) {
        if (btRigidBody* body = record->pRigidBody) {
            if (cBulletPhysics.m_world) {
                cBulletPhysics.m_world->removeRigidBody(body);
            }
            delete body->getMotionState();
            delete body;
            record->pRigidBody = nullptr;
        }
        record->pTriMeshStorage.reset();
    }
    vCollisionObjects.clear();
}

void CCarCamObject::buildRayTestWorld(double t) {
    tearDownRayTestWorld();
    cBulletPhysics.initPhysics(cCarCam.fGravity);
    bringNodesToLife(t);
    cMesh_arrowParentAtStart.reset();
    m_vehicleRaycaster = std::make_unique<btDefaultVehicleRaycaster>(cBulletPhysics.m_world);
    groundReach = RayReachFilter(*cBulletPhysics.m_world);
}

void CCarCamObject::tearDownRayTestWorld() {
    removeAllPhysics();
    m_vehicleRaycaster.reset();
    groundReach = RayReachFilter();
    cBulletPhysics.exitPhysics();
}

} // namespace kiv::mrl::addon
