#pragma once

namespace kiv::mrl::core {

// The compiled-in resource bundle under ":/marlune/". Its own static initialiser registers it when
// the plug-in is loaded and unregisters it at unload, but only when the linker keeps it: the core
// is a static library, so the plug-in's entry point calls registerResourceBundle, which keeps it.
// Both give 1.
int registerResourceBundle();
int unregisterResourceBundle();

} // namespace kiv::mrl::core
