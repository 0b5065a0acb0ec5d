#pragma once

namespace kiv::mrl::adaptor::maya {

// Frames per second of a value of the host's time unit (MTime::Unit): hours, minutes, seconds and
// milliseconds, then the host's whole-number frame rates; 0 for a value outside the table.
double framesPerSecond(int timeUnit);

} // namespace kiv::mrl::adaptor::maya
