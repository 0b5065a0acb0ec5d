#pragma once

#include "sdk/CCameraPlugin.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

// The descriptor part the built-in tools share: their texts, their category, the older names they
// still answer to and the credit. Each tool's descriptor adds the making of its tool objects.
class ToolPlugin : public CCameraPlugin {
public:
    struct Texts {
        std::string name;
        std::string filename;
        std::string tooltips;
        std::string aboutText;
        // Older names under which saved scenes and templates still create the tool.
        std::vector<std::string> aliases = {};
    };

    ToolPlugin(std::string category, Texts texts) : category(std::move(category)), texts(std::move(texts)) {}

    std::string getName() override { return texts.name; }
    std::string getFilename() override { return texts.filename; }
    std::string getTooltips() override { return texts.tooltips; }
    std::string getCategory() override { return category; }
    std::string getAboutText() override { return texts.aboutText; }
    std::string getAuthor() override { return "The Vexlo Marlune developers"; }
    // The aliases extension, only for a tool with older names.
    std::vector<int> getExtensions() override;
    // The aliases: a std::vector<std::string>* receives the older names. Every code answers 0.
    std::intptr_t execute(int code, void* argument) override;

protected:
    ~ToolPlugin() override = default;

private:
    const std::string category;
    const Texts texts;
};

// The utility tools' descriptors, in the category "Utility".
class UtilityToolPlugin : public ToolPlugin {
public:
    explicit UtilityToolPlugin(Texts texts) : ToolPlugin("Utility", std::move(texts)) {}

protected:
    ~UtilityToolPlugin() override = default;
};

// The cameras' descriptors, in the category "Camera".
class CameraToolPlugin : public ToolPlugin {
public:
    explicit CameraToolPlugin(Texts texts) : ToolPlugin("Camera", std::move(texts)) {}

protected:
    ~CameraToolPlugin() override = default;
};

} // namespace kiv::mrl::addon
