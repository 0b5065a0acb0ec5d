/*
 * Builds the mask of control types that one airplane input accepts, then registers its property
 * with the host under that mask.
 */
#include "airplane/AirplaneTool.h"


#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

namespace kiv::mrl::addon {

unidevice::Property* registerAirplaneInput(CInterface& host, const AirplaneInput& input) {
    // TYPE_BINARY joins these three only where bAcceptBinary is set.
    const int analogue = unidevice::Control::TYPE_FINITE | unidevice::Control::TYPE_TRINARY |
                         unidevice::Control::TYPE_INFINITE;
    unidevice::Property* property = host.registerProperty(
        input.sName, input.bAcceptBinary ? analogue | unidevice::Control::TYPE_BINARY : analogue);
    if (property) {
        property->exponent = 1.3;
    }
    return property;
}

} // namespace kiv::mrl::addon
