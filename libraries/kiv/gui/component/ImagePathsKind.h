#pragma once

#include "kiv/util/xml/Element.h"

#include <array>
#include <string>

namespace kiv::gui::component {

// The attributes of the state image paths, indexed by the image; a kind with fewer images has the
// first ones.
inline constexpr std::array<const char*, 7> imagePathAttributes = {
    "img_default",        "img_pressed",      "img_hover",   "img_toggle_default",
    "img_toggle_pressed", "img_toggle_hover", "img_disabled"};

// The image path operations of an image button kind whose interface names them. The paths are
// stored as written; their bracketed keys are replaced each time an image is loaded.
template <typename Interface> class ImagePathsKind : public Interface {
public:
    static_assert(Interface::imageCount <= static_cast<int>(imagePathAttributes.size()));

    void setImagePath(int index, const std::string& path) override {
        if (index >= 0 && index < Interface::imageCount) {
            imagePaths[index] = path;
        }
    }
    void clearImages() override { imagePaths.fill(""); }

protected:
    ~ImagePathsKind() = default;

    void readImagePaths(const util::xml::Element& element) {
        for (int index = 0; index < Interface::imageCount; ++index) {
            imagePaths[index] = element.getAttribute(imagePathAttributes[index]);
        }
    }
    // Writes the paths that are set.
    void writeImagePaths(util::xml::Element& element) const {
        for (int index = 0; index < Interface::imageCount; ++index) {
            if (!imagePaths[index].empty()) {
                element.setAttribute(imagePathAttributes[index], imagePaths[index]);
            }
        }
    }

    std::array<std::string, Interface::imageCount> imagePaths;
};

} // namespace kiv::gui::component
