#pragma once

namespace kiv::util {

// Debugging aid: a place to set a breakpoint that also shows on standard output.
void breakIt();

} // namespace kiv::util
