/*
 * Copies a mesh into arrays that Bullet reads in place and builds a convex or a hierarchy-backed
 * shape over them. Both conversions go through fillArrays, which checks the indices before it
 * replaces anything. The convert methods hand the shape to the caller, while the create methods
 * pass it on to record, which scales, measures and keeps it.
 */
#include "common/bullet/triMeshStorage.h"

#include <cstddef>

namespace kiv::mrl::addon {

namespace {

static_assert(sizeof(btScalar) == sizeof(double), "the vertex layout needs Bullet in double precision");
static_assert(sizeof(int) == 4, "Bullet reads 32-bit triangle indices");

constexpr int doublesPerVertex = 4;
// Strides count bytes: 32 from one vertex to the next, 12 from one triangle to the next.
constexpr int vertexStride = doublesPerVertex * sizeof(double);
constexpr int indexStride = 3 * sizeof(int);

} // namespace

triMeshStorage::~triMeshStorage() = default;

bool triMeshStorage::fillArrays(const kiv::util::CMesh& mesh) {
    const std::size_t vertexCount = mesh.vertexes.size();
    const std::size_t triangleCount = mesh.faces.size() / 3;
    // Only whole triangles are checked: of 7 indices the first 6 count, and a bad seventh does not
    // cause a refusal.
    for (std::size_t i = 0; i < 3 * triangleCount; ++i) {
        const std::int32_t index = mesh.faces[i];
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
            return false;
        }
    }

    // The shape of an earlier conversion reads the arrays about to be replaced.
    collisionShape.reset();
    boundingVolume = 0;
    // The interface holds raw pointers into both arrays, and refilling them may move their memory,
    // so it is dropped first and rebuilt at the end.
    meshInterface.reset();

    vertexArray.assign(doublesPerVertex * vertexCount, 0.0);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        vertexArray[doublesPerVertex * i] = mesh.vertexes[i].x;
        vertexArray[doublesPerVertex * i + 1] = mesh.vertexes[i].y;
        vertexArray[doublesPerVertex * i + 2] = mesh.vertexes[i].z;
    }
    indexArray.assign(mesh.faces.begin(), mesh.faces.begin() + 3 * triangleCount);
    meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangleCount), indexArray.data(), indexStride, static_cast<int>(vertexCount),
        vertexArray.data(), vertexStride);
    return true;
}

std::unique_ptr<btConvexTriangleMeshShape>
triMeshStorage::convertVexloMeshToBulletConvex(kiv::util::CMesh mesh) {
    // The emptiness test must come second, since it looks at the array fillArrays has just
    // refilled.
    if (!fillArrays(mesh) || indexArray.empty()) {
        return nullptr;
    }
    return std::make_unique<btConvexTriangleMeshShape>(meshInterface.get());
}

std::unique_ptr<btBvhTriangleMeshShape>
triMeshStorage::convertVexloMeshToBulletConcave(kiv::util::CMesh mesh) {
    if (!fillArrays(mesh) || indexArray.empty()) {
        return nullptr;
    }
    const bool useQuantizedAabbCompression = true;
    const bool buildBvh = true;
    return std::make_unique<btBvhTriangleMeshShape>(meshInterface.get(), useQuantizedAabbCompression,
                                                    buildBvh);
}

void triMeshStorage::createConvexShape(kiv::util::CMesh mesh, const btTransform& transform,
                                       const btVector3& scaling, double margin) {
    record(convertVexloMeshToBulletConvex(std::move(mesh)), transform, scaling, margin);
}

void triMeshStorage::createConcaveShape(kiv::util::CMesh mesh, const btTransform& transform,
                                        const btVector3& scaling, double margin) {
    record(convertVexloMeshToBulletConcave(std::move(mesh)), transform, scaling, margin);
}

void triMeshStorage::record(std::unique_ptr<btCollisionShape> shape, const btTransform& transform,
                            const btVector3& scaling, double margin) {
    // After a refused mesh the earlier shape and volume are still in place; after a mesh without
    // triangles fillArrays has already cleared them.
    if (!shape) {
        return;
    }
    // Scaling comes before the measurement so that the volume is that of the scaled shape.
    shape->setLocalScaling(scaling);
    // Measured before the margin is set, so the margin passed never enters the volume.
    btVector3 aabbMin;
    btVector3 aabbMax;
    shape->getAabb(transform, aabbMin, aabbMax);
    collisionShape = std::move(shape);
    collisionShape->setMargin(margin);
    const btVector3 extent = aabbMax - aabbMin;
    // The box is aligned to the axes transform leads into, so rotation changes the volume: a unit
    // cube turned 45 degrees about Y measures about 2, margin aside.
    boundingVolume = extent.x() * extent.y() * extent.z();
}

// The storage keeps ownership; the pointer is good until the next accepted conversion or the
// storage's end.
btCollisionShape* triMeshStorage::getCollisionShape() {
    return collisionShape.get();
}

} // namespace kiv::mrl::addon
