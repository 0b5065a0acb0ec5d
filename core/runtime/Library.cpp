#include "runtime/Library.h"

#include "runtime/LibraryManager.h"
#include "runtime/PortabilityShims.h"
#include "runtime/Tool.h"

#include <algorithm>

namespace kiv::mrl::core {

Library::Library(void* handle, const std::string& path) : path(path), handle(handle) {
    LibraryManager::instance()->addLibrary(this);
}

Library::~Library() {
    destroyTools();
    if (handle) {
        FreeLibrary(handle);
    }
    LibraryManager::instance()->removeLibrary(this);
}

Library* Library::create(const std::string&, int& error) {
    error = 0;
    return nullptr;
}

Tool* Library::getTool(int index) const {
    return index >= 0 && index < getToolCount() ? tools[static_cast<std::size_t>(index)] : nullptr;
}

Tool* Library::getTool(const std::string& name) const {
    for (Tool* tool : tools) {
        if (tool->isThisMe(name)) {
            return tool;
        }
    }
    return nullptr;
}

void Library::registerTool(Tool* tool) {
    tools.push_back(tool);
}

void Library::unregisterTool(Tool* tool) {
    const auto found = std::find(tools.begin(), tools.end(), tool);
    if (found != tools.end()) {
        tools.erase(found);
    }
}

// Each tool leaves the list in its destructor, so walking down never skips one.
void Library::destroyTools() {
    for (int index = getToolCount() - 1; index >= 0; --index) {
        if (Tool* tool = getTool(index)) {
            tool->destroyMe();
        }
    }
}

} // namespace kiv::mrl::core
