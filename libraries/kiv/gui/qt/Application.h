#pragma once

class QFont;

namespace kiv::gui::qt {

// Makes sure a widget application exists (the host's, or else the toolkit's own) and gives the
// Inactive highlight of the application palette the Active highlight colour at alpha 170, so
// that selections stay visible in windows without focus. The host's windows see it as well.
void init();

// The font of every toolkit widget: the layouts fix rows of 13 pixels, so its line is 13 pixels high
// whatever the desktop's font and resolution. Only the toolkit's widgets take it; the host's keep their
// own.
const QFont& toolkitFont();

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
