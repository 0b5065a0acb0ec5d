#pragma once

namespace kiv::mrl::core::plugins {

// A random number from the C library's shared generator, which it does not seed, divided by
// 2147483646: from 0 up to slightly above 1.
double randomd();

} // namespace kiv::mrl::core::plugins
