#pragma once

namespace kiv::gui::qt {

// Makes sure a widget application exists (the host's, or else the toolkit's own) and gives the
// Inactive highlight of the application palette the Active highlight colour at alpha 170, so
// that selections stay visible in windows without focus. The host's windows see it as well.
void init();

// Creates the toolkit's own application object on the first call; it lives until process exit and
// is never destroyed.
void createOwnInstance();

// Pumps Qt once: pending events of every kind, then every posted event.
void tick();

// Runs the application's event loop and returns its exit code.
int runLoop();

// Disarms the process's real-time interval timer.
void quit();

} // namespace kiv::gui::qt
