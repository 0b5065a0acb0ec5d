// The input configuration dialog's panel of one input: its device and control lists, the second
// pair of a signed input driven by two buttons, and the Advanced dialog with the response curve.
#include "windows/InputConfigDlg.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/Instance.h"
#include "sdk/Common.h"
#include "windows/CoreLayout.h"
#include "windows/InputConfigIds.h"
#include "windows/InterfaceOf.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/gui/componentinterface/Graph.h"
#include "kiv/gui/componentinterface/Label.h"
#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Device.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/EmulatedTControl.h"
#include "kiv/unidevice/EmulatedTrinaryDevice.h"
#include "kiv/unidevice/KeyboardDevice_Qt.h"
#include "kiv/unidevice/Property.h"
#include "kiv/util/Message.h"
#include "kiv/util/Singleton.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::core {

namespace {

namespace face = gui::componentinterface;
namespace id = InputConfigId;
using unidevice::Control;
using unidevice::Device;

// These two codes have to lie between firstComponentMessage and lastComponentMessage, or onMessage
// drops them before they reach onDialogMessage.
constexpr int windowActivated = 0x4100;
constexpr int windowDeactivated = 0x4101;
// This entry is inserted first in the device and control lists, so a row number is one higher than
// the position of the device or control behind it, and row 0 means no choice.
const std::string noneEntry = "[none]";

unidevice::DeviceHandler& devices() {
    return *util::Singleton<unidevice::DeviceHandler>::instance();
}

// May be null when the handler has no such device; onSecondControlChosen tests for that before it
// makes a pair.
unidevice::Device* emulator() {
    return devices().getDevice(unidevice::EmulatedTrinaryDevice::NAME, 0);
}

// The position of the control among its device's controls; -1 when the device does not list it.
int controlPosition(const Control& control) {
    // The caller adds 1 to the result, so -1 leads to row 0, the "[none]" entry.
    if (!control.device) {
        return -1;
    }
    for (int position = 0; position < control.device->numControls(); ++position) {
        // The comparison is by address, so two controls of the same name on one device are told
        // apart.
        if (control.device->getControl(position) == &control) {
            return position;
        }
    }
    return -1;
}

// Picks the icon by parts of the device's description. The tests run from top to bottom and the
// first match decides; a device that matches none of them gets the gamepad icon.
std::string iconFileFor(const std::string& description) {
    const auto contains = [&description](const char* part) {
        return description.find(part) != std::string::npos;
    };
    if (contains("Keyboard")) {
        return "icon_inputs_keyboard.png";
    }
    if (contains("Wacom") || contains("wacom")) {
        return "icon_inputs_wacom.png";
    }
    if (contains("connexion") || contains("Connexion")) {
        return "icon_inputs_connexion.png";
    }
    if (contains(noneEntry.c_str())) {
        return "";
    }
    return "icon_inputs_gamepad.png";
}

void setLabelOf(gui::Component* component, const std::string& text) {
    if (component) {
        component->setLabel(text);
    }
}

// The devices of the device lists: all but the emulator, whose controls are made from pairs.
std::vector<Device*> listedDevices() {
    // The list is built anew on each call, so that rows are matched with the devices present now.
    // It keeps the handler's order.
    std::vector<Device*> listed;
    for (int position = 0; position < devices().numDevices(); ++position) {
        Device* device = devices().getDevice(position);
        if (device->name != unidevice::EmulatedTrinaryDevice::NAME) {
            listed.push_back(device);
        }
    }
    return listed;
}

// Gives the row of a device in the device lists, or 0 for null and for a device that is not
// listed. With a keyboard, the emulator and a gamepad in the handler, the listed devices are
// keyboard and gamepad, and the gamepad is in row 2.
int listPositionOf(const Device* device) {
    const std::vector<Device*> listed = listedDevices();
    const auto found = std::find(listed.begin(), listed.end(), device);
    return device && found != listed.end() ? static_cast<int>(found - listed.begin()) + 1 : 0;
}

// The reverse of listPositionOf: row 2 gives the second listed device, while row 0, a negative row
// or one past the end gives null.
Device* deviceAtListPosition(int position) {
    const std::vector<Device*> listed = listedDevices();
    return position >= 1 && position <= static_cast<int>(listed.size())
               ? listed[static_cast<std::size_t>(position - 1)]
               : nullptr;
}

} // namespace

