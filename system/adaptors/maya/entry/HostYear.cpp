// Compiled into each delivery with the year of the host it is built for.

#include "adaptors/maya/AdaptorIdentity.h"

int kiv::mrl::adaptor::maya::builtHostYear() {
    return TOVRIN_HOST_YEAR;
}
