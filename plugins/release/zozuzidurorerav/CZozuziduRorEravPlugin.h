#pragma once

#include "sdk/CCameraPlugin.h"

#include <string>

namespace kiv::mrl::addon {

// The descriptor of the free observer camera "ZozuziduRorErav": what the core lists and shows of
// it, and the factory of its tool objects.
class CZozuziduRorEravPlugin : public CCameraPlugin {
public:
    CCamera* create(CCamera::CreateParam* param) override;
    std::string getName() override;
    std::string getFilename() override;
    std::string getTooltips() override;
    std::string getCategory() override;
    std::string getAboutText() override;
    std::string getAuthor() override;

protected:
    ~CZozuziduRorEravPlugin() override = default;
};

// Row 16 of the core's tool table.
class CZozuziduRorEravPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
