#pragma once

#include "sdk/CCameraPlugin.h"

#include <string>
#include <vector>

namespace kiv::mrl::addon {

// The descriptor of the auto-zoom camera "DeriRureRad": what the core lists and shows of it, the
// factory of its tool objects, and its older type name "DizodaDoz", under which saved scenes and
// templates still create it.
class CDizodaDozPlugin : public CCameraPlugin {
public:
    // The older type names (code 16): the vector's contents become {"DizodaDoz"}. Every code
    // answers 0.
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
    ~CDizodaDozPlugin() override = default;
};

// Row 5 of the core's tool table.
class CDizodaDozPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
