// The entry points the host calls by name when it loads and unloads a delivery of the plug-in.

#include "adaptors/maya/plugin/PluginLifecycle.h"

#include <maya/MTypes.h>

PLUGIN_EXPORT MStatus initializePlugin(MObject plugin) {
    return kiv::mrl::adaptor::maya::initializeAdaptor(plugin);
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject plugin) {
    return kiv::mrl::adaptor::maya::uninitializeAdaptor(plugin);
}

// The library's own constructor and destructor: everything is done by the entry points.
extern "C" __attribute__((visibility("default"), constructor)) void vxkinit() {}
extern "C" __attribute__((visibility("default"), destructor)) void vxkuninit() {}
