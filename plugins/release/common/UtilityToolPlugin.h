#pragma once

#include "sdk/CCameraPlugin.h"

#include <string>

namespace kiv::mrl::addon {

// The descriptor part the utility tools share: their texts, the category "Utility" and the credit.
// Each tool's descriptor adds the making of its tool objects.
class UtilityToolPlugin : public CCameraPlugin {
public:
    struct Texts {
        std::string name;
        std::string filename;
        std::string tooltips;
        std::string aboutText;
    };

    explicit UtilityToolPlugin(Texts texts) : texts(std::move(texts)) {}

    std::string getName() override { return texts.name; }
    std::string getFilename() override { return texts.filename; }
    std::string getTooltips() override { return texts.tooltips; }
    std::string getCategory() override { return "Utility"; }
    std::string getAboutText() override { return texts.aboutText; }
    std::string getAuthor() override { return "The Vexlo Marlune developers"; }

protected:
    ~UtilityToolPlugin() override = default;

private:
    const Texts texts;
};

} // namespace kiv::mrl::addon