std::string getDeviceDescription(const Device& device) {
    // Devices of the same name are told apart by a number that counts from 1: index 0 shows the
    // bare name, index 1 shows the name followed by " (2)".
    return device.index == 0 ? device.name : device.name + " (" + std::to_string(device.index + 1) + ")";
}

using PropertyManager = InputConfigDlg::PropertyManager;

// Enters itself in the owner's list, builds the panel and listens to its parts. If the layout
// cannot be built, panel stays null, find() gives null and the other methods pass over the missing
// components.
PropertyManager::PropertyManager(InputConfigDlg* owner, unidevice::Property* property)
    : MessageNode("PropertyItem"), owner(owner), property(property) {
    owner->managers.push_back(this);
    panel = buildCoreLayout("mrl_inputs_propertymanager.xml");
    if (panel) {
        panel->setEnv("[images]", Common::getPath("data") + "/core/images");
        panel->setLabel(property->name);
        setLabelOf(find(id::description), property->description);
        for (int heard :
             {id::secondIcon, id::secondDeviceList, id::secondControlList, id::secondClearButton}) {
            // The second pair starts hidden; updateComponents and the handlers show it when an
            // input needs a button for each direction.
            if (gui::Component* component = find(heard)) {
                listenTo(component);
                component->setVisibility(false, false);
            }
        }
        fillDeviceList(find(id::secondDeviceList));
        fillDeviceList(find(id::firstDeviceList));
        for (int heard : {id::firstDeviceList, id::firstControlList, id::firstClearButton, id::detectButton,
                          id::advancedButton}) {
            if (gui::Component* component = find(heard)) {
                listenTo(component);
            }
        }
    }
    listenTo(owner);
    // This comes last because it needs the filled lists: it selects the rows that match the
    // control the property is bound to.
    updateComponents();
}

PropertyManager::~PropertyManager() {
    // The owner walks this list in clearAll, so the entry has to go before the object does. The
    // owner must therefore outlive its managers.
    owner->managers.erase(std::remove(owner->managers.begin(), owner->managers.end(), this),
                          owner->managers.end());
    for (gui::Component** owned : {&detectDialog, &advancedDialog, &panel}) {
        if (*owned) {
            // The member is set to null before the component is stopped, so that a handler called
            // during the stop finds no dialog or panel instead of one being taken down.
            gui::Component* component = *owned;
            *owned = nullptr;
            component->stop();
            component->destroyMe();
        }
    }
}

gui::Component* PropertyManager::find(int componentId) const {
    return panel ? panel->find(componentId) : nullptr;
}

void PropertyManager::checkOwner() {
    owner->checkForChange();
}

// Fills the list with "[none]" and the listed devices. Rows follow listedDevices(), which
// deviceAtListPosition relies on when it turns a row back into a device.
void PropertyManager::fillDeviceList(gui::Component* deviceList) {
    auto* list = interfaceOf<face::ComboBox>(deviceList);
    if (!list) {
        return;
    }
    list->clear();
    list->insert(noneEntry, -1);
    for (const Device* device : listedDevices()) {
        list->insert(getDeviceDescription(*device), -1);
    }
}

// Refills a device list and keeps the user's choice. The choice is restored by its text and not
// its row, because rows can shift when devices come or go. Returns -1 when the panel or list is
// absent.
int PropertyManager::updateInputContent(gui::Component* deviceList) {
    auto* list = interfaceOf<face::ComboBox>(deviceList);
    if (!panel || !list) {
        return -1;
    }
    const std::string chosen = list->getCurrentText();
    fillDeviceList(deviceList);
    list->select(chosen);
    return 0;
}

