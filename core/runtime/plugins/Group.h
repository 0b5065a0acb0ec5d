#pragma once

#include "sdk/CCamera.h"
#include "sdk/CCameraPlugin.h"

namespace kiv::mrl::core::plugins {

// The hidden built-in tool "Group": an empty tool whose instances only hold other instances in the
// tool tree. The root of the tree is one. Saved scenes may still name it "Empty Plugin" or
// "Empty plugin".
class Group : public CCameraPlugin {
public:
    // The tool object: no nodes, inputs or panel; it only shows the group icon in the tree.
    class Code : public CCamera {
    public:
        explicit Code(CreateParam* param) : CCamera(param) {}
        int init() override;
    };

    CCamera* create(CCamera::CreateParam* param) override { return new Code(param); }
    std::string getName() override { return "Group"; }
    std::string getFilename() override { return "core/emptyplugin"; }
    std::string getTooltips() override { return "Is used to group various tools together"; }
    std::string getCategory() override { return "Accessory"; }
    std::string getAboutText() override { return "This plugin is an empty object and does nothing."; }
    int getVersion() override { return 8101; }
    // The aliases and the hidden-tool extension.
    std::vector<int> getExtensions() override;
    // Appends the aliases for the aliases extension; answers 0 to every code.
    std::intptr_t execute(int code, void* argument) override;
};

} // namespace kiv::mrl::core::plugins
