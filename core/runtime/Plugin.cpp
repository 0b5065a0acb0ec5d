#include "runtime/Plugin.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/StartProfile.h"
#include "sdk/CCameraPlugin.h"
#include "sdk/Common.h"
#include "sdk/ExtensionCode.h"

#include <algorithm>

namespace kiv::mrl::core {

namespace {

const std::string factorySettings = "Factory Settings";
const std::string startProfile = "Start Profile";
const std::string readOnlyFactorySettings = "factory settings";

void applyProfiles(Tool& tool, Instance& instance) {
    tool.configProfileManager.addElement(instance.getCurrentConfigProfile(factorySettings), false, true);
    instance.quietHolds = true;
    instance.setCurrentConfigProfile(
        startProfileOf(tool.configProfileManager, instance.getCurrentConfigProfile(startProfile)));
    instance.quietHolds = false;
    instance.setCurrentInputProfile(
        startProfileOf(tool.inputProfileManager, instance.getCurrentInputProfile(startProfile)));
}

} // namespace

Plugin* Plugin::instanciate(Library* library, CCameraPlugin* plugin) {
    if (!library || !plugin) {
        return nullptr;
    }
    return new Plugin(library, plugin);
}

Plugin::Plugin(Library* library, CCameraPlugin* plugin)
    : Tool(library), plugin(plugin), name(plugin->getName()) {
    setUpInputProfiles();
    setUpConfigProfiles();
}

// A shipped input profile replaces a per-user one of the same name.
void Plugin::setUpInputProfiles() {
    inputProfileManager.saveFolder = Common::normalizePath(getDataPath() + "/inputprofiles");
    inputProfileManager.sources = {inputProfileManager.saveFolder,
                                   Common::normalizePath(getSharedDataPath() + "/inputprofile.xml"),
                                   Common::normalizePath(getSharedDataPath() + "/inputprofiles")};
    inputProfileManager.readOnlyNames = {readOnlyFactorySettings};
    inputProfileManager.reload();
}

// A per-user configuration profile replaces a shipped one of the same name.
void Plugin::setUpConfigProfiles() {
    configProfileManager.saveFolder = Common::normalizePath(getDataPath() + "/configprofiles");
    configProfileManager.sources = {Common::normalizePath(getSharedDataPath() + "/configprofile.xml"),
                                    Common::normalizePath(getSharedDataPath() + "/configprofiles"),
                                    configProfileManager.saveFolder};
    configProfileManager.readOnlyNames = {readOnlyFactorySettings};
    configProfileManager.reload();
}

gui::Component* Plugin::getPopoutProduct() {
    const std::string data = Common::getPath("data");
    return buildPopoutProduct(
        {{"[coreimages]", data + "/core/images"}, {"[images]", data + "/" + getFilename() + "/images"}});
}

std::string Plugin::getAboutText() const {
    return plugin->getAboutText();
}

bool Plugin::isVisible() const {
    return !plugin->isSupported(ExtensionCode::HiddenTool);
}

std::string Plugin::getFilename() const {
    return plugin->getFilename();
}

std::vector<std::string> Plugin::getNames() const {
    std::vector<std::string> names;
    plugin->execute(ExtensionCode::Aliases, &names);
    names.insert(names.begin(), plugin->getName());
    return names;
}

std::vector<std::string> Plugin::getCategory() const {
    const std::string category = plugin->getCategory();
    std::vector<std::string> words;
    std::string::size_type start = 0;
    while (start < category.size()) {
        const std::string::size_type end = std::min(category.find(';', start), category.size());
        if (end == start) {
            break;
        }
        words.push_back(category.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string Plugin::getDataPath() const {
    return Common::getPersonalPath() + "/data/" + getFilename();
}

std::string Plugin::getSharedDataPath() const {
    return Common::getPath("data") + "/" + getFilename();
}

std::string Plugin::getDocPath() const {
    std::string page = getFilename();
    std::replace(page.begin(), page.end(), '/', '_');
    std::replace(page.begin(), page.end(), '\\', '_');
    return Common::getPath("doc") + "/" + page + ".html";
}

InstanceReference* Plugin::createInstance(const std::string& instanceName) {
    Instance* instance = createUninitializedInstance(instanceName.empty() ? getName() + "_01" : instanceName);
    if (!instance) {
        return nullptr;
    }
    CCamera* object = instance->owner;
    if (!object || object->init() != 0 || object->onCreate() != 0) {
        instance->destroyMe();
        return nullptr;
    }
    applyProfiles(*this, *instance);
    return new InstanceReference(instance);
}

Instance* Plugin::createUninitializedInstance(const std::string& instanceName) {
    CCamera::CreateParam param(100, nullptr, instanceName);
    CCamera* object = plugin->_create(&param);
    if (!object) {
        return nullptr;
    }
    return new Instance(this, object, instanceName);
}

util::xml::Element Plugin::getInstanciationData(const std::string& instanceName) {
    util::xml::Element data = util::xml::Tag("VXK_Plugin");
    data.setAttribute("version", "2.5");
    data << util::xml::TagWithData("type", getName());
    if (!instanceName.empty()) {
        data << util::xml::TagWithData("name", instanceName);
    }
    return data;
}

std::intptr_t Plugin::execute(int code, void* argument) {
    return plugin->execute(code, argument);
}

std::vector<int> Plugin::getExtensions() {
    return plugin->getExtensions();
}

} // namespace kiv::mrl::core