// Shows the icon of the selected device and returns that device's index in the handler, or -1 for
// none. This index is not the row: the emulator takes up a place in the handler but has no row.
// updateControlComboBox expects the handler's index.
int PropertyManager::updateInputComboBox(gui::Component* deviceList, gui::Component* icon) {
    auto* list = interfaceOf<face::ComboBox>(deviceList);
    if (!panel || !list) {
        return -1;
    }
    const Device* device = deviceAtListPosition(list->getCurrentIndex());
    const std::string file = device ? iconFileFor(list->getCurrentText()) : "";
    if (icon) {
        icon->setMinSize({38, 0});
        icon->setMaxSize({38, 0});
        if (auto* label = interfaceOf<face::Label>(icon)) {
            label->setImagePath(file.empty() ? "" : Common::getPath("data") + "/core/images/" + file);
        }
    }
    return device ? devices().getDeviceIndex(device) : -1;
}

// Offers the controls of the given device and goes back to "[none]". An index without a device
// leaves that single entry. The message at the end leads to onControlChosen or
// onSecondControlChosen, depending on which list was filled.
void PropertyManager::updateControlComboBox(gui::Component* controlList, int deviceIndex) {
    auto* list = interfaceOf<face::ComboBox>(controlList);
    if (!list) {
        return;
    }
    list->clear();
    list->insert(noneEntry, -1);
    if (Device* device = devices().getDevice(deviceIndex)) {
        for (int position = 0; position < device->numControls(); ++position) {
            list->insert(device->getControl(position)->name, -1);
        }
    }
    list->select(0);
    // Choices made through the interface are silent; the panel acts as if the user had chosen.
    controlList->sendMessage(util::Message(face::ComboBox::IndexChanged, controlList->getID()));
}

void PropertyManager::showSecondPair(bool shown) {
    for (int part : {id::secondControlList, id::secondDeviceList, id::secondClearButton, id::secondIcon}) {
        if (gui::Component* component = find(part)) {
            component->setVisibility(shown, false);
        }
    }
}

// Takes the labels of the two directions from the panel's label, which the constructor set to the
// property's name. "Pitch (up/down)" has its marks at 6, 9 and 14, so the first label is the 2
// characters from 7, "up", and the second the 4 from 10, "down". Without all three marks the
// labels stay as they are.
void PropertyManager::parseControlText() {
    const std::string& text = panel ? panel->getLabel() : std::string();
    const auto open = text.find('(');
    const auto slash = text.find('/');
    const auto close = text.find(')');
    if (open == std::string::npos || slash == std::string::npos || close == std::string::npos) {
        return;
    }
    const auto part = [&text](std::size_t from, std::size_t to) {
        // When the end mark stands before the start mark, the rest of the text is taken, because
        // the length would otherwise wrap round to a huge unsigned number.
        return to < from ? text.substr(from + 1) : text.substr(from + 1, to - from - 1);
    };
    setLabelOf(find(id::firstPair), part(open, slash));
    setLabelOf(find(id::secondPair), part(slash, close));
}

