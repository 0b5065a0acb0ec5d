#include "runtime/LibraryManager.h"

#include "runtime/Instance.h"
#include "runtime/Library.h"
#include "runtime/Tool.h"
#include "sdk/Common.h"

#include <algorithm>
#include <set>

#include <dirent.h>

namespace kiv::mrl::core {

namespace {

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Decimal text without leading zeros, counted up by one as text so that no run of digits is too
// long for it.
void increment(std::string& counter) {
    for (auto digit = counter.rbegin(); digit != counter.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    counter.insert(counter.begin(), '1');
}

std::string withoutLeadingZeros(const std::string& digits) {
    const std::string::size_type first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : digits.substr(first);
}

// The numbered variants of a name: the base, the counter to start from and the width to pad to.
struct NameCounter {
    explicit NameCounter(const std::string& name) {
        std::string::size_type runStart = name.size();
        while (runStart > 0 && isDigit(name[runStart - 1])) {
            --runStart;
        }
        if (runStart == name.size()) {
            base = name.back() == '_' ? name : name + "_";
            counter = "1";
            width = 2;
            return;
        }
        base = name.substr(0, runStart);
        width = name.size() - runStart;
        counter = withoutLeadingZeros(name.substr(runStart));
    }

    std::string next() {
        width = std::max(width, counter.size());
        std::string candidate = base + std::string(width - counter.size(), '0') + counter;
        increment(counter);
        return candidate;
    }

    std::string base;
    std::string counter;
    std::string::size_type width;
};

// A library file, or a bundle named name.bundle whose binary sits inside it.
std::string libraryPath(const std::string& folder, const std::string& name) {
    if (!contains(name, ".bundle")) {
        return folder + name;
    }
    return folder + name + "/Contents/MacOS/" + name.substr(0, name.find('.'));
}

std::vector<std::string> libraryFilesIn(const std::string& folder) {
    std::vector<std::string> paths;
    DIR* directory = opendir(folder.c_str());
    if (!directory) {
        return paths;
    }
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (contains(name, ".dylib") || contains(name, ".so") || contains(name, ".bundle")) {
            paths.push_back(libraryPath(folder, name));
        }
    }
    closedir(directory);
    return paths;
}

} // namespace

LibraryManager::~LibraryManager() {
    unloadLibraries();
}

Library* LibraryManager::getLibrary(int index) const {
    return index >= 0 && index < static_cast<int>(libraries.size())
               ? libraries[static_cast<std::size_t>(index)]
               : nullptr;
}

Library* LibraryManager::getLibrary(const std::string& path) const {
    for (Library* library : libraries) {
        if (library->getPath() == path) {
            return library;
        }
    }
    return nullptr;
}

int LibraryManager::addLibrary(Library* library) {
    if (std::find(libraries.begin(), libraries.end(), library) != libraries.end()) {
        return AlreadyRegistered;
    }
    libraries.push_back(library);
    return Done;
}

void LibraryManager::removeLibrary(Library* library) {
    const auto found = std::find(libraries.begin(), libraries.end(), library);
    if (found != libraries.end()) {
        libraries.erase(found);
    }
}

int LibraryManager::loadLibrary(const std::string& path) {
    if (getLibrary(path)) {
        return AlreadyRegistered;
    }
    int error = 0;
    if (Library::create(path, error)) {
        return Done;
    }
    return error >= 2 && error <= 9999 ? FactoryFailed : Done;
}

int LibraryManager::unloadLibrary(Library* library) {
    if (std::find(libraries.begin(), libraries.end(), library) == libraries.end()) {
        return NotRegistered;
    }
    library->destroyMe();
    return Done;
}

int LibraryManager::unloadLibraries() {
    while (!libraries.empty()) {
        Library* last = libraries.back();
        last->destroyMe();
        removeLibrary(last);
    }
    return Done;
}

int LibraryManager::loadLibraries() {
    for (const std::string& path : libraryFilesIn(Common::getPath("plugin") + "/")) {
        loadLibrary(path);
    }
    for (const std::string& folder : {Common::getPersonalPath() + "/prm", Common::getPath("prm")}) {
        for (const std::string& path : Common::enumerateFiles(folder, "*.prm", true)) {
            loadLibrary(path);
        }
    }
    return Done;
}

int LibraryManager::getTools() const {
    int count = 0;
    for (const Library* library : libraries) {
        count += library->getToolCount();
    }
    return count;
}

Tool* LibraryManager::getTool(int index) const {
    if (index < 0) {
        return nullptr;
    }
    for (const Library* library : libraries) {
        if (index < library->getToolCount()) {
            return library->getTool(index);
        }
        index -= library->getToolCount();
    }
    return nullptr;
}

Tool* LibraryManager::getTool(const std::string& name) const {
    for (const Library* library : libraries) {
        if (Tool* tool = library->getTool(name)) {
            return tool;
        }
    }
    return nullptr;
}

std::vector<Tool*> LibraryManager::getToolList(bool sorted, bool withTemplates) const {
    const int count = getTools();
    std::vector<Tool*> list;
    list.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        Tool* tool = getTool(index);
        if (tool && (withTemplates || (tool->getType() & 2) == 0)) {
            list.push_back(tool);
        }
    }
    if (sorted) {
        std::sort(list.begin(), list.end(), sortTool);
    }
    return list;
}

// std::string compares its characters as unsigned bytes.
bool LibraryManager::sortTool(const Tool* a, const Tool* b) {
    return a->getName() < b->getName();
}

int LibraryManager::getInstances() const {
    int count = 0;
    for (int index = 0; const Tool* tool = getTool(index); ++index) {
        count += tool->getInstanceCount();
    }
    return count;
}

Instance* LibraryManager::getInstance(int index) const {
    if (index < 0) {
        return nullptr;
    }
    for (int toolIndex = 0; const Tool* tool = getTool(toolIndex); ++toolIndex) {
        if (index < tool->getInstanceCount()) {
            return tool->getInstance(index);
        }
        index -= tool->getInstanceCount();
    }
    return nullptr;
}

Instance* LibraryManager::getInstance(const std::string& name) const {
    for (int index = 0; const Tool* tool = getTool(index); ++index) {
        if (Instance* instance = tool->getInstance(name)) {
            return instance;
        }
    }
    return nullptr;
}

void LibraryManager::destroyAllInstances() {
    for (int index = 0; index < getTools(); ++index) {
        Tool* tool = getTool(index);
        for (int position = tool->getInstanceCount() - 1; position >= 0; --position) {
            if (Instance* instance = tool->getInstance(position)) {
                instance->destroyMe();
            }
        }
    }
}

std::string LibraryManager::getUniqueName(const std::string& name, const Instance* self) const {
    if (name.empty()) {
        return name;
    }
    std::set<std::string> taken;
    for (int index = getInstances() - 1; index >= 0; --index) {
        const Instance* instance = getInstance(index);
        if (instance && instance != self && instance->hasAliveReference()) {
            taken.insert(instance->getName());
        }
    }
    NameCounter counter(name);
    std::string candidate = name;
    while (taken.count(candidate) > 0) {
        candidate = counter.next();
    }
    return candidate;
}

} // namespace kiv::mrl::core
