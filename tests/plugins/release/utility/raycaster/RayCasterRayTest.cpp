#include "CaseName.h"
#include "GroundMeshes.h"
#include "ToolSceneTest.h"

#include "utility/raycaster/CRayCasterObject.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>

namespace kiv::mrl::addon::test {
namespace {

using Object = CRayCasterObject;

constexpr double cos30 = 0.8660254037844387;
// The host's mesh test works in single precision.
constexpr double meshTolerance = 1e-6;

// The surface the marker "HitSurfaceChild" hangs under.
enum class Surface {
    // None: the plane y = 0.
    Ground,
    // A polyPlane 20 across, turned 30 degrees about x and raised to y 0.5: its normal is
    // (0, cos 30, -sin 30).
    TiltedPlane,
    // The tilted plane stretched three times along z: its normal leans by a third as much,
    // (0, cos 30, -sin 30 / 3) before normalizing.
    StretchedTiltedPlane,
    // The same plane wound the other way, so its normal is (0, -cos 30, sin 30).
    BackOfTiltedPlane,
    // A flat polyPlane at y 0.5 wound to face -y.
    BackOfFlatPlane,
    // A transform without a mesh.
    Transform,
    // One triangle at the origin whose normal and the grazing ray's z axis make a cross product
    // whose length rounds past 1.
    GrazedTriangle,
};

// A ray from the origin's placement toward the surface with the tool's limit and alignment, and
// where the hit marker stands afterwards: its position and z axis.
struct RayCase {
    std::string name;
    Matrix origin;
    Surface surface;
    double maxDistance;
    bool align;
    Vector3 point;
    Vector3 zAxis;
    double pointTolerance;
    double axisTolerance = 1e-9;
};

void PrintTo(const RayCase& c, std::ostream* out) {
    *out << c.name;
}

// A frame whose z axis is the unit vector given and whose y axis is as near +y as it allows.
Matrix facing(const Vector3& z, const Vector3& position) {
    const Vector3 x = (std::abs(z.y) == 1 ? Vector3(1, 0, 0) : Vector3(0, 1, 0).cross(z)).normalized();
    Matrix m;
    m.setAxis(0, x);
    m.setAxis(1, z.cross(x));
    m.setAxis(2, z);
    m.setTranslation(position);
    return m;
}

const Vector3 up(0, 1, 0);
const Vector3 triangleCorner1(9.6831443068453975, -0.35791880127622033, -2.4750956271163469);
const Vector3 triangleCorner2(-8.1612474388574689, -0.11049974429152165, -2.5268274374731456);
const Vector3 triangleNormal = triangleCorner1.cross(triangleCorner2).normalized();
const Vector3 grazingAxis(0.81726201973604051, -0.0627268672200086, -0.57284215210276856);
// One unit back along the grazing ray from the triangle's centre.
const Vector3 triangleCentre = (triangleCorner1 + triangleCorner2) / 3.0;
const Vector3 grazingStart = triangleCentre + grazingAxis.normalized();

util::CMesh triangle() {
    util::CMesh mesh;
    mesh.vertexes = {Vector3(), triangleCorner1, triangleCorner2};
    mesh.faces = {0, 1, 2};
    mesh.tFaces = {0, 0, 0};
    return mesh;
}
const Vector3 tiltedNormal(0, cos30, -0.5);
const Vector3 stretchedNormal = Vector3(0, cos30, -0.5 / 3).normalized();

util::CMesh flipped(util::CMesh mesh) {
    for (std::size_t i = 0; i + 2 < mesh.faces.size(); i += 3) {
        std::swap(mesh.faces[i + 1], mesh.faces[i + 2]);
    }
    return mesh;
}

// A new ray caster whose hit marker the user has scaled by (2, 3, 4).
class RayCasterRayTest : public ToolSceneTest {
protected:
    RayCasterRayTest() : caster(create<Object>("RayCaster")) {
        sceneNodeOf(caster.cRayHitNode.node).transform = scaledBy(hitScale);
    }

