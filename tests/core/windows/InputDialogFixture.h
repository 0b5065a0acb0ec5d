#pragma once

#include "ShownWidgets.h"
#include "TakeCore.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/Tool.h"
#include "windows/InputConfigDlg.h"
#include "windows/InputConfigIds.h"

#include "kiv/gui/Component.h"
#include "kiv/unidevice/Property.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {

namespace InputId = InputConfigId;

// The inputs of the tool "Pad", in registration order.
inline const std::string padTool = "Pad";
inline const std::string hornInput = "Horn";
inline const std::string steeringInput = "Steering Wheel (Right/Left)";
inline const std::string throttleInput = "Throttle";

// Two virtual sticks of one name with 2 axes and 2 buttons each, plugged in before the core loads
// its devices.
SDL_Joystick* stick(int which);
// Moves a stick's axis and waits until the reader thread has delivered the value; false when it
// never arrives.
bool moveAxis(int which, int axis, Sint16 raw);

// The core attached to the take host with the tool "Pad", whose inputs are a binary "Horn", a
// signed "Steering Wheel (Right/Left)" and a finite "Throttle". Each case makes one Pad; what it
// opened goes with the tree at the end of the case.
class InputDialogTest : public TakeCoreTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    Instance& instance() { return *tool->getInstance(); }
    InputConfigDlg& dialog() { return *instance().getInputConfigDlg(); }
    // Opens the dialog and waits until its window is shown.
    void openDialog();
    gui::Component& window() { return *dialog().getWindow(); }
    std::string title() { return window().getLabel(); }
    unidevice::Property& property(int index) { return *instance().getProperty(index); }
    InputConfigDlg::PropertyManager& panel(int index) {
        return *dialog().getManagers()[static_cast<std::size_t>(index)];
    }
    gui::Component* part(int panelIndex, int id) { return panel(panelIndex).getPanel()->find(id); }

    // The Pad's stored input profiles and their folder.
    static Tool::InputProfileManager& store();
    static std::string profileFolder();
    std::vector<std::string> profileNames();
    void selectProfile(const std::string& name);
    // No profile is chosen (the list takes its first row when it gets the focus).
    void clearProfileChoice();
    // A left click in the middle of the component's widget.
    static void click(gui::Component* component);
    void clickButton(int id) { click(window().find(id)); }

    InstanceReference* tool = nullptr;
};

} // namespace kiv::mrl::core::test
