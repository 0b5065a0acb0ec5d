/*
 * Checks how triMeshStorage turns a CMesh into Bullet index and vertex arrays and into collision
 * shapes. The convert calls hand the shape to the caller and keep just the arrays, whereas the
 * create calls store the shape along with its bounding volume. One set of conversion tests runs
 * for both the convex and the concave kind through a function pointer, and the last tests cast
 * rays at a stored shape inside a Bullet collision world. The shapes refer to the storage's
 * arrays, so the storage has to outlive them.
 */
#include "common/bullet/triMeshStorage.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kiv::mrl::addon {
namespace {

using kiv::util::CMesh;
using Vector3 = kiv::util::Vector3<double>;

// A square of size × size in the y = 0 plane, centred on the origin, cells × cells quads of two
// triangles each.
CMesh plane(double size, int cells) {
    CMesh mesh;
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column) {
            // Vertices go row by row, x growing with the column and z with the row, which gives
            // (cells + 1) squared of them. For size 2 and one cell they are (-1, 0, -1), (1, 0,
            // -1), (-1, 0, 1) and (1, 0, 1).
            mesh.vertexes.emplace_back(size * (column / double(cells) - 0.5), 0,
                                       size * (row / double(cells) - 0.5));
        }
    }
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            const int corner = row * (cells + 1) + column;
            const int next = corner + cells + 1;
            // Both triangles wind so that their normals point up along y. A single cell gives the
            // indices 0, 2, 1 and 1, 2, 3.
            mesh.faces.insert(mesh.faces.end(), {corner, next, corner + 1, corner + 1, next, next + 1});
        }
    }
    mesh.tFaces.assign(mesh.faces.size(), 0);
    return mesh;
}

// A cube of edge 1 centred on the origin.
CMesh cube() {
    CMesh mesh;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the sign of x, y and z, so corner 5 is (0.5, -0.5,
        // 0.5).
        mesh.vertexes.emplace_back(i & 1 ? 0.5 : -0.5, i & 2 ? 0.5 : -0.5, i & 4 ? 0.5 : -0.5);
    }
    // Two triangles for each of the six sides, wound so that their normals point outward.
    mesh.faces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return mesh;
}

using Convert = btCollisionShape* (*)(triMeshStorage&, const CMesh&, std::unique_ptr<btCollisionShape>&);

// Lets one test body run against either conversion; the name labels the case.
struct ConversionKind {
    const char* name;
    Convert convert;
};

// Runs one conversion and keeps the shape it made until the test ends.
btCollisionShape* toConvex(triMeshStorage& storage, const CMesh& mesh,
                           std::unique_ptr<btCollisionShape>& kept) {
    // The caller's pointer takes ownership, and the raw pointer returned is valid only as long as
    // that one holds the shape.
    kept = storage.convertVexloMeshToBulletConvex(mesh);
    return kept.get();
}

btCollisionShape* toConcave(triMeshStorage& storage, const CMesh& mesh,
                            std::unique_ptr<btCollisionShape>& kept) {
    kept = storage.convertVexloMeshToBulletConcave(mesh);
    return kept.get();
}

class MeshConversion : public ::testing::TestWithParam<ConversionKind> {
protected:
    // Declared before the shape so that it is destroyed after it, since the shape reads the
    // storage's arrays.
    triMeshStorage storage;
    std::unique_ptr<btCollisionShape> shape;

    btCollisionShape* convert(const CMesh& mesh) { return GetParam().convert(storage, mesh, shape); }
    const btIndexedMesh& indexedMesh() { return storage.getMeshInterface()->getIndexedMeshArray()[0]; }
};

