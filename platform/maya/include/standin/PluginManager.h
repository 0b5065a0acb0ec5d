#pragma once

#include <maya/MStatus.h>

#include <string>
#include <vector>

namespace standin {

// Loads plug-in libraries, calls their entry points and unloads them. Before a library is closed every
// command object in the undo queue is destroyed, and whatever the plug-in left registered is removed.
class PluginManager {
public:
    static PluginManager& instance();

    // The plug-in's name (its file name without extension) goes to name.
    MStatus load(const std::string& path, std::string& name);
    MStatus unload(const std::string& nameOrPath);
    // At exit: uninitializes every plug-in, newest first, clears the scene and closes the libraries.
    void unloadAll();

    bool isLoaded(const std::string& name) const;
    std::vector<std::string> names() const;
    void setInfo(int pluginId, const std::string& vendor, const std::string& version);
    std::string nameOf(int pluginId) const;
    std::string pathOf(int pluginId) const;
    std::string vendorOf(int pluginId) const;
    std::string versionOf(int pluginId) const;

private:
    struct Plugin {
        int id;
        std::string name;
        std::string path;
        std::string vendor;
        std::string version;
        void* handle;
        const void* base;
    };

    PluginManager() = default;
    const Plugin* findPlugin(const std::string& nameOrPath) const;
    const Plugin* findPlugin(int pluginId) const;
    MStatus callEntry(const Plugin& plugin, const char* entry);
    void removeLeftovers(const Plugin& plugin);
    MStatus checkNotInUse(const Plugin& plugin) const;
    void close(const Plugin& plugin);

    std::vector<Plugin> plugins_;
    int nextId_ = 1;
};

} // namespace standin
