// The free four-wheeler's inputs as the instance declares them.
#include "4wheelerfree/CCarCamFreeObject.h"

#include "common/ModelPanel.h"

namespace kiv::mrl::addon {

namespace {

// Skidding, gravel shake and the external force are driven by the model alone and get no property.
constexpr int registeredInputs = 7;

} // namespace

int CCarCamFreeObject::init() {
    for (int index = 0; index < registeredInputs; ++index) {
        const CCarCamFree::CInput& input = cCarCam.pcInput[static_cast<std::size_t>(index)];
        pcProperty[static_cast<std::size_t>(index)] = registerInput(*host, input.sName, input.bBinary);
    }
    return 0;
}

} // namespace kiv::mrl::addon
