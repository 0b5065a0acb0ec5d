#include "CaseName.h"
#include "HostWithThePlugin.h"
#include "SceneFixture.h"

#include "utility/raycaster/CRayCasterObject.h"

#include "adaptors/maya/UtilityManager.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <maya/MAnimControl.h>
#include <standin/UndoQueue.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using core::CoreImplementation;
using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// The surface under "HitSurfaceChild": 20 m across, turned 0.1 rad about z and raised 0.5 m.
constexpr double tilt = 0.1;
const Vector3 planePoint(0, 0.5, 0);
const Vector3 planeNormal(-std::sin(tilt), std::cos(tilt), 0);
// The host's mesh test works in single precision.
constexpr double pointTolerance = 1e-6;

struct SurfaceCase {
    std::string name;
    // Makes the surface "surface", in centimetres.
    std::string command;
};

void PrintTo(const SurfaceCase& c, std::ostream* out) {
    *out << c.name;
}

// The origin markers the ray leaves from, in metres: where they stand and their z axis, which is
// turned about x by that angle from +y.
struct Origin {
    Vector3 place;
    double turnAboutX;
};

const std::vector<Origin> origins = {
    {Vector3(0, 3, 0), 0}, {Vector3(2.5, 4, -1.5), 0}, {Vector3(-6, 1.2, 3), 0}, {Vector3(1, 3, 2), 0.4}};

// Where the ray from the origin along its -z axis meets the tilted plane.
Vector3 expectedHit(const Vector3& start, const Vector3& direction) {
    const double distance = planeNormal.dot(planePoint - start) / planeNormal.dot(direction);
    return start + distance * direction;
}

// A ray caster made by the host's command path in an empty scene of the stand-in host, its
// "HitSurfaceChild" under a host surface; every case ends with no tool and an empty scene.
class RayCasterOnTheHost : public SceneFixture, public testing::WithParamInterface<SurfaceCase> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
        core::Instance* instance = createToolOnTheHost("RayCaster");
        ASSERT_NE(instance, nullptr);
        toolName = instance->getName();
        caster = dynamic_cast<CRayCasterObject*>(instance->owner);
        ASSERT_NE(caster, nullptr);
        runOk(GetParam().command);
        runOk("setAttr surface.rotateZ " + std::to_string(tilt));
        runOk("setAttr surface.translateY 50");
        runOk("parent " + transformOf("HitSurfaceChild") + " surface");
        runOk("setAttr " + transformOf("RayHit") + ".scale 2 3 4");
    }

    void TearDown() override {
        CoreImplementation::instance()->resetContent();
        adaptor::maya::UtilityManager::instance()->reset();
        standin::UndoQueue::instance().flush();
        SceneFixture::TearDown();
    }

    void runOk(const std::string& line) { ASSERT_TRUE(run(line)) << line; }
    std::string transformOf(const std::string& node) const { return toolName + "_" + node + "Transform"; }

    // The hit marker's world transform, in metres, after "Initialize RayCaster" from the origin.
    Matrix initializeFrom(const Origin& origin) {
        const Vector3 cm = origin.place * 100;
        runOk("setAttr " + transformOf("RayOrigin") + ".translate " + std::to_string(cm.x) + " " +
              std::to_string(cm.y) + " " + std::to_string(cm.z));
        // The marker's +z is up at rest; turning it about x tips its ray toward -z.
        runOk("setAttr " + transformOf("RayOrigin") + ".rotateX " +
              std::to_string(-M_PI / 2 + origin.turnAboutX));
        caster->onEvent("Initialize RayCaster");
        return caster->host->getWorldTransform(caster->cRayHitNode.node, 0);
    }

    std::string toolName;
    CRayCasterObject* caster = nullptr;
};

// The polygon plane and the unscaled NURBS plane in its place are one surface to the ray: the
// marker lands on it, its z axis the plane's normal, its scale the one the user gave it.
TEST_P(RayCasterOnTheHost, InitializingPutsTheMarkerOnTheSurfaceTurnedToItsNormal) {
    const Vector3 scale = caster->host->getWorldTransform(caster->cRayHitNode.node, 0).getScaleVector();
    ASSERT_LT((scale - Vector3(0.02, 0.03, 0.04)).getLength(), 1e-12) << "the host's (2, 3, 4) in metres";
    for (const Origin& origin : origins) {
        SCOPED_TRACE(origin.place);
        const Matrix placed = initializeFrom(origin);
        Matrix start = caster->host->getWorldTransform(caster->cRayOriginNode.node, 0);
        ASSERT_LT((start.getTranslation() - origin.place).getLength(), 1e-9) << "the origin stands there";
        const Vector3 direction = -start.getAxis(2).normalized();
        const Vector3 hit = expectedHit(origin.place, direction);
        EXPECT_LT((placed.getTranslation() - hit).getLength(), pointTolerance)
            << placed.getTranslation() << " expected " << hit;
        EXPECT_LT((placed.getAxis(2).normalized() - planeNormal).getLength(), 1e-9) << placed.getAxis(2);
        EXPECT_LT((placed.getScaleVector() - scale).getLength(), 1e-9) << placed.getScaleVector();
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, RayCasterOnTheHost,
                         testing::Values(SurfaceCase{"PolyPlane",
                                                     "polyPlane -w 2000 -h 2000 -sx 4 -sy 4 -n surface"},
                                         SurfaceCase{"NurbsPlane", "nurbsPlane -w 2000 -n surface"}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