TEST_P(MeshConversion, CopiesTheVerticesAndTheWholeTriangles) {
    CMesh mesh = plane(2, 1);
    // A seventh index starts a triangle that is never completed; it must be dropped, leaving 7 / 3
    // = 2 triangles.
    mesh.faces.push_back(3);
    ASSERT_EQ(mesh.faces.size(), 7u);

    ASSERT_NE(convert(mesh), nullptr);

    const btIndexedMesh& arrays = indexedMesh();
    EXPECT_EQ(arrays.m_numTriangles, 2);
    EXPECT_EQ(arrays.m_numVertices, 4);
    // Three 4-byte indices make 12 bytes, and four 8-byte doubles make 32, so vertex i starts at
    // double 4 * i and its fourth double is padding.
    EXPECT_EQ(arrays.m_triangleIndexStride, 12);
    EXPECT_EQ(arrays.m_vertexStride, 32);
    const int* indices = reinterpret_cast<const int*>(arrays.m_triangleIndexBase);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(indices[i], mesh.faces[i]) << "index " << i;
    }
    const double* vertices = reinterpret_cast<const double*>(arrays.m_vertexBase);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Vector3(vertices[4 * i], vertices[4 * i + 1], vertices[4 * i + 2]), mesh.vertexes[i])
            << "vertex " << i;
    }
    // Converting does not store the shape; that is left to the create calls.
    EXPECT_EQ(storage.getCollisionShape(), nullptr);
}

TEST_P(MeshConversion, OfAnEmptyMeshGivesEmptyArraysButNoShape) {
    EXPECT_EQ(convert(CMesh()), nullptr);
    ASSERT_NE(storage.getMeshInterface(), nullptr);
    EXPECT_EQ(indexedMesh().m_numVertices, 0);
    EXPECT_EQ(indexedMesh().m_numTriangles, 0);
}

TEST_P(MeshConversion, OfVerticesWithoutAWholeTriangleGivesNoShape) {
    CMesh mesh = plane(2, 1);
    // Two indices make no whole triangle, yet all four vertices are still copied.
    mesh.faces.resize(2);
    EXPECT_EQ(convert(mesh), nullptr);
    EXPECT_EQ(indexedMesh().m_numVertices, 4);
    EXPECT_EQ(indexedMesh().m_numTriangles, 0);
}

