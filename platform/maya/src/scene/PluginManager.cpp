#include <standin/PluginManager.h>

#include <standin/CommandRegistry.h>
#include <standin/MessageHub.h>
#include <standin/NodeRemoval.h>
#include <standin/NodeTypeRegistry.h>
#include <standin/Output.h>
#include <standin/PluginObject.h>
#include <standin/Scene.h>
#include <standin/UndoQueue.h>

#include <maya/MObject.h>

#include <algorithm>
#include <dlfcn.h>
#include <memory>

namespace standin {

namespace {

using EntryPoint = MStatus (*)(MObject);

std::string pluginName(const std::string& path) {
    const auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

EntryPoint entryPoint(void* handle, const char* entry) {
    return reinterpret_cast<EntryPoint>(dlsym(handle, entry));
}

const void* libraryBase(const void* address) {
    Dl_info info{};
    return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

bool anyAlive(const std::vector<std::weak_ptr<const NodeType>>& types) {
    return std::any_of(types.begin(), types.end(), [](const auto& type) { return !type.expired(); });
}

} // namespace

PluginManager& PluginManager::instance() {
    static PluginManager manager;
    return manager;
}

const PluginManager::Plugin* PluginManager::findPlugin(const std::string& nameOrPath) const {
    for (const auto& plugin : plugins_)
        if (plugin.name == nameOrPath || plugin.path == nameOrPath || plugin.name == pluginName(nameOrPath))
            return &plugin;
    return nullptr;
}

const PluginManager::Plugin* PluginManager::findPlugin(int pluginId) const {
    for (const auto& plugin : plugins_)
        if (plugin.id == pluginId)
            return &plugin;
    return nullptr;
}

MStatus PluginManager::load(const std::string& path, std::string& name) {
    name = pluginName(path);
    if (findPlugin(name))
        return MStatus(MStatus::kFailure, "plug-in " + name + " is already loaded");
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        return MStatus(MStatus::kFailure,
                       "cannot load " + path + ": " + (reason ? reason : "unknown reason"));
    }
    const EntryPoint initialize = entryPoint(handle, "initializePlugin");
    if (!initialize || !entryPoint(handle, "uninitializePlugin")) {
        dlclose(handle);
        return MStatus(MStatus::kFailure, path + " has no initializePlugin and uninitializePlugin");
    }
    plugins_.push_back(
        {nextId_++, name, path, "", "", handle, libraryBase(reinterpret_cast<const void*>(initialize))});
    const Plugin plugin = plugins_.back();
    const MStatus status = callEntry(plugin, "initializePlugin");
    if (!status) {
        removeLeftovers(plugin);
        close(plugin);
        return MStatus(MStatus::kFailure,
                       "initializePlugin of " + name + " failed: " + status.errorString().str());
    }
    return MStatus::kSuccess;
}

MStatus PluginManager::unload(const std::string& nameOrPath) {
    const Plugin* found = findPlugin(nameOrPath);
    if (!found)
        return MStatus(MStatus::kNotFound, "no plug-in " + nameOrPath + " is loaded");
    const Plugin plugin = *found;
    MStatus status = checkNotInUse(plugin);
    if (!status)
        return status;
    // Undo entries may hold the plug-in's command objects; they must go while its code is still loaded.
    UndoQueue::instance().flush();
    const auto types = NodeTypeRegistry::instance().typesOf(plugin.id);
    status = callEntry(plugin, "uninitializePlugin");
    if (!status)
        return MStatus(MStatus::kFailure,
                       "uninitializePlugin of " + plugin.name +
                           " failed; the plug-in stays loaded: " + status.errorString().str());
    removeLeftovers(plugin);
    if (anyAlive(types)) {
        Output::warning("nodes of plug-in " + plugin.name + " are still held; its library stays mapped");
        plugins_.erase(std::find_if(plugins_.begin(), plugins_.end(),
                                    [&](const Plugin& p) { return p.id == plugin.id; }));
        return MStatus::kSuccess;
    }
    close(plugin);
    return MStatus::kSuccess;
}

void PluginManager::unloadAll() {
    UndoQueue::instance().flush();
    std::vector<std::vector<std::weak_ptr<const NodeType>>> types;
    for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) {
        types.push_back(NodeTypeRegistry::instance().typesOf(it->id));
        const MStatus status = callEntry(*it, "uninitializePlugin");
        if (!status)
            Output::error("uninitializePlugin of " + it->name + " failed: " + status.errorString().str());
        removeLeftovers(*it);
    }
    NodeRemoval().remove(Scene::instance().roots());
    for (const auto& held : types) {
        if (anyAlive(held)) {
            Output::warning("nodes of plug-in " + plugins_.back().name +
                            " are still held; its library stays mapped");
            plugins_.pop_back();
            continue;
        }
        close(plugins_.back());
    }
}

MStatus PluginManager::callEntry(const Plugin& plugin, const char* entry) {
    const EntryPoint function = entryPoint(plugin.handle, entry);
    return function(MObject(std::make_shared<PluginObject>(plugin.id)));
}

MStatus PluginManager::checkNotInUse(const Plugin& plugin) const {
    for (const auto& [key, node] : Scene::instance().nodes())
        if (node->type().pluginId == plugin.id)
            return MStatus(MStatus::kFailure, "plug-in " + plugin.name + " is in use: " + node->name() +
                                                  " is of its node type " + node->type().name);
    return MStatus::kSuccess;
}

void PluginManager::removeLeftovers(const Plugin& plugin) {
    auto& commands = CommandRegistry::instance();
    for (const auto& command : commands.namesOwnedBy(plugin.id)) {
        commands.remove(command, plugin.id);
        Output::warning("plug-in " + plugin.name + " left command " + command + " registered; removed it");
    }
    for (const auto& type : NodeTypeRegistry::instance().removeTypesOf(plugin.id))
        Output::warning("plug-in " + plugin.name + " left node type " + type + " registered; removed it");
    auto& hub = MessageHub::instance();
    const auto ids = hub.idsWhere([&](const void* function) { return libraryBase(function) == plugin.base; });
    for (const MCallbackId id : ids)
        hub.remove(id);
    if (!ids.empty())
        Output::warning("plug-in " + plugin.name + " left " + std::to_string(ids.size()) +
                        " callbacks installed; removed them");
}

void PluginManager::close(const Plugin& plugin) {
    const auto found = std::find_if(plugins_.begin(), plugins_.end(),
                                    [&](const Plugin& candidate) { return candidate.id == plugin.id; });
    if (found == plugins_.end())
        return;
    void* handle = found->handle;
    plugins_.erase(found);
    dlclose(handle);
}

bool PluginManager::isLoaded(const std::string& name) const {
    return findPlugin(name) != nullptr;
}

std::vector<std::string> PluginManager::names() const {
    std::vector<std::string> found;
    for (const auto& plugin : plugins_)
        found.push_back(plugin.name);
    return found;
}

void PluginManager::setInfo(int pluginId, const std::string& vendor, const std::string& version) {
    for (auto& plugin : plugins_)
        if (plugin.id == pluginId) {
            plugin.vendor = vendor;
            plugin.version = version;
        }
}

std::string PluginManager::nameOf(int pluginId) const {
    const Plugin* plugin = findPlugin(pluginId);
    return plugin ? plugin->name : std::string();
}

std::string PluginManager::pathOf(int pluginId) const {
    const Plugin* plugin = findPlugin(pluginId);
    return plugin ? plugin->path : std::string();
}

std::string PluginManager::vendorOf(int pluginId) const {
    const Plugin* plugin = findPlugin(pluginId);
    return plugin ? plugin->vendor : std::string();
}

std::string PluginManager::versionOf(int pluginId) const {
    const Plugin* plugin = findPlugin(pluginId);
    return plugin ? plugin->version : std::string();
}

} // namespace standin
