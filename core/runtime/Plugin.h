#pragma once

#include "runtime/Tool.h"

namespace kiv::mrl {
class CCameraPlugin;
}

namespace kiv::mrl::core {

// The registry entry of one built-in tool: it answers every question about the kind from the
// tool's descriptor and creates its instances through the descriptor's factory. The descriptor
// is borrowed and outlives the entry.
class Plugin : public Tool {
public:
    // A new entry for the descriptor, registered with the library; null when either is null.
    static Plugin* instanciate(Library* library, CCameraPlugin* plugin);

    // With the core's images as "[coreimages]" and the kind's image folder as "[images]".
    gui::Component* getPopoutProduct() override;

    std::string getAboutText() const override;
    // False when the descriptor lists the hidden-tool extension.
    bool isVisible() const override;
    int getType() const override { return 1; }
    const std::string& getName() const override { return name; }
    std::string getFilename() const override;
    // The descriptor's name, then the aliases it appends when asked with the aliases extension.
    std::vector<std::string> getNames() const override;
    // The descriptor's category cut at each ";", ending at the first empty piece.
    std::vector<std::string> getCategory() const override;
    std::string getDataPath() const override;
    std::string getSharedDataPath() const override;
    std::string getDocPath() const override;
    // Creates the instance, runs the tool's init and onCreate, adds the "Factory Settings"
    // profile and applies the "Start Profile" of both stores, writing it first when missing.
    InstanceReference* createInstance(const std::string& instanceName) override;
    Instance* createUninitializedInstance(const std::string& instanceName) override;
    util::xml::Element getInstanciationData(const std::string& instanceName) override;

    std::intptr_t execute(int code, void* argument) override;
    std::vector<int> getExtensions() override;

    CCameraPlugin* getPlugin() const { return plugin; }

private:
    // Points both profile stores at the kind's folders and loads them.
    Plugin(Library* library, CCameraPlugin* plugin);

    void setUpInputProfiles();
    void setUpConfigProfiles();

    CCameraPlugin* plugin;
    // The descriptor's name, kept so that the message node can answer it by reference.
    std::string name;
};

} // namespace kiv::mrl::core
