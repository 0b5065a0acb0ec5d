#pragma once

#include <maya/MFnPlugin.h>
#include <maya/MStatus.h>

namespace kiv::mrl::adaptor::maya {

// Registers the plug-in's commands and node types in their fixed order. At the first failure the
// message of that step is written with the host's status, what this call registered is deregistered
// again, newest first, and the failing status is returned: nothing of a failed load stays registered.
MStatus registerCommandsAndNodes(MFnPlugin& plugin);

// Deregisters the node types, then (after the shelf tab goes) the commands, in their fixed orders. A
// failing step ends the sequence with its message and its status, except for the four tool commands
// whose deregistration is not checked.
MStatus deregisterNodes(MFnPlugin& plugin);
MStatus deregisterCommands(MFnPlugin& plugin);

} // namespace kiv::mrl::adaptor::maya
