#pragma once

#include "sdk/CCameraPlugin.h"

#include <string>
#include <vector>

namespace kiv::mrl::addon {

// The descriptor of the four-wheeler "4ZezevozOzo": what the core lists and shows of it, the older
// type name by which saved scenes may still name it, and the factory of its tool objects.
class CCarCamPlugin : public CCameraPlugin {
public:
    // Code 16 (the aliases) replaces the std::vector<std::string> argument with the older name;
    // every code answers 0.
    std::intptr_t execute(int code, void* argument) override;
    std::vector<int> getExtensions() override;
    CCamera* create(CCamera::CreateParam* param) override;
    std::string getName() override;
    std::string getFilename() override;
    std::string getTooltips() override;
    std::string getCategory() override;
    std::string getAboutText() override;
    std::string getAuthor() override;

protected:
    ~CCarCamPlugin() override = default;
};

// Row 1 of the core's tool table.
class CCarCamPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
