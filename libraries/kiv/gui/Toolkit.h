#pragma once

namespace kiv::gui {

// Fills the component registry and then the background registry with the factories of the
// kinds, in their fixed order. Calling it again registers nothing twice.
void init();

// Empties the background registry and then the component registry, destroying their factories
// last first. Components built earlier keep working; init may be called again.
void quit();

} // namespace kiv::gui