    ScriptedNode& surfaceUnderMarker(Surface surface) {
        const Matrix tilt = movedBy(Vector3(0, 0.5, 0)) * turnedAboutX(cos30, 0.5);
        switch (surface) {
        case Surface::Ground:
            break;
        case Surface::TiltedPlane:
            return hangMarkerUnder(polyPlane(20, 20, 2, 2), tilt);
        case Surface::StretchedTiltedPlane:
            return hangMarkerUnder(polyPlane(20, 20, 2, 2), scaledBy(Vector3(1, 1, 3)) * tilt);
        case Surface::BackOfTiltedPlane:
            return hangMarkerUnder(flipped(polyPlane(20, 20, 2, 2)), tilt);
        case Surface::BackOfFlatPlane:
            return hangMarkerUnder(flipped(polyPlane(20, 20, 2, 2)), movedBy(Vector3(0, 0.5, 0)));
        case Surface::GrazedTriangle:
            return hangMarkerUnder(triangle(), Matrix());
        case Surface::Transform: {
            ScriptedNode& empty = addTransform("empty");
            sceneNodeOf(caster.cHitSurfaceChildNode.node).setParent(&empty);
            return empty;
        }
        }
        return sceneNodeOf(caster.cHitSurfaceChildNode.node);
    }
    ScriptedNode& hangMarkerUnder(const util::CMesh& mesh, const Matrix& placement) {
        auto& surface = static_cast<ScriptedNode&>(*adaptor().createMesh(nullptr, "surface", nullptr, mesh));
        surface.transform = placement;
        sceneNodeOf(caster.cHitSurfaceChildNode.node).setParent(&surface);
        return surface;
    }
    Matrix placedHit(double t) const { return sceneNodeOf(caster.cRayHitNode.node).getWorldTransform(t); }

