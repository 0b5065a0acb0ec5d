/*
 * Checks the table of tools from the outside, through getPlugin and the descriptors it returns.
 * One test compares each row's name, version and visibility with what is expected and accepts rows
 * that give null; the other demands a tool in every row and looks at the picture files in its
 * folder. Both give each descriptor back through destroyMe once they are done with it.
 */
#include "sdk/ToolTable.h"
#include "sdk/CCameraPlugin.h"
#include "sdk/Common.h"
#include "sdk/ExtensionCode.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <map>
#include <string>
#include <vector>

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
        // Both calls have to agree on whether the row has a tool; after this, testing the first
        // pointer covers the second too.
        ASSERT_EQ(first == nullptr, second == nullptr) << "index " << index;
        if (!first) {
            continue;
        }
        // Both descriptors are alive here, so different pointers do mean two objects, and each
        // needs its own destroyMe.
        EXPECT_NE(first, second) << "index " << index;
        EXPECT_EQ(first->getName(), rowNames[index]);
        EXPECT_EQ(second->getName(), rowNames[index]);
        EXPECT_EQ(first->getVersion(), 20203) << "index " << index;
        EXPECT_FALSE(first->isSupported(ExtensionCode::HiddenTool)) << "index " << index;
        first->destroyMe();
        second->destroyMe();
    }
}

// The pictures beyond the palette's four that a tool's windows show.
const std::map<std::string, std::vector<std::string>> extraPictures = {
    {"dodozazu", {"mainicon_125_100.bmp"}},
    {"utility/zozudovoz", {"icon_box.jpg"}},
    {"utility/gyro", {"icon_box.jpg"}},
};

const char* const paletteButtons[] = {"button_product_default.png", "button_product_hover.png",
                                      "button_product_pressed.png"};
// The palette lays its buttons out in columns of this size.
const QSize paletteButtonSize(100, 40);

// QImage gives a null image when the file is missing or can't be decoded, so the callers' isNull
// checks catch both.
QImage bundlePicture(const std::string& folder, const std::string& name) {
    return QImage(QString::fromStdString(Common::getPath("data") + "/" + folder + "/images/" + name));
}

// Every row of the table, so a tool added without its pictures fails here; and a user tells the
// tools apart in the palette and the info dialog only when no two show the same picture.
TEST(ToolTableTest, EveryToolShipsItsOwnPalettePicturesAtThePalettesSizeAndItsBoxPicture) {
    // Maps a picture's pixel bytes to the folder that first showed it, across all rows of the
    // table.
    std::map<std::string, std::string> ownerOfPicture;
    for (int index = 0; index < toolTableSize; ++index) {
        CCameraPlugin* tool = getPlugin(index);
        ASSERT_NE(tool, nullptr) << "index " << index;
        const std::string folder = tool->getFilename();
        SCOPED_TRACE(folder);
        for (const char* name : paletteButtons) {
            const QImage button = bundlePicture(folder, name);
            ASSERT_FALSE(button.isNull()) << name;
            EXPECT_EQ(button.size(), paletteButtonSize) << name;
        }
        std::vector<std::string> others = {"icon_box.png"};
        // The keys of extraPictures must match getFilename exactly, subfolder included; a folder
        // not listed there needs just icon_box.png.
        if (const auto extra = extraPictures.find(folder); extra != extraPictures.end()) {
            others.insert(others.end(), extra->second.begin(), extra->second.end());
        }
        for (const std::string& name : others) {
            EXPECT_FALSE(bundlePicture(folder, name).isNull()) << name;
        }
        for (const char* name : {"button_product_default.png", "icon_box.png"}) {
            // One common pixel format makes the bytes comparable however the files are stored. At
            // four bytes a pixel, a 100 by 40 button gives a key of 16000 bytes.
            const QImage picture = bundlePicture(folder, name).convertToFormat(QImage::Format_ARGB32);
            const std::string key(reinterpret_cast<const char*>(picture.constBits()),
                                  static_cast<std::size_t>(picture.sizeInBytes()));
            // emplace keeps an existing entry, so on a clash owner still names the tool that came
            // first. Buttons and box pictures share the map, so a button equal to a box picture
            // fails as well.
            const auto [owner, isNew] = ownerOfPicture.emplace(key, folder);
            EXPECT_TRUE(isNew) << name << " looks exactly like that of " << owner->second;
        }
        tool->destroyMe();
    }
}

} // namespace
} // namespace kiv::mrl
