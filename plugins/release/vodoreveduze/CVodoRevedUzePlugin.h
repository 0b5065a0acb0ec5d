#pragma once

#include "sdk/CCameraPlugin.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

// The descriptor of the zoom-and-focus camera "RizoZerIzezaDav", which still answers to its older
// name "VodoRevedUze": what the core lists and shows of it, and the factory of its tool objects.
class CVodoRevedUzePlugin : public CCameraPlugin {
public:
    // The aliases: a std::vector<std::string>* receives the older name. Every code answers 0.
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
    ~CVodoRevedUzePlugin() override = default;
};

// Row 22 of the core's tool table.
class CVodoRevedUzePluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
