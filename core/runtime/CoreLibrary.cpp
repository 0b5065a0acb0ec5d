#include "runtime/CoreLibrary.h"

#include "runtime/Plugin.h"
#include "sdk/CCameraPlugin.h"
#include "sdk/ToolTable.h"

namespace kiv::mrl::core {

CoreLibrary::CoreLibrary() : Library(nullptr, "Core") {
    for (int index = 0; index < toolTableSize; ++index) {
        registerPlugin(getPlugin(index));
    }
}

CoreLibrary::~CoreLibrary() {
    destroyTools();
    for (auto descriptor = descriptors.rbegin(); descriptor != descriptors.rend(); ++descriptor) {
        (*descriptor)->destroyMe();
    }
}

Plugin* CoreLibrary::registerPlugin(CCameraPlugin* descriptor) {
    Plugin* tool = Plugin::instanciate(this, descriptor);
    if (tool) {
        descriptors.push_back(descriptor);
    }
    return tool;
}

} // namespace kiv::mrl::core
