/*
 * Ties one control to one variable of the caller and carries the value both ways. A message from
 * the control copies its value into the variable and then calls the callback; updateComponent
 * pushes the variable back into the control. The variable is an untyped pointer, and the control's
 * kind alone decides what it is taken for: bool for a check box, double for a spinner, std::string
 * for the label, combo box, list box and text box. Control, variable and callback are held as
 * plain pointers and not deleted here.
 */
#include "config/ComponentConverter.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/gui/componentinterface/Label.h"
#include "kiv/gui/componentinterface/ListBox.h"
#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/gui/componentinterface/TextBox.h"

namespace kiv::mrl::core {

namespace {

namespace face = gui::componentinterface;

// The control's interface of that kind; null for another kind or when it has none.
template <typename Interface> Interface* interfaceOf(gui::Component* control) {
    // The kind is compared first because the cast below is unchecked. The control is read without
    // a null test, so callers make that test beforehand.
    if (control->getType() != Interface::kindName) {
        return nullptr;
    }
    return static_cast<Interface*>(control->_getInterfacePtr());
}

} // namespace

ComponentConverter::ComponentConverter(void* variable, gui::Component* control,
                                       CInterface::Callback* callback)
    : util::MessageNode("ComponentConverter"), control(control), callback(callback), variable(variable) {
    if (control != nullptr) {
        listenTo(control);
        // The label is copied once, and callbacks keep receiving this text even if the control is
        // relabelled later.
        label = control->getLabel();
    }
}

ComponentConverter::~ComponentConverter() = default;

bool ComponentConverter::stopListenTo(util::MessageNode* node) {
    // Once the control is no longer listened to, its pointer is dropped, so later messages and
    // updates find null and do nothing.
    if (control != nullptr && node == static_cast<util::MessageNode*>(control)) {
        control = nullptr;
    }
    return util::MessageNode::stopListenTo(node);
}

// A control announcing its destruction is already half torn down, so it is not read then.
void ComponentConverter::onMessage(const util::Message& message, bool) {
    if (message.code == util::Message::NodeDestroyed || message.code == gui::Component::Destroying ||
        !enabled) {
        return;
    }
    if (control == nullptr || message.sender != static_cast<util::MessageNode*>(control)) {
        return;
    }
    // The variable is written before the callback runs, so the callback already sees the new
    // value. Either may be null without stopping the other.
    if (variable != nullptr) {
        getComponentValue(control, variable);
    }
    if (callback != nullptr) {
        callback->onEvent(std::string(label));
    }
}

void ComponentConverter::updateComponent() {
    setComponentValue(control, variable);
}

void ComponentConverter::setComponentValue(gui::Component* control, void* variable) {
    if (control == nullptr || variable == nullptr) {
        return;
    }
    // A label's value is the component's own label text, so it needs no interface and is handled
    // ahead of the others.
    if (control->getType() == face::Label::kindName) {
        control->setLabel(*static_cast<std::string*>(variable));
    } else if (auto* box = interfaceOf<face::CheckBox>(control)) {
        box->setValue(*static_cast<bool*>(variable));
    } else if (auto* combo = interfaceOf<face::ComboBox>(control)) {
        combo->select(*static_cast<std::string*>(variable));
    } else if (auto* list = interfaceOf<face::ListBox>(control)) {
        list->select(*static_cast<std::string*>(variable));
    } else if (auto* spinner = interfaceOf<face::Spinner>(control)) {
        spinner->setValue(*static_cast<double*>(variable));
    } else if (auto* text = interfaceOf<face::TextBox>(control)) {
        text->setText(*static_cast<std::string*>(variable));
    }
}

// The types must match those in setComponentValue. A spinner at 2.5 writes a whole double, so a
// variable that was really a float would have its neighbouring memory overwritten. A control of
// some other kind leaves the variable as it was.
void ComponentConverter::getComponentValue(gui::Component* control, void* variable) {
    if (control == nullptr || variable == nullptr) {
        return;
    }
    if (control->getType() == face::Label::kindName) {
        *static_cast<std::string*>(variable) = control->getLabel();
    } else if (auto* box = interfaceOf<face::CheckBox>(control)) {
        *static_cast<bool*>(variable) = box->getValue();
    } else if (auto* combo = interfaceOf<face::ComboBox>(control)) {
        *static_cast<std::string*>(variable) = combo->getCurrentText();
    } else if (auto* list = interfaceOf<face::ListBox>(control)) {
        *static_cast<std::string*>(variable) = list->getCurrentText();
    } else if (auto* spinner = interfaceOf<face::Spinner>(control)) {
        *static_cast<double*>(variable) = spinner->getValue();
    } else if (auto* text = interfaceOf<face::TextBox>(control)) {
        *static_cast<std::string*>(variable) = text->getText();
    }
}

} // namespace kiv::mrl::core
