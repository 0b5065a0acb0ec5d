#include "HandSetRig.h"
#include "HostWithThePlugin.h"
#include "SceneFixture.h"

#include "adaptors/maya/UtilityManager.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"

#include <maya/MAnimControl.h>
#include <standin/UndoQueue.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;
using core::CoreImplementation;

// A two-wheeler made by the host's command path in an empty scene of the stand-in host, its rig set
// by hand; every case ends with no tool and an empty scene.
class MotorcycleOnTheHostTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
        core::Instance* instance = createToolOnTheHost("2WheelerExt");
        ASSERT_NE(instance, nullptr);
        toolName = instance->getName();
        bike = dynamic_cast<CMotorcycleCamObject*>(instance->owner);
        ASSERT_NE(bike, nullptr);
        handSetRig(*bike);
    }

    void TearDown() override {
        CoreImplementation::instance()->resetContent();
        adaptor::maya::UtilityManager::instance()->reset();
        standin::UndoQueue::instance().flush();
        SceneFixture::TearDown();
    }

    void runOk(const std::string& line) { ASSERT_TRUE(run(line)) << line; }

    std::string toolName;
    CMotorcycleCamObject* bike = nullptr;
};

// The host's ray test runs in single precision: the wheels stand one radius from a polyPlane
// raised a metre and tilted 10 degrees about X (the host's angles are radians), along their rays,
// and take its normal, to 1e-6.
TEST_F(MotorcycleOnTheHostTest, TheWheelsStandOnARaisedTiltedPolyPlane) {
    const double tilt = 10 * 3.14159265358979323846 / 180;
    runOk("polyPlane -w 2000 -h 2000 -sx 1 -sy 1 -n ground");
    runOk("setAttr ground.translate 0 100 0");
    runOk("setAttr ground.rotateX " + std::to_string(tilt));
    runOk("parent _" + toolName + "_GravityDirectionMeshTransform ground");
    bike->cGravityDirectionNode.initialize(0);
    ASSERT_FALSE(bike->cGravityDirectionNode.bParentIsBody);
    groundFrame(*bike, 0);
    const Vector3 normal(0, std::cos(tilt), std::sin(tilt));
    for (const int index : {CMotorcycleCam::FRONT, CMotorcycleCam::REAR}) {
        const CMotorcycleCam::CWheel& wheel = bike->cMotorcycleCam.pcWheel[index];
        const Vector3 centre = wheel.qTrans.translation;
        const double along = (Vector3(0, 1, 0) - centre).dot(normal) / -normal.y;
        EXPECT_NEAR(along, wheelRadius, 1e-6) << index;
        EXPECT_NEAR(centre.z, restPointOf(index).z, 1e-6) << index;
        EXPECT_NEAR((wheel.vGroundNormal - normal).getLength(), 0, 1e-6) << index;
        EXPECT_FALSE(wheel.bWheelInAir);
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