// Brings the panel and an open Advanced dialog in line with the property. It reads the property
// and does not change it, and its selections send no messages, so it can follow any change of the
// binding without starting the handlers.
void PropertyManager::updateComponents() {
    gui::Component* firstDevices = find(id::firstDeviceList);
    gui::Component* secondDevices = find(id::secondDeviceList);
    auto* firstDeviceBox = interfaceOf<face::ComboBox>(firstDevices);
    auto* secondDeviceBox = interfaceOf<face::ComboBox>(secondDevices);
    auto* firstControls = interfaceOf<face::ComboBox>(find(id::firstControlList));
    auto* secondControls = interfaceOf<face::ComboBox>(find(id::secondControlList));
    if (property && firstDeviceBox && secondDeviceBox && firstControls && secondControls) {
        // The device lists are refilled first, so that the rows selected below belong to the
        // devices present now.
        updateInputContent(firstDevices);
        updateInputContent(secondDevices);
        for (face::ComboBox* controls : {firstControls, secondControls}) {
            controls->clear();
            controls->insert(noneEntry, -1);
        }
        Control* bound = property->getControl();
        if (!bound) {
            firstDeviceBox->select(noneEntry);
            secondDeviceBox->select(noneEntry);
            showSecondPair(false);
            setLabelOf(find(id::firstPair), "");
            setLabelOf(find(id::secondPair), "");
            updateInputComboBox(firstDevices, find(id::firstIcon));
        } else {
            Control* positiveControl = bound;
            Control* negativeControl = nullptr;
            // A control of the emulator stands for two buttons. It is split so that the first pair
            // of lists shows the positive one and the second pair the negative one. The cast rests
            // on the device name tested here.
            if (bound->device && bound->device->name == unidevice::EmulatedTrinaryDevice::NAME) {
                const auto* emulated = static_cast<const unidevice::EmulatedTControl*>(bound);
                positiveControl = emulated->getPositive();
                negativeControl = emulated->getNegative();
                showSecondPair(true);
                parseControlText();
            } else if (bound->type == Control::TYPE_BINARY) {
                // One button bound to an input that does not accept buttons covers one direction,
                // so the second pair is offered with nothing chosen in it.
                if (!(property->acceptedTypes & Control::TYPE_BINARY)) {
                    showSecondPair(true);
                }
            } else {
                showSecondPair(false);
            }
            const Device* positiveDevice = positiveControl ? positiveControl->device : nullptr;
            const Device* negativeDevice = negativeControl ? negativeControl->device : nullptr;
            // A missing device gives row 0, so the list shows "[none]".
            firstDeviceBox->select(listPositionOf(positiveDevice));
            secondDeviceBox->select(listPositionOf(negativeDevice));
            if (positiveDevice) {
                for (const auto& [controls, control] : {std::pair{firstControls, positiveControl},
                                                        std::pair{secondControls, negativeControl}}) {
                    // A negative control is absent unless a pair is bound; its list then keeps the
                    // "[none]" entry inserted above.
                    if (!control || !control->device) {
                        continue;
                    }
                    for (int position = 0; position < control->device->numControls(); ++position) {
                        controls->insert(control->device->getControl(position)->name, -1);
                    }
                    // The added 1 skips the "[none]" row. A control its device does not list gives
                    // -1 and so lands on row 0.
                    controls->select(controlPosition(*control) + 1);
                }
            }
            updateInputComboBox(firstDevices, find(id::firstIcon));
            updateInputComboBox(secondDevices, find(id::secondIcon));
        }
    }
    if (advancedDialog && property) {
        const double settings[] = {property->multiplier, property->exponent, property->deadzone,
                                   property->offset};
        const int spinners[] = {id::multiplierSpinner, id::exponentSpinner, id::deadzoneSpinner,
                                id::offsetSpinner};
        for (int index = 0; index < 4; ++index) {
            if (auto* spinner = interfaceOf<face::Spinner>(advancedDialog->find(spinners[index]))) {
                spinner->setValue(settings[index]);
            }
        }
        // The graph takes its numbers from the spinners, so it is drawn after they have been set.
        updateGraph();
    }
}

// Unbinds the control and puts the response settings back to their starting values. It does not
// call checkOwner; onClearFirst does so afterwards, and the dialog's clearAll marks the profile as
// unsaved itself. After abandon() there is no property and nothing happens.
void PropertyManager::clear() {
    if (!property) {
        return;
    }
    property->bindControl(nullptr);
    property->multiplier = 1.0;
    property->exponent = 1.0;
    property->deadzone = 0.1;
    property->offset = 0.0;
    updateComponents();
}

void PropertyManager::onControlChosen() {
    auto* deviceBox = interfaceOf<face::ComboBox>(find(id::firstDeviceList));
    auto* controls = interfaceOf<face::ComboBox>(find(id::firstControlList));
    if (!deviceBox || !controls) {
        return;
    }
    Device* device = deviceAtListPosition(deviceBox->getCurrentIndex());
    // Row 0 gives -1, so "[none]" leads to no control.
    const int position = controls->getCurrentIndex() - 1;
    Control* control = device && position >= 0 ? device->getControl(position) : nullptr;
    // Without a control the property keeps its binding. Choosing another device resets the control
    // list to "[none]" and comes through here, so the old control stays bound until a new one is
    // picked.
    if (control) {
        property->bindControl(control);
    }
    if (control && control->type == Control::TYPE_BINARY) {
        // A button for an input that does not accept buttons needs a partner, so the second pair
        // and the labels of both directions appear.
        if (!(property->acceptedTypes & Control::TYPE_BINARY)) {
            showSecondPair(true);
            parseControlText();
        }
    } else {
        showSecondPair(false);
        setLabelOf(find(id::secondPair), "");
    }
    checkOwner();
}

