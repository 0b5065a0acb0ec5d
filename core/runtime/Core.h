#pragma once

namespace kiv::mrl::core {

class AdaptorInterface;
class CoreImplementation;

// Starts the core for the host adaptor: the personal folders, the GUI toolkit and the built-in
// tools, the adaptor binding, the core object and its subsystems, then, for an adaptor of the
// core's version, the input devices and the key hooks. Null when the adaptor's version is
// refused; what was started before the version check stays. The adaptor calls it once, from its
// constructor.
CoreImplementation* attach(AdaptorInterface& adaptor);
// Shuts the core's content down: the tool tree and every instance, the adaptor's undo buffer and
// the GUI toolkit, and forgets the adaptor, so that nothing is left for the process's static
// destructors to take down after the application object. Always 0. The adaptor calls it once,
// from its destructor.
int detach();
// The start-up that does not depend on the adaptor; called by attach. Always 0.
int init();
// The shutdown of the GUI toolkit; called by detach. Always 0.
int quit();

} // namespace kiv::mrl::core
