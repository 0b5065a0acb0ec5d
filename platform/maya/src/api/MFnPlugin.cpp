#include <maya/MFnPlugin.h>

#include "StatusReport.h"

#include <standin/CommandRegistry.h>
#include <standin/NodeTypeRegistry.h>
#include <standin/PluginManager.h>
#include <standin/PluginObject.h>
#include <standin/UnknownPluginNodes.h>

using standin::report;

namespace {

MStatus noPlugin() {
    return MStatus(MStatus::kInvalidParameter, "the function set has no plug-in");
}

} // namespace

MFnPlugin::MFnPlugin(const MObject& plugin, const char* vendor, const char* version, const char*,
                     MStatus* status) {
    MStatus attached = setObject(plugin);
    if (attached)
        standin::PluginManager::instance().setInfo(pluginId(), vendor ? vendor : "", version ? version : "");
    if (status)
        *status = attached;
}

int MFnPlugin::pluginId() const {
    const auto plugin = std::dynamic_pointer_cast<standin::PluginObject>(object_.object());
    return plugin ? plugin->pluginId : 0;
}

MStatus MFnPlugin::registerCommand(const MString& name, MCreatorFunction creator, MCreatorFunction) {
    if (pluginId() == 0)
        return noPlugin();
    return standin::CommandRegistry::instance().add(name.str(), creator, pluginId());
}

MStatus MFnPlugin::deregisterCommand(const MString& name) {
    if (pluginId() == 0)
        return noPlugin();
    return standin::CommandRegistry::instance().remove(name.str(), pluginId());
}

MStatus MFnPlugin::registerNode(const MString& typeName, const MTypeId& typeId, MCreatorFunction creator,
                                MInitializeFunction initialize, MPxNode::Type, const MString*) {
    if (pluginId() == 0)
        return noPlugin();
    standin::NodeTypeRegistry& registry = standin::NodeTypeRegistry::instance();
    const MStatus status =
        registry.registerPluginType(typeName.str(), typeId.id(), creator, initialize, pluginId());
    if (status)
        standin::UnknownPluginNodes::adopt(registry.find(typeName.str()));
    return status;
}

MStatus MFnPlugin::deregisterNode(const MTypeId& typeId) {
    if (pluginId() == 0)
        return noPlugin();
    return standin::NodeTypeRegistry::instance().deregisterPluginType(typeId.id(), pluginId());
}

MString MFnPlugin::name(MStatus* status) const {
    if (pluginId() == 0)
        return report(status, noPlugin(), MString());
    return report(status, MStatus::kSuccess, MString(standin::PluginManager::instance().nameOf(pluginId())));
}

MString MFnPlugin::loadPath(MStatus* status) const {
    if (pluginId() == 0)
        return report(status, noPlugin(), MString());
    const std::string path = standin::PluginManager::instance().pathOf(pluginId());
    const auto slash = path.rfind('/');
    return report(status, MStatus::kSuccess,
                  MString(slash == std::string::npos ? std::string(".") : path.substr(0, slash)));
}

MString MFnPlugin::vendor(MStatus* status) const {
    return report(status, pluginId() ? MStatus(MStatus::kSuccess) : noPlugin(),
                  MString(standin::PluginManager::instance().vendorOf(pluginId())));
}

MString MFnPlugin::version(MStatus* status) const {
    return report(status, pluginId() ? MStatus(MStatus::kSuccess) : noPlugin(),
                  MString(standin::PluginManager::instance().versionOf(pluginId())));
}