void PropertyManager::onSecondDeviceChosen() {
    // The inner call runs first: it updates the icon and gives the handler's index, from which the
    // control list is then filled.
    updateControlComboBox(find(id::secondControlList),
                          updateInputComboBox(find(id::secondDeviceList), find(id::secondIcon)));
}

// Binds the controls of both pairs of lists together. With "[none]" in the second control list the
// first control is bound alone, which is also how onClearSecond undoes a pair.
void PropertyManager::onSecondControlChosen() {
    const auto controlAt = [](int devicePosition, int controlPosition) -> Control* {
        Device* device = deviceAtListPosition(devicePosition);
        return device && controlPosition >= 1 ? device->getControl(controlPosition - 1) : nullptr;
    };
    auto* firstDeviceBox = interfaceOf<face::ComboBox>(find(id::firstDeviceList));
    auto* firstControls = interfaceOf<face::ComboBox>(find(id::firstControlList));
    auto* secondDeviceBox = interfaceOf<face::ComboBox>(find(id::secondDeviceList));
    auto* secondControls = interfaceOf<face::ComboBox>(find(id::secondControlList));
    // A second control makes sense just with a first one: rows -1 and 0 of the first list mean
    // that none is chosen, and the binding stays.
    if (!firstDeviceBox || !firstControls || !secondDeviceBox || !secondControls ||
        firstControls->getCurrentIndex() <= 0) {
        return;
    }
    Control* negativeControl =
        controlAt(secondDeviceBox->getCurrentIndex(), secondControls->getCurrentIndex());
    // The order of the pair carries the sign: the first list gives the positive control and the
    // second the negative one, and updateComponents splits the pair in the same way.
    Control* positiveControl = controlAt(firstDeviceBox->getCurrentIndex(), firstControls->getCurrentIndex());
    auto* trinary = static_cast<unidevice::EmulatedTrinaryDevice*>(emulator());
    if (trinary && positiveControl) {
        property->bindControl(negativeControl ? trinary->addControl(positiveControl, negativeControl)
                                              : positiveControl);
    }
    checkOwner();
}

void PropertyManager::onClearFirst() {
    if (property->getControl()) {
        // This resets the multiplier, exponent, dead zone and offset as well as the binding.
        clear();
    }
    if (auto* deviceBox = interfaceOf<face::ComboBox>(find(id::firstDeviceList))) {
        deviceBox->select(noneEntry);
    }
    updateComponents();
    checkOwner();
}

void PropertyManager::onClearSecond() {
    if (gui::Component* secondDevices = find(id::secondDeviceList)) {
        if (auto* deviceBox = interfaceOf<face::ComboBox>(secondDevices)) {
            deviceBox->select(noneEntry);
        }
        // Selecting by code sends no message, so it is sent by hand. It sets off the usual chain:
        // the second control list is reset to "[none]", and onSecondControlChosen then binds the
        // first control alone. updateComponents below shows the result.
        secondDevices->sendMessage(util::Message(face::ComboBox::IndexChanged, secondDevices->getID()));
    }
    updateComponents();
    checkOwner();
}

void PropertyManager::updateGraph() {
    if (!advancedDialog) {
        return;
    }
    const auto valueOf = [this](int spinnerId, double missing) {
        const auto* spinner = interfaceOf<face::Spinner>(advancedDialog->find(spinnerId));
        return spinner ? spinner->getValue() : missing;
    };
    const double multiplier = valueOf(id::multiplierSpinner, 1);
    const double exponent = valueOf(id::exponentSpinner, 1);
    const double deadzone = valueOf(id::deadzoneSpinner, 0);
    const double offset = valueOf(id::offsetSpinner, 0);
    auto* graph = interfaceOf<face::Graph>(advancedDialog->find(id::responseGraph));
    if (!graph) {
        return;
    }
    face::Graph::Boundary boundary;
    // The range covers at least -1 to 1 and grows with the settings. A multiplier of -2 with an
    // offset of 0.5 gives a top of 2.5 and a bottom of -1.5; the absolute value keeps top above
    // bottom for a negative multiplier.
    boundary.top = static_cast<float>(std::max(1.0, offset + std::fabs(multiplier)));
    boundary.bottom = static_cast<float>(std::min(-1.0, offset - std::fabs(multiplier)));
    graph->setBoundary(boundary);
    // The old curve goes before the new one is inserted, or each turn of a spinner would add
    // another curve.
    graph->removeCurve(0);
    face::Graph::Curve curve;
    curve.r = 30;
    curve.g = 30;
    curve.b = 230;
    // The property's own curve, so that a dead zone of 1 draws what the tool reads, not a division by 0.
    for (double x : graph->getPixelPositions(3)) {
        const double y = unidevice::Property::respond(x, multiplier, exponent, deadzone, offset);
        curve.points.push_back({x, static_cast<float>(y)});
    }
    graph->insertCurve(curve, -1);
    graph->updateGraph();
}

