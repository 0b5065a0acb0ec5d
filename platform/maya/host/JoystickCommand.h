#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "joystick": virtual game-controller sticks for scripts, through SDL's virtual joysticks, so that
// a plug-in that reads sticks sees one. Attach sticks before the plug-in loads, since plug-ins list
// the sticks when they start.
//   joystick -attach [-axes N] [-buttons N]    a new stick (6 axes, 8 buttons by default); its index
//   joystick [-index I] -axis A VALUE          axis A to VALUE, from -1 to 1
//   joystick [-index I] -button B 0|1          button B released or pressed
//   joystick [-index I] -query -axis A | -button B   the raw value SDL reports now
class JoystickCommand : public MPxCommand {
public:
    static void* creator() { return new JoystickCommand; }
    MStatus doIt(const MArgList& arguments) override;

    // Closes and detaches every stick; the host calls it after unloading its plug-ins.
    static void detachAll();
};

} // namespace standin
