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