void PropertyManager::change() {
    // runModal sets the member to null at the end of a run, so the dialog is built again for the
    // next opening. A dialog that already exists is used as it is.
    if (!advancedDialog) {
        advancedDialog = buildCoreLayout("mrl_inputs_advanced.xml");
        if (!advancedDialog) {
            return;
        }
        advancedDialog->setEnv("[images]", Common::getPath("data") + "/core/images");
        const std::string title =
            "Advanced Settings for " + owner->getInstance()->getName() + "::" + property->name;
        advancedDialog->setName(title);
        advancedDialog->setLabel(title);
        listenTo(advancedDialog);
        for (int heard : {id::multiplierSpinner, id::exponentSpinner, id::deadzoneSpinner, id::offsetSpinner,
                          id::responseGraph, id::advancedCloseButton, id::advancedOtherCloseButton}) {
            if (gui::Component* component = advancedDialog->find(heard)) {
                listenTo(component);
            }
        }
    }
    // The spinners and the graph are filled before the modal run, because runModal does not return
    // until the dialog has ended.
    updateComponents();
    runModal(advancedDialog);
}

// Runs a dialog until stopModal ends it, then destroys it. The parameter refers to the member
// itself, so detectDialog or advancedDialog becomes null for the handlers too. A component without
// a dialog interface is destroyed without being run.
void PropertyManager::runModal(gui::Component*& dialog) {
    if (auto* modal = interfaceOf<face::Dialog>(dialog)) {
        modal->startModal();
    }
    if (dialog) {
        gui::Component* ended = dialog;
        // The member is cleared first, so that a message sent during the destruction finds no
        // dialog and is passed over.
        dialog = nullptr;
        ended->destroyMe();
    }
}

// Writes a changed setting into the property at once, so closing the Advanced dialog has nothing
// left to apply.
void PropertyManager::onSpinner(int spinnerId) {
    const auto* spinner =
        interfaceOf<face::Spinner>(advancedDialog ? advancedDialog->find(spinnerId) : nullptr);
    if (!spinner) {
        return;
    }
    const double value = spinner->getValue();
    switch (spinnerId) {
    case id::multiplierSpinner:
        property->multiplier = value;
        break;
    case id::exponentSpinner:
        property->exponent = value;
        break;
    case id::deadzoneSpinner:
        property->deadzone = value;
        break;
    // dispatch sends just the four spinner ids here, so the offset is the one that remains.
    default:
        property->offset = value;
        break;
    }
    updateGraph();
    checkOwner();
}

// Handles the messages of a dialog's own window. Key events are tied to the window from the end of
// its start to the beginning of its stop, and the host is asked for the focus when the window is
// activated and told to restore it when deactivated.
void PropertyManager::onDialogMessage(const gui::Component& dialog, int code) {
    gui::Component* window = const_cast<gui::Component*>(&dialog);
    AdaptorInterface* host = AdaptorManager::adaptorInterface;
    switch (code) {
    case gui::Component::StartEnded:
        unidevice::KeyboardDevice_Qt::instance()->registerEventComponent(window);
        break;
    case gui::Component::StopBegins:
        unidevice::KeyboardDevice_Qt::instance()->unregisterEventComponent(window);
        break;
    case windowActivated:
        if (host) {
            host->requestFocus();
        }
        break;
    case windowDeactivated:
        if (host) {
            host->restoreFocus();
        }
        break;
    case face::Dialog::ModalRunStarted:
        // The Advanced dialog can report a modal run too, so the window is compared before the
        // search begins. Starting here and not in autodetect means that the dialog is already
        // running when the first control is found.
        if (window == detectDialog) {
            beginDetection();
        }
        break;
    default:
        break;
    }
}

