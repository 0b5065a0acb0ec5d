#pragma once

// Shared small declarations of the stand-in host API.

#include <cstdint>

class MObject;
class MStatus;

using MCallbackId = std::uint64_t;
using MCreatorFunction = void* (*)();
using MInitializeFunction = MStatus (*)();

// The plug-in entry points are looked up by their plain names.
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// Every plug-in's two entry points, declared once for all. The host finds them by their C names
// and they return the status class, which clang warns of for a C function; it warns at a function's
// first declaration only, so silencing it here covers these two and nothing else.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
PLUGIN_EXPORT MStatus initializePlugin(MObject plugin);
PLUGIN_EXPORT MStatus uninitializePlugin(MObject plugin);
#ifdef __clang__
#pragma clang diagnostic pop
#endif
