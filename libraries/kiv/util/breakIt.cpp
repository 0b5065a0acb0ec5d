/*
 * Writes a fixed marker to standard output, without a line end.
 */
#include "kiv/util/breakIt.h"

#include <cstdio>

namespace kiv::util {

void breakIt() {
    std::fputs("HERE", stdout);
}

} // namespace kiv::util
