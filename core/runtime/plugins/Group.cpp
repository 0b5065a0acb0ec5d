/*
 * Gives group instances their tree icon and reports the tool's extensions and older names.
 */
#include "runtime/plugins/Group.h"

#include "runtime/Instance.h"
#include "sdk/Common.h"
#include "sdk/ExtensionCode.h"

#include <string>
#include <vector>

namespace kiv::mrl::core::plugins {

int Group::Code::init() {
    // A host that is not an Instance has no icon to set, and init still succeeds.
    if (auto* instance = dynamic_cast<Instance*>(host)) {
        instance->setTreeIconPath(Common::getPath("data") + "/core/images/treeicons/group.png");
    }
    return 0;
}

std::vector<int> Group::getExtensions() {
    return {ExtensionCode::Aliases, ExtensionCode::HiddenTool};
}

std::intptr_t Group::execute(int code, void* argument) {
    if (code == ExtensionCode::Aliases && argument) {
        // The argument is untyped, so callers must pass a vector of strings with this code.
        auto* aliases = static_cast<std::vector<std::string>*>(argument);
        aliases->push_back("Empty Plugin");
        aliases->push_back("Empty plugin");
    }
    return 0;
}

} // namespace kiv::mrl::core::plugins
