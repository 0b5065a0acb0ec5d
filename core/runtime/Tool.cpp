/*
 * Keeps a tool's list of live instances and its place in its library. Instances enter and leave
 * through registerInstance and unregisterInstance; the destructor destroys those left before the
 * tool leaves the library.
 */
#include "runtime/Tool.h"

#include "runtime/Instance.h"
#include "runtime/Library.h"

#include <algorithm>

namespace kiv::mrl::core {

Tool::Tool(Library* library) : MessageNode("Tool"), library(library) {
    if (library) {
        library->registerTool(this);
    }
}

// Each instance leaves the list in its destructor, so walking down never skips one.
Tool::~Tool() {
    for (int index = getInstanceCount() - 1; index >= 0; --index) {
        if (Instance* instance = getInstance(index)) {
            instance->destroyMe();
        }
    }
    destroyPaletteComponents();
    if (library) {
        library->unregisterTool(this);
    }
}

Instance* Tool::getInstance(int index) const {
    // The range is checked before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < getInstanceCount() ? instances[static_cast<std::size_t>(index)] : nullptr;
}

Instance* Tool::getInstance(const std::string& name) const {
    for (Instance* instance : instances) {
        if (instance->getName() == name) {
            return instance;
        }
    }
    return nullptr;
}

bool Tool::isThisMe(const std::string& name) const {
    const std::vector<std::string> names = getNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void Tool::registerInstance(Instance* instance) {
    // One entry per instance matters because unregisterInstance removes a single one; a second
    // would outlive the instance.
    if (std::find(instances.begin(), instances.end(), instance) == instances.end()) {
        instances.push_back(instance);
    }
}

void Tool::unregisterInstance(Instance* instance) {
    const auto found = std::find(instances.begin(), instances.end(), instance);
    if (found != instances.end()) {
        // Later instances move down one index: without A, the list A, B, C has B at 0.
        instances.erase(found);
    }
}

} // namespace kiv::mrl::core