    const Vector3 hitScale{2, 3, 4};
    Object& caster;
};

void expectNear(const Vector3& actual, const Vector3& expected, double tolerance) {
    EXPECT_LT((actual - expected).getLength(), tolerance) << actual << " expected " << expected;
}

class RayCasterRays : public RayCasterRayTest, public testing::WithParamInterface<RayCase> {};

TEST_P(RayCasterRays, InitializingPlacesTheHitMarkerWhereTheRayMeetsTheSurface) {
    const RayCase& c = GetParam();
    sceneNodeOf(caster.cRayOriginNode.node).transform = c.origin;
    surfaceUnderMarker(c.surface);
    caster.cRayHitNode.dMaxRayDistance = c.maxDistance;
    caster.bAlingRayHitNodeToNormal = c.align;
    caster.onEvent("Initialize RayCaster");
    const Matrix placed = placedHit(0);
    expectNear(placed.getTranslation(), c.point, c.pointTolerance);
    expectNear(placed.getAxis(2).normalized(), c.zAxis, c.axisTolerance);
    expectNear(placed.getScaleVector(), hitScale, 1e-9);
    EXPECT_TRUE(samePose(caster.cRayHitNode.mTransform, placed));
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, RayCasterRays,
    testing::Values(
        RayCase{"NewToolLandsBelowTheOriginKeepingItsTurn", facing(up, Vector3(0, 2, 0)), Surface::Ground, 0,
                true, Vector3(0, 0, 0), up, 1e-12},
        RayCase{"HorizontalRayStaysAtTheOriginTurnedUp", facing(Vector3(1, 0, 0), Vector3(1, 2, 3)),
                Surface::Ground, 0, true, Vector3(1, 2, 3), up, 1e-12},
        RayCase{"OriginBelowTheGroundLandsBehindTheRay", facing(up, Vector3(0.5, -1, 0)), Surface::Ground, 0,
                true, Vector3(0.5, 0, 0), up, 1e-12},
        RayCase{"GroundFartherThanTheLimitStopsAtIt", facing(up, Vector3(0.5, 7, 0)), Surface::Ground, 3,
                true, Vector3(0.5, 4, 0), up, 1e-12},
        RayCase{"TiltedPlaneTurnsTheMarkerToItsNormal", facing(up, Vector3(0.3, 3, 0.2)),
                Surface::TiltedPlane, 0, true, Vector3(0.3, 0.6154700538379252, 0.2), tiltedNormal,
                meshTolerance},
        RayCase{"TiltedPlaneUnalignedKeepsTheOriginsTurn", facing(up, Vector3(0.3, 3, 0.2)),
                Surface::TiltedPlane, 0, false, Vector3(0.3, 0.6154700538379252, 0.2), up, meshTolerance},
        RayCase{"TiltedPlaneBeyondTheLimitStopsThereTurnedToTheNormal", facing(up, Vector3(0.3, 5, 0.2)),
                Surface::TiltedPlane, 3, true, Vector3(0.3, 2, 0.2), tiltedNormal, meshTolerance},
        RayCase{"StretchedPlaneTurnsTheMarkerToItsTrueNormal", facing(up, Vector3(0.3, 3, 0.2)),
                Surface::StretchedTiltedPlane, 0, true, Vector3(0.3, 0.5 + 0.2 * (0.5 / 3) / cos30, 0.2),
                stretchedNormal, meshTolerance},
        RayCase{"MissWithoutLimitGoesAHundredMillionKeepingTheTurn", facing(up, Vector3(50, 2, 0)),
                Surface::TiltedPlane, 0, true, Vector3(50, 2 - 100000000.0, 0), up, 1e-6},
        RayCase{"MissWithLimitGoesExactlyThatFar", facing(up, Vector3(50, 2, 0)), Surface::TiltedPlane, 5,
                true, Vector3(50, -3, 0), up, 1e-12},
        RayCase{"ParentWithoutMeshPutsTheMarkerAtTheWorldOrigin", facing(up, Vector3(4, 2, 1)),
                Surface::Transform, 0, true, Vector3(0, 0, 0), up, 1e-12},
        RayCase{"NormalBeyondAQuarterTurnTurnsBySupplement", facing(up, Vector3(0.3, 3, 0.2)),
                Surface::BackOfTiltedPlane, 0, true, Vector3(0.3, 0.6154700538379252, 0.2),
                Vector3(0, cos30, 0.5), meshTolerance},
        RayCase{"GrazingRayWhoseSineRoundsPastOneTurnsOntoTheNormal", facing(grazingAxis, grazingStart),
                Surface::GrazedTriangle, 0, true, triangleCentre, triangleNormal, 1e-6, 1e-7},
        RayCase{"OppositeNormalTurnsNothing", facing(up, Vector3(0.3, 3, 0.2)), Surface::BackOfFlatPlane, 0,
                true, Vector3(0.3, 0.5, 0.2), up, meshTolerance}),
    CaseName());

// The surface's placement is captured when the take starts; its mesh is read at each frame.
TEST_F(RayCasterRayTest, ASurfaceMovedDuringATakeIsHitWhereItStoodAtTheStart) {
    sceneNodeOf(caster.cRayOriginNode.node).transform = facing(up, Vector3(0.3, 3, 0.2));
    ScriptedNode& surface = surfaceUnderMarker(Surface::TiltedPlane);
    surface.keyed = true;
    surface.setTransform(0, surface.transform);
    surface.setTransform(0.04, movedBy(Vector3(0, 1.5, 0)) * surface.transform);
    take(caster, {0, 0.04, 0.08});
    for (const double t : {0.04, 0.08}) {
        expectNear(placedHit(t).getTranslation(), Vector3(0.3, 0.6154700538379252, 0.2), meshTolerance);
    }
}

// A take keys the hit marker at every frame from the origin's path.
TEST_F(RayCasterRayTest, ATakeKeysTheMarkerBelowTheMovingOriginEveryFrame) {
    ScriptedNode& origin = sceneNodeOf(caster.cRayOriginNode.node);
    origin.keyed = true;
    for (int frame = 0; frame <= 3; ++frame) {
        origin.setTransform(frame * 0.04, facing(up, Vector3(frame, 2, 0)));
    }
    sceneNodeOf(caster.cRayHitNode.node).keyed = true;
    take(caster, {0, 0.04, 0.08, 0.12});
    for (int frame = 1; frame <= 3; ++frame) {
        expectNear(placedHit(frame * 0.04).getTranslation(), Vector3(frame, 0, 0), 1e-12);
    }
    EXPECT_FALSE(caster.bFirstTime);
}

} // namespace
} // namespace kiv::mrl::addon::test