void PropertyManager::onMessage(const util::Message& message, bool) {
    // abandon() clears the property, and from then on messages have no effect. The handlers behind
    // this test can use the property without testing it again.
    if (!property) {
        return;
    }
    // The timer's two messages come from this object. They are handled before the sender is tested
    // as a component, and outside the owner's beginHandling and endHandling.
    if (message.constSender == this) {
        if (message.code == FirstControlFound) {
            onFirstControlFound();
        } else if (message.code == SecondControlFound) {
            onSecondControlFound();
        }
        return;
    }
    const auto* sender = dynamic_cast<const gui::Component*>(message.constSender);
    if (!sender || message.code < id::firstComponentMessage || message.code > id::lastComponentMessage) {
        return;
    }
    // The two calls enclose the whole handling. For the Detect and Advanced buttons this includes
    // the modal run, since dispatch returns after the dialog has closed.
    owner->beginHandling();
    dispatch(sender, message.code);
    owner->endHandling();
}

void PropertyManager::dispatch(const gui::Component* sender, int code) {
    const int senderId = sender->getID();
    // The dialogs' windows are told apart from their parts by this id. Their codes mean something
    // else than those of buttons and lists, so they are dealt with first.
    if (senderId == id::window) {
        onDialogMessage(*sender, code);
        return;
    }
    const bool clicked = code == face::Button::Clicked;
    const bool chosen = code == face::ComboBox::IndexChanged;
    // Both codes are taken, so the curve follows the value while it is being changed as well as
    // when the edit ends.
    const bool spun = code == face::Spinner::EditFinished || code == face::Spinner::ValueChanged;
    switch (senderId) {
    case id::firstDeviceList:
        if (chosen) {
            updateControlComboBox(find(id::firstControlList),
                                  updateInputComboBox(find(id::firstDeviceList), find(id::firstIcon)));
            checkOwner();
        }
        break;
    case id::firstControlList:
        if (chosen) {
            onControlChosen();
        }
        break;
    case id::secondDeviceList:
        if (chosen) {
            onSecondDeviceChosen();
        }
        break;
    case id::secondControlList:
        if (chosen) {
            onSecondControlChosen();
        }
        break;
    case id::firstClearButton:
        if (clicked) {
            onClearFirst();
        }
        break;
    case id::secondClearButton:
        if (clicked) {
            onClearSecond();
        }
        break;
    case id::detectButton:
        if (clicked) {
            autodetect(nullptr);
        }
        break;
    case id::advancedButton:
        if (clicked) {
            change();
        }
        break;
    case id::advancedCloseButton:
    case id::advancedOtherCloseButton:
        if (clicked && advancedDialog) {
            // This just ends the modal run. The dialog is destroyed in runModal, after this click
            // has been handled.
            interfaceOf<face::Dialog>(advancedDialog)->stopModal(0);
        }
        break;
    case id::retryButton:
        // The dialog is tested because a click can still be reported when the member is already
        // null.
        if (clicked && detectDialog) {
            retryDetection();
        }
        break;
    case id::okButton:
        if (clicked && detectDialog) {
            confirmDetection();
        }
        break;
    case id::cancelButton:
        if (clicked && detectDialog) {
            cancelDetection();
        }
        break;
    case id::multiplierSpinner:
    case id::exponentSpinner:
    case id::deadzoneSpinner:
    case id::offsetSpinner:
        if (spun) {
            onSpinner(senderId);
        }
        break;
    default:
        break;
    }
}

// Ends whichever modal run is open. The dialogs are not destroyed here: that is left to the
// runModal calls still waiting for their runs to end.
void PropertyManager::endModalDialogs() {
    if (detectDialog) {
        cancelDetection();
    }
    if (auto* advanced = interfaceOf<face::Dialog>(advancedDialog)) {
        advanced->stopModal(0);
    }
}

void PropertyManager::abandon() {
    // The dialogs are ended while the property is still set; clearing it afterwards turns
    // onMessage, clear and updateComponents into calls without effect.
    endModalDialogs();
    property = nullptr;
}

} // namespace kiv::mrl::core
