#pragma once

#include "kiv/util/CMesh.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace kiv::mrl::addon {

// Turns a triangle mesh into a Bullet collision shape and keeps alive everything the shape reads:
// the vertex array (four doubles per vertex, Bullet's double-precision layout), the index array and
// Bullet's mesh interface over them. A shape made here must not outlive the storage; a rigid body
// using it is removed from its world and destroyed first. One storage serves one surface: converting
// again replaces the arrays, so shapes of the earlier conversion must be gone by then.
class triMeshStorage {
public:
    triMeshStorage() = default;
    virtual ~triMeshStorage();
    triMeshStorage(const triMeshStorage&) = delete;
    triMeshStorage& operator=(const triMeshStorage&) = delete;

    // Fill the arrays and the mesh interface from the mesh's vertices and whole triangles (a tail of
    // one or two indices is ignored) and return a new shape over them for the caller to own. A mesh
    // without a whole triangle gets the arrays but no shape, since Bullet cannot build one over
    // nothing. A mesh whose triangles name a vertex it does not have is refused (null) and leaves the
    // storage unchanged.
    std::unique_ptr<btConvexTriangleMeshShape> convertVexloMeshToBulletConvex(kiv::util::CMesh mesh);
    // The static kind with a quantized bounding-volume hierarchy, built once for fast ray tests.
    std::unique_ptr<btBvhTriangleMeshShape> convertVexloMeshToBulletConcave(kiv::util::CMesh mesh);

    // Convert, scale, measure the bounding box of the shape placed by transform (with the shape's own
    // default margin), then record the shape and give it the margin. Nothing is recorded when the
    // conversion yields no shape.
    void createConvexShape(kiv::util::CMesh mesh, const btTransform& transform, const btVector3& scaling,
                           double margin);
    void createConcaveShape(kiv::util::CMesh mesh, const btTransform& transform, const btVector3& scaling,
                            double margin);

    // The shape of the last create operation; null before one.
    virtual btCollisionShape* getCollisionShape();
    // Volume of the bounding box measured by the last create operation; 0 before one.
    double getBoundingVolume() const { return boundingVolume; }
    // Bullet's view of the arrays; null before a conversion.
    const btTriangleIndexVertexArray* getMeshInterface() const { return meshInterface.get(); }

private:
    // False, with nothing changed, when a triangle names a missing vertex.
    bool fillArrays(const kiv::util::CMesh& mesh);
    void record(std::unique_ptr<btCollisionShape> shape, const btTransform& transform,
                const btVector3& scaling, double margin);

    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<double> vertexArray;
    std::vector<int> indexArray;
    double boundingVolume = 0;
    // Declared last so it goes first: the shape reads the arrays through the interface.
    std::unique_ptr<btCollisionShape> collisionShape;
};

} // namespace kiv::mrl::addon
