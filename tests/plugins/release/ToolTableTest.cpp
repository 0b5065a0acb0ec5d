#include "sdk/ToolTable.h"
#include "sdk/CCameraPlugin.h"
#include "sdk/ExtensionCode.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kiv::mrl {
namespace {

// The tools' names in table order; a row answers only once its tool is part of the build.
const std::array<const char*, toolTableSize> rowNames = {
    "2WheelerExt",
    "4ZezevozOzo",
    "4WheelerFree",
    "AirplaneExt",
    "AirplaneFree",
    "DeriRureRad",
    "CrawlerExt",
    "CrawlerTracks",
    "RazuzeDorovIder",
    "Vivodivud",
    "Helicopter",
    "HumanizerCam",
    "Missile",
    "MotionFilterCam",
    "MultiStateCam",
    "ZodorazoRiv",
    "ZozuziduRorErav",
    "SoftMotionCam",
    "SphereCam",
    "Spline Speed-Controller",
    "Trailer",
    "DodoZAzu",
    "RizoZerIzezaDav",
    "1DPositioner",
    "1DRotator",
    "DezuzoVodiva",
    "AngleRuler",
    "AngularPlay",
    "DistanceRuler",
    "ExtraWheel",
    "ViduvaZiziv",
    "ZozuDoVoz",
    "RayCaster",
    "RectangularPlay",
    "CogWheels",
    "SphericalPlay",
    "StateMachine",
    "Suspension",
    "Gyro",
    "ScaleRuler",
    "Sinusoid",
};

TEST(ToolTableTest, EveryBuiltRowGivesAFreshVisibleDescriptorOfItsTool) {
    for (int index = 0; index < toolTableSize; ++index) {
        CCameraPlugin* first = getPlugin(index);
        CCameraPlugin* second = getPlugin(index);
        ASSERT_EQ(first == nullptr, second == nullptr) << "index " << index;
        if (!first) {
            continue;
        }
        EXPECT_NE(first, second) << "index " << index;
        EXPECT_EQ(first->getName(), rowNames[index]);
        EXPECT_EQ(second->getName(), rowNames[index]);
        EXPECT_EQ(first->getVersion(), 20203) << "index " << index;
        EXPECT_FALSE(first->isSupported(ExtensionCode::HiddenTool)) << "index " << index;
        first->destroyMe();
        second->destroyMe();
    }
}

} // namespace
} // namespace kiv::mrl
