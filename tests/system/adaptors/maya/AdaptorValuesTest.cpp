// What the adaptor reports and converts without the core: frame rates, identities, the unit
// matrices and the texts it hands to the host.

#include "adaptors/maya/AdaptorIdentity.h"
#include "adaptors/maya/FrameRate.h"
#include "adaptors/maya/TextConversions.h"
#include "adaptors/maya/UnitMatrices.h"

#include <maya/MGlobal.h>
#include <maya/MTime.h>

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::adaptor::maya {
namespace {

TEST(FrameRateTest, EachTimeUnitHasItsRateAndOthersNone) {
    const struct {
        int unit;
        double framesPerSecond;
    } cases[] = {{MTime::kHours, 1.0 / 3600.0},
                 {MTime::kMinutes, 1.0 / 60.0},
                 {MTime::kSeconds, 1.0},
                 {MTime::kMilliseconds, 1000.0},
                 {MTime::kGames, 15.0},
                 {MTime::kFilm, 24.0},
                 {MTime::kPALFrame, 25.0},
                 {MTime::kNTSCFrame, 30.0},
                 {MTime::kNTSCField, 60.0},
                 {MTime::k2FPS, 2.0},
                 {MTime::k75FPS, 75.0},
                 {MTime::k375FPS, 375.0},
                 {MTime::k6000FPS, 6000.0},
                 {MTime::kInvalid, 0.0},
                 {MTime::kLast, 0.0},
                 {-1, 0.0},
                 {1000, 0.0}};
    for (const auto& sample : cases) {
        EXPECT_DOUBLE_EQ(framesPerSecond(sample.unit), sample.framesPerSecond) << "unit " << sample.unit;
    }
    EXPECT_DOUBLE_EQ(1.0 / framesPerSecond(MTime::kFilm), 1.0 / 24.0);
}

TEST(AdaptorIdentityTest, TheDeliveriesDifferOnlyInTheHostYear) {
    for (const int year : {2018, 2019, 2020}) {
        const AdaptorIdentity identity = identityForHost(year);
        const std::string text = std::to_string(year);
        EXPECT_EQ(identity.name, "Maya " + text + " Adaptor");
        EXPECT_EQ(identity.fileName, "tovrin_maya" + text);
        EXPECT_EQ(identity.hostName, "Maya");
        EXPECT_EQ(identity.hostVersion, text);
    }
}

TEST(TextConversionsTest, PathsGetForwardSlashesAndLiteralsKeepTheirText) {
    EXPECT_EQ(changePathSeparator("C:\\Users\\a b\\icon.xpm"), "C:/Users/a b/icon.xpm");
    EXPECT_EQ(changePathSeparator("/home/unchanged"), "/home/unchanged");
    EXPECT_EQ(melStringLiteral("plain"), "\"plain\"");
    EXPECT_EQ(melStringLiteral("say \"hi\"; delete"), "\"say \\\"hi\\\"; delete\"");
    EXPECT_EQ(melStringLiteral("a\\\"b"), "\"a\\\\\\\"b\"");
}

TEST(UnitMatricesTest, BothUpAxesScaleMetresToTheInternalUnit) {
    // The host's internal unit is the centimetre.
    const util::Vector3<double> point(1.0, 2.0, 3.0);
    const util::Vector3<double> yUp = yUpSystem() * point;
    const util::Vector3<double> zUp = zUpSystem() * point;
    EXPECT_DOUBLE_EQ(yUp.x, 100.0);
    EXPECT_DOUBLE_EQ(yUp.y, 200.0);
    EXPECT_DOUBLE_EQ(yUp.z, 300.0);
    EXPECT_DOUBLE_EQ(zUp.x, 100.0);
    EXPECT_DOUBLE_EQ(zUp.y, -300.0);
    EXPECT_DOUBLE_EQ(zUp.z, 200.0);

    MGlobal::setZAxisUp();
    EXPECT_DOUBLE_EQ((defaultSystem() * point).y, -300.0);
    MGlobal::setYAxisUp();
    EXPECT_DOUBLE_EQ((defaultSystem() * point).y, 200.0);
}

} // namespace
} // namespace kiv::mrl::adaptor::maya