TEST_P(MeshConversion, RefusesTrianglesNamingMissingVertices) {
    ASSERT_NE(convert(plane(2, 1)), nullptr);
    const btTriangleIndexVertexArray* before = storage.getMeshInterface();
    // The plane has vertices 0 to 3, so 4 is the first index past the end and -1 lies below the
    // start.
    const int badIndices[] = {4, -1};
    for (int bad : badIndices) {
        CMesh mesh = plane(2, 1);
        mesh.faces[4] = bad;
        // A separate owner keeps the first shape alive in the fixture, so the arrays it refers to
        // must survive the refusal; the unchanged interface pointer confirms it.
        std::unique_ptr<btCollisionShape> refused;
        EXPECT_EQ(GetParam().convert(storage, mesh, refused), nullptr) << "index " << bad;
        EXPECT_EQ(storage.getMeshInterface(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MeshConversion,
                         ::testing::Values(ConversionKind{"Convex", toConvex},
                                           ConversionKind{"Concave", toConcave}),
                         test::CaseName());

const btVector3 unitScale(1, 1, 1);

TEST(ShapeStorage, HoldsNoShapeBeforeACreateOperation) {
    triMeshStorage storage;
    EXPECT_EQ(storage.getCollisionShape(), nullptr);
    EXPECT_EQ(storage.getBoundingVolume(), 0);
    EXPECT_EQ(storage.getMeshInterface(), nullptr);
}

class FlatGround : public ::testing::TestWithParam<double> {};

// The square has no height, so its volume is exactly 0. Were the margin counted, a margin of 1
// would give a box of 102 by 2 by 102. The margin must still reach the shape itself.
TEST_P(FlatGround, HasNoVolumeWhateverTheMargin) {
    triMeshStorage storage;
    storage.createConcaveShape(plane(100, 4), btTransform::getIdentity(), unitScale, GetParam());
    ASSERT_NE(storage.getCollisionShape(), nullptr);
    EXPECT_EQ(storage.getCollisionShape()->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE);
    EXPECT_EQ(storage.getBoundingVolume(), 0);
    EXPECT_EQ(storage.getCollisionShape()->getMargin(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Margins, FlatGround, ::testing::Values(0.0, 0.04, 1.0));

TEST(ShapeStorage, MeasuresTheScaledShapeWhereTheTransformPutsIt) {
    triMeshStorage unit;
    unit.createConcaveShape(cube(), btTransform::getIdentity(), unitScale, 0);
    EXPECT_NEAR(unit.getBoundingVolume(), 1, 1e-12);

    triMeshStorage doubled;
    doubled.createConcaveShape(cube(), btTransform::getIdentity(), btVector3(2, 2, 2), 0);
    // Doubling all three edges multiplies the volume by 2 * 2 * 2 = 8.
    EXPECT_NEAR(doubled.getBoundingVolume() / unit.getBoundingVolume(), 8, 8e-9);
    EXPECT_EQ(doubled.getCollisionShape()->getLocalScaling(), btVector3(2, 2, 2));

    // Turned 45° about y, the unit cube's box grows by √2 in x and z.
    triMeshStorage turned;
    const btTransform quarter(btQuaternion(btVector3(0, 1, 0), 0.7853981633974483), btVector3(5, 6, 7));
    turned.createConcaveShape(cube(), quarter, unitScale, 0);
    // The box is √2 by 1 by √2, a volume of 2; the move to (5, 6, 7) does not change it.
    EXPECT_NEAR(turned.getBoundingVolume(), 2, 1e-9);
}

TEST(ShapeStorage, MeasuresTheConvexShapeWithItsDefaultMarginOnly) {
    triMeshStorage thin;
    thin.createConvexShape(cube(), btTransform::getIdentity(), unitScale, 0);
    triMeshStorage thick;
    thick.createConvexShape(cube(), btTransform::getIdentity(), unitScale, 1.0);

    ASSERT_NE(thick.getCollisionShape(), nullptr);
    EXPECT_EQ(thick.getCollisionShape()->getShapeType(), CONVEX_TRIANGLEMESH_SHAPE_PROXYTYPE);
    EXPECT_EQ(thick.getCollisionShape()->getMargin(), 1.0);
    EXPECT_EQ(thin.getCollisionShape()->getMargin(), 0.0);
    // The bare cube has volume 1, so a larger value shows that a margin was in place when the box
    // was measured, although the final margin is 0. Equal volumes for margins 0 and 1 show that
    // the requested margin is applied after measuring.
    EXPECT_GT(thin.getBoundingVolume(), 1);
    EXPECT_EQ(thick.getBoundingVolume(), thin.getBoundingVolume());
}

// The ground as a static body in a real Bullet world, torn down before the storage.
class GroundRayTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the world needs the dispatcher,
    // broadphase and configuration for its whole life, and the ground's shape needs the storage.
    triMeshStorage storage;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btCollisionObject ground;

    GroundRayTest() {
        storage.createConcaveShape(plane(100, 20), btTransform::getIdentity(), unitScale, 0);
        ground.setCollisionShape(storage.getCollisionShape());
        // Shape and transform must be set before the object is added, because the world computes
        // the broadphase box from them at that moment. The shape was created at the identity, so
        // it is this transform that lifts the plane to y = 2.
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 2, 0)));
        world.addCollisionObject(&ground);
    }
    // Runs before the members are destroyed; ground goes before world, which would otherwise still
    // list a dead object.
    ~GroundRayTest() override { world.removeCollisionObject(&ground); }

    btCollisionWorld::ClosestRayResultCallback cast(const btVector3& from, const btVector3& to) {
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        world.rayTest(from, to, result);
        return result;
    }
};

TEST_F(GroundRayTest, HitsThePlaneAtItsDistance) {
    const btVector3 from(3.3, 12, -7.1);
    const btVector3 to(3.3, -8, -7.1);
    const auto result = cast(from, to);
    ASSERT_TRUE(result.hasHit());
    // The ray is 20 long and falls from y = 12 to the plane at y = 2, so the fraction is 0.5 and
    // the distance 10.
    EXPECT_NEAR(result.m_closestHitFraction * (to - from).length(), 10, 1e-9);
    EXPECT_NEAR(result.m_hitPointWorld.y(), 2, 1e-9);
    // The absolute value accepts a normal on either side of the plane.
    EXPECT_NEAR(std::abs(result.m_hitNormalWorld.y()), 1, 1e-9);
    EXPECT_EQ(result.m_collisionObject, &ground);
}

TEST_F(GroundRayTest, MissesBesideThePlane) {
    // The plane reaches 50 from its centre, so x = 60 passes beside it; the second ray is above
    // the plane but stops at y = 3, 1 short of it.
    EXPECT_FALSE(cast(btVector3(60, 12, 0), btVector3(60, -8, 0)).hasHit());
    EXPECT_FALSE(cast(btVector3(0, 12, 0), btVector3(0, 3, 0)).hasHit());
}

} // namespace
} // namespace kiv::mrl::addon
