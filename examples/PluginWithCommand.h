#pragma once

// The entry points of the example plug-ins: the delivered plug-in's, with one command of the example's
// own registered after it and removed before it.

#include "adaptors/maya/plugin/PluginLifecycle.h"

#include <maya/MFnPlugin.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

namespace tovrin::example {

inline MStatus initializeWithCommand(MObject plugin, const char* command, MCreatorFunction creator) {
    MStatus status = kiv::mrl::adaptor::maya::initializeAdaptor(plugin);
    if (status) {
        status = MFnPlugin(plugin).registerCommand(command, creator);
    }
    return status;
}

inline MStatus uninitializeWithCommand(MObject plugin, const char* command) {
    MFnPlugin(plugin).deregisterCommand(command);
    return kiv::mrl::adaptor::maya::uninitializeAdaptor(plugin);
}

} // namespace tovrin::example
