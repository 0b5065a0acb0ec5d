#include "kiv/unidevice/DummyDriver.h"
#include "kiv/unidevice/SDLJoystickDevice.h"

// A library that holds the input layer, as the plug-in does: loading it starts nothing; its entry
// point makes the driver and loads the joysticks, which starts the reader.
extern "C" __attribute__((visibility("default"))) int loadInputLayer() {
    new kiv::unidevice::DummyDriver(kiv::unidevice::DummyDriver::NAME);
    return kiv::unidevice::SDLJoystickDevice::loadJoysticks();
}
