#pragma once

#include "sdk/CCameraPlugin.h"

#include <string>

namespace kiv::mrl::addon {

// The descriptor of the observer camera "ZodorazoRiv": what the core lists and shows of it, and the
// factory of its tool objects.
class CZodorazoRivPlugin : public CCameraPlugin {
public:
    CCamera* create(CCamera::CreateParam* param) override;
    std::string getName() override;
    std::string getFilename() override;
    std::string getTooltips() override;
    std::string getCategory() override;
    std::string getAboutText() override;
    std::string getAuthor() override;

protected:
    ~CZodorazoRivPlugin() override = default;
};

// Row 15 of the core's tool table.
class CZodorazoRivPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
