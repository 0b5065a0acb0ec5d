// A plug-in for the adaptor's tests that holds the probe's library while it is loaded, as a host may
// keep a plug-in's library mapped after its unload: the probe's next load then finds its process-wide
// objects as the unload left them.

#include <maya/MFnPlugin.h>

#include <dlfcn.h>

namespace {

void*& pinnedLibrary() {
    static void* handle = nullptr;
    return handle;
}

} // namespace

// Only a library that is loaded already is held; the pin loads nothing itself.
PLUGIN_EXPORT MStatus initializePlugin(MObject plugin) {
    MFnPlugin(plugin, "Tests", "1.0");
    pinnedLibrary() = dlopen(PINNED_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    return pinnedLibrary() ? MStatus::kSuccess : MStatus::kFailure;
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject) {
    dlclose(pinnedLibrary());
    pinnedLibrary() = nullptr;
    return MStatus::kSuccess;
}
