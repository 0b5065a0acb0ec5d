#pragma once

#include <maya/MObject.h>
#include <maya/MStatus.h>

namespace kiv::mrl::adaptor::maya {

// What the plug-in's entry points do: at load the user's folders and the shelf tab, the commands and
// node types, then the host callbacks, whose first installation brings up the adaptor and the core;
// at unload the callbacks go, the core is detached (ending a take that runs), then node types, shelf
// tab and commands go.
MStatus initializeAdaptor(MObject plugin);
MStatus uninitializeAdaptor(MObject plugin);

} // namespace kiv::mrl::adaptor::maya
