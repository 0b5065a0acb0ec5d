/*
 * Checks the layouts and images in the data folder against each other and against the names that
 * code uses. For a layout, collectImagePaths gathers the raw attribute values that contain an
 * image key, the component built from the same layout turns them into real paths, and QPixmap
 * tries to load those. Images named by code are listed by hand, and a last test compares the
 * pixels of all the images with one another. The tests share no state and read the folders anew.
 */
#include "WindowsFixture.h"

#include "sdk/Common.h"

#include "kiv/util/xml/Element.h"

#include <QDirIterator>
#include <QImage>
#include <QPixmap>


#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;

// The paths start with the given folder and come in no sorted order. A folder that does not exist
// gives an empty list, so a loop over the result would then check nothing.
std::vector<std::string> filesBelow(const std::string& folder) {
    std::vector<std::string> files;
    QDirIterator iterator(QString::fromStdString(folder), QDir::Files, QDirIterator::Subdirectories);
    while (iterator.hasNext()) {
        files.push_back(iterator.next().toStdString());
    }
    return files;
}

// The key may stand anywhere in the value, not just at its start.
bool names(const std::string& value, const std::string& key) {
    return value.find(key) != std::string::npos;
}

bool namesImage(const std::string& value) {
    return names(value, "[images]") || names(value, "[coreimages]");
}

// The keys that name the core's images in a layout: the palette product's "[images]" is the
// folder of the tool it stands for.
std::vector<std::string> coreImageKeys(const std::string& layoutPath) {
    if (Common::getFileName(layoutPath) == "mrl_popout_product.xml") {
        return {"[coreimages]"};
    }
    return {"[images]", "[coreimages]"};
}

// Every attribute value of the element and its descendants that names a core image; names in
// which code fills in a %PLACEHOLDER% are left out.
void collectImagePaths(const Element& element, const std::vector<std::string>& keys,
                       std::vector<std::string>& paths) {
    for (const auto& attribute : element.attributes) {
        const std::string& value = attribute.second;
        const bool named =
            std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return names(value, key); });
        // One percent sign anywhere is enough to drop the value: "[images]/ok.png" would be kept,
        // "[images]/%NAME%.png" would not. A path named twice is collected twice.
        if (named && !names(value, "%")) {
            paths.push_back(value);
        }
    }
    for (const auto& child : element.children) {
        collectImagePaths(*child, keys, paths);
    }
}

std::string layoutFolder() {
    return Common::getPath("data") + "/core/layout";
}

std::string imageFolder() {
    return Common::getPath("data") + "/core/images";
}

TEST(BundleManifestTest, EveryLayoutParsesAndBuilds) {
    const std::vector<std::string> layouts = filesBelow(layoutFolder());
    // Without this, a wrong or empty folder would let the test pass with no layout looked at.
    ASSERT_FALSE(layouts.empty());
    for (const std::string& path : layouts) {
        SCOPED_TRACE(path);
        Element layout;
        EXPECT_EQ(layout.load(path), Element::LoadSuccess);
        // The builder gets the bare file name, so it has to find the layout without being told the
        // subfolder it was found in.
        EXPECT_NE(buildCoreLayout(Common::getFileName(path)), nullptr);
    }
}

TEST(BundleManifestTest, EveryImageALayoutNamesLoads) {
    for (const std::string& path : filesBelow(layoutFolder())) {
        SCOPED_TRACE(path);
        Element layout;
        // The result is not checked here, as EveryLayoutParsesAndBuilds reports a layout that does
        // not load.
        layout.load(path);
        // The values are resolved by the component built from this very layout, because what a key
        // stands for can depend on the layout, as coreImageKeys shows for the palette product.
        const ComponentPtr root = buildCoreLayout(Common::getFileName(path));
        ASSERT_NE(root, nullptr);
        std::vector<std::string> named;
        collectImagePaths(layout, coreImageKeys(path), named);
        for (const std::string& value : named) {
            const std::string image = root->parseString(value);
            // A key that is still in the parsed value was not replaced by a folder. Checking it
            // apart from the loading tells an unknown key from a missing image.
            EXPECT_FALSE(namesImage(image)) << value;
            EXPECT_FALSE(QPixmap(QString::fromStdString(image)).isNull()) << value;
        }
    }
}

TEST(BundleManifestTest, TheImagesThatCodeNamesAreInTheBundle) {
    // These names do not come from the layout scan, so an image that code starts to use has to be
    // added here by hand. Inside this test the list hides the helper function names().
    const std::vector<std::string> names = {
        "vexlo_ico_16.png",
        "vexloicon.xpm",
        "ok.png",
        "warning.png",
        "veh.png",
        "veh_hover.png",
        "veh_pressed.png",
        "cam.png",
        "cam_hover.png",
        "cam_pressed.png",
        "acc.png",
        "acc_hover.png",
        "acc_pressed.png",
        "prm.png",
        "prm_hover.png",
        "prm_pressed.png",
        "treeicons/group.png",
        "treeicons/template.png",
        "treeicons/vexlo_vehicle_tools.png",
        "treeicons/vexlo_camera_tools.png",
        "treeicons/vexlo_accessory_tools.png",
        "icon_new.png",
        "icon_load.png",
        "icon_save.png",
        "icon_saveas.png",
        "icon_rename.png",
        "icon_delete.png",
        "icon_import.png",
        "icon_export.png",
        "icon_inputs_keyboard.png",
        "icon_inputs_gamepad.png",
        "icon_inputs_wacom.png",
        "icon_inputs_connexion.png",
        "button_info_default.png",
        "button_info_hover.png",
        "button_info_pressed.png",
        "button_create.png",
        "button_create_hover.png",
        "button_create_pressed.png",
        "button_manual.png",
        "button_manual_hover.png",
        "button_manual_pressed.png",
        "button_close.png",
        "button_close_hover.png",
        "button_close_pressed.png",
        "icon_box.png",
    };
    for (const std::string& name : names) {
        EXPECT_FALSE(QPixmap(QString::fromStdString(imageFolder() + "/" + name)).isNull()) << name;
    }
}

TEST(BundleManifestTest, NoTwoImagesOfTheBundleLookAlike) {
    struct Loaded {
        std::string path;
        QImage image;
    };
    std::vector<Loaded> images;
    for (const std::string& path : filesBelow(imageFolder())) {
        const QImage image(QString::fromStdString(path));
        EXPECT_FALSE(image.isNull()) << path;
        // QImage treats images of different formats as unequal, so all are brought to one format
        // before their pixels are compared. A file that failed to load stays in the list as a null
        // image.
        images.push_back({path, image.convertToFormat(QImage::Format_ARGB32)});
    }
    for (std::size_t first = 0; first < images.size(); ++first) {
        // Starting after the first index compares each pair once and no image with itself: three
        // images give the pairs 0-1, 0-2 and 1-2.
        for (std::size_t second = first + 1; second < images.size(); ++second) {
            EXPECT_NE(images[first].image, images[second].image)
                << images[first].path << " and " << images[second].path;
        }
    }
}

} // namespace
} // namespace kiv::mrl::core::test
