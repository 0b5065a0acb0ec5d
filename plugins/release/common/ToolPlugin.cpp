#include "common/ToolPlugin.h"

#include "sdk/ExtensionCode.h"

namespace kiv::mrl::addon {

std::vector<int> ToolPlugin::getExtensions() {
    if (texts.aliases.empty()) {
        return {};
    }
    return {ExtensionCode::Aliases};
}

std::intptr_t ToolPlugin::execute(int code, void* argument) {
    if (code == ExtensionCode::Aliases && argument && !texts.aliases.empty()) {
        *static_cast<std::vector<std::string>*>(argument) = texts.aliases;
    }
    return 0;
}

} // namespace kiv::mrl::addon
