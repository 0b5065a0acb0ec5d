/*
 * Builds one instance's input window on demand and routes the messages of its components to the
 * profile actions. Opening takes the current inputs as the reference that later change checks
 * compare against. Component messages are handled between a begin and an end call that count
 * running handlers, because an action may run a nested event loop in which the instance goes. In
 * that case the link to the instance is cut and the window stopped at once, while the dialog
 * itself lives until the last handler has ended.
 */
#include "windows/InputConfigDlg.h"

#include "runtime/CoreInterface.h"
#include "runtime/Instance.h"
#include "runtime/Tool.h"
#include "sdk/Common.h"
#include "windows/CoreLayout.h"
#include "windows/InputConfigIds.h"
#include "windows/InterfaceOf.h"
#include "windows/Preferences.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/gui/componentinterface/Label.h"
#include "kiv/gui/componentinterface/ListBox.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/Property.h"
#include "kiv/util/Message.h"
#include "kiv/util/Singleton.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

namespace kiv::mrl::core {

namespace {

namespace face = gui::componentinterface;
namespace id = InputConfigId;

// The components the dialog hears, in the order it starts to listen.
constexpr int heardComponents[] = {id::profileList,  id::loadButton,     id::saveButton,   id::saveAsButton,
                                   id::importButton, id::exportButton,   id::renameButton, id::deleteButton,
                                   id::newButton,    id::clearAllButton, id::statusLabel,  id::closeButton,
                                   id::startupButton};

// Attributes do not count: an element that has only attributes is treated as empty.
bool hasContent(const util::xml::Element& element) {
    return !element.value.empty() || !element.children.empty();
}

// A control that an applied profile named while its device was missing is bound now when a device
// offers it; either way the property forgets the name.
void bindRemembered(unidevice::Property& property) {
    // A control that is already bound wins; the remembered one is then dropped without a lookup.
    if (!property.getControl() && hasContent(property.pendingControl)) {
        if (unidevice::Control* found =
                util::Singleton<unidevice::DeviceHandler>::instance()->find(property.pendingControl)) {
            property.bindControl(found);
        }
    }
    property.pendingControl = util::xml::Element();
}

} // namespace

InputConfigDlg::InputConfigDlg(Instance* instance) : MessageNode("InputConfigDlg"), instance(instance) {
    // Needed for the NodeDestroyed message, on which onMessage cuts the link to the instance.
    listenTo(instance);
}

InputConfigDlg::~InputConfigDlg() {
    // Null here when instanceDestroyed has already cut the link in both directions.
    if (instance) {
        instance->forgetInputConfigDlg(this);
    }
    // Each panel removes itself from the list as it is destroyed, which ends this loop and would
    // invalidate an iterator held across the call.
    while (!managers.empty()) {
        managers.back()->destroyMe();
    }
    if (window) {
        window->stop();
        window->destroyMe();
    }
}

void InputConfigDlg::open() {
    // The build is tried only while there is no window, so a failed one, which leaves the pointer
    // null, is repeated at the next opening.
    if (!instance || (!window && !buildWindow())) {
        return;
    }
    updateComponents();
    // Only the reference is renewed; the saved flag stays, so a title already marked with "*"
    // keeps its mark.
    lastSaved = instance->getCurrentInputProfile();
    if (lastSaved.isAttribute("name")) {
        updateTitleBar(lastSaved.getAttribute("name"));
    }
    auto* dialog = interfaceOf<face::Dialog>(window);
    if (window->isStarted() && dialog) {
        dialog->bringToFront();
    } else {
        window->start();
    }
    if (dialog) {
        // Read at each opening, so a changed preference takes effect the next time the window is
        // opened.
        dialog->setTopmost(CoreInterface::cip()->preferences().alwaysontop);
        dialog->raise();
    }
}

bool InputConfigDlg::buildWindow() {
    window = buildCoreLayout("mrl_inputs.xml");
    if (!window) {
        return false;
    }
    window->setName("Inputs for " + instance->getName() + " (Vexlo " + instance->getTool()->getName() + ")");
    window->setEnv("[images]", Common::getPath("data") + "/core/images");
    for (int heard : heardComponents) {
        // An id that the layout does not contain is skipped, and the window works without that
        // component.
        if (gui::Component* component = window->find(heard)) {
            listenTo(component);
        }
    }
    if (gui::Component* list = window->find(id::panelList)) {
        addPanels(*list);
    }
    if (auto* picture = interfaceOf<face::Label>(window->find(id::toolPicture))) {
        picture->setImagePath(instance->getTool()->getSharedDataPath() + "/images/icon_box.png");
    }
    fillProfileList();
    return true;
}

void InputConfigDlg::addPanels(gui::Component& list) {
    // The first null property ends the list, so the indices must run from 0 without gaps.
    for (int index = 0; unidevice::Property* property = instance->getProperty(index); ++index) {
        bindRemembered(*property);
        // Not stored here, because the panel enters itself in the dialog's list of managers.
        auto* manager = new PropertyManager(this, property);
        if (gui::Component* panel = manager->getPanel()) {
            list.insertAt(panel, -1);
        }
    }
}

void InputConfigDlg::fillProfileList() {
    auto* list = interfaceOf<face::ListBox>(window->find(id::profileList));
    if (!list) {
        return;
    }
    list->clear();
    for (const auto& [name, profile] : instance->getTool()->inputProfileManager.getEntries()) {
        list->insert(name, -1);
    }
    // Nothing is chosen until the user chooses.
    list->select(-1);
}

void InputConfigDlg::close() {
    // Modal dialogs of the panels end first, so none is left running over a stopped window.
    for (PropertyManager* manager : managers) {
        manager->endModalDialogs();
    }
    if (window) {
        window->stop();
    }
}

void InputConfigDlg::updateComponents() {
    for (PropertyManager* manager : managers) {
        manager->updateComponents();
    }
}

// The flag only ever falls here: if a setting is changed from A to B and back to A, the second
// check returns false, yet the title keeps its "*".
bool InputConfigDlg::checkForChange() {
    if (!instance) {
        return false;
    }
    const util::xml::Element current = instance->getCurrentInputProfile();
    const bool changed = !current.equals(lastSaved);
    if (changed) {
        saved = false;
    }
    if (current.isAttribute("name")) {
        updateTitleBar(current.getAttribute("name"));
    }
    return changed;
}

void InputConfigDlg::updateTitleBar(const std::string& profileName) {
    if (!window) {
        return;
    }
    // Starts from the window's name, which stays fixed, and not from its label, so suffixes do not
    // pile up. With the name "N", the profile "Race" and unsaved changes, the label becomes "N -
    // Race*".
    std::string title = window->getName();
    if (!profileName.empty()) {
        title += " - " + profileName;
    }
    if (!saved) {
        title += "*";
    }
    window->setLabel(title);
}

void InputConfigDlg::setStatusText(const std::string& text) {
    if (window) {
        if (gui::Component* status = window->find(id::statusLabel)) {
            status->setLabel(text);
        }
    }
}

void InputConfigDlg::onMessage(const util::Message& message, bool) {
    if (message.code == util::Message::NodeDestroyed && message.constSender == instance) {
        instanceDestroyed();
        return;
    }
    const auto* sender = dynamic_cast<const gui::Component*>(message.constSender);
    // Once the instance has gone, messages from the components are ignored, so no action runs
    // without one.
    if (!sender || !instance || message.code < id::firstComponentMessage ||
        message.code > id::lastComponentMessage) {
        return;
    }
    beginHandling();
    dispatch(sender->getID(), message.code);
    endHandling();
}

void InputConfigDlg::dispatch(int senderId, int code) {
    if (senderId == id::profileList) {
        if (code == face::ListBox::DoubleClicked) {
            loadProfile();
        }
        return;
    }
    if (code != face::Button::Clicked) {
        return;
    }
    switch (senderId) {
    case id::loadButton:
        loadProfile();
        break;
    case id::saveButton:
        saveProfile();
        break;
    case id::importButton:
        importProfiles();
        break;
    case id::exportButton:
        exportProfile();
        break;
    case id::deleteButton:
        deleteProfile();
        break;
    case id::closeButton:
        // The window is only stopped; it and its panels are kept for the next opening.
        window->stop();
        break;
    case id::renameButton:
        renameProfile();
        break;
    case id::saveAsButton:
    // A new profile is made by the same steps as saving under another name.
    case id::newButton:
        saveProfileAs();
        break;
    case id::clearAllButton:
        clearAll();
        break;
    case id::startupButton:
        saveStartupProfile();
        break;
    default:
        break;
    }
}

// A repeated call finds a null instance and returns, so the teardown runs once.
void InputConfigDlg::instanceDestroyed() {
    if (!instance) {
        return;
    }
    stopListenTo(instance);
    instance->forgetInputConfigDlg(this);
    instance = nullptr;
    for (PropertyManager* manager : managers) {
        manager->abandon();
    }
    if (window) {
        window->stop();
    }
    orphaned = true;
    // With a handler running, destroying now would pull the object from under it. With two nested
    // handlers, the first endHandling leaves the count at 1 and the second, reaching 0, queues the
    // destruction. Nothing may touch a member after destroyMe.
    if (handlers == 0) {
        destroyMe();
    }
}

void InputConfigDlg::endHandling() {
    --handlers;
    // A panel can begin and end another handling before the event loop gets to the queued call;
    // the flag keeps that from queueing a second destruction.
    if (orphaned && handlers == 0 && !destructionQueued) {
        destructionQueued = true;
        // The handler still runs inside a click on one of the window's buttons; the dialog goes
        // once that has returned to the event loop.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { destroyMe(); }, Qt::QueuedConnection);
    }
}

} // namespace kiv::mrl::core
