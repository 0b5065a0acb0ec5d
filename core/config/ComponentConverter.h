#pragma once

#include "sdk/CInterface.h"

#include "kiv/util/DynamicCreator.h"
#include "kiv/util/DynamicObject.h"
#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"

#include <string>

namespace kiv::gui {
class Component;
}

namespace kiv::mrl::core {

// Binds one GUI control straight to one variable of its owner: shows the variable in the
// control, and on every message from the control (but its notices of its own destruction) copies
// the control's value back and tells the owner. The variable's type follows the control's kind:
// bool for a check box, double for a spinner, a string for combo boxes, labels, list boxes and
// text boxes.
class ComponentConverter : public util::DynamicObject,
                           public util::MessageNode,
                           public util::DynamicCreator<ComponentConverter> {
public:
    // Neither the variable nor the control nor the callback is owned; each may be null.
    ComponentConverter(void* variable, gui::Component* control, CInterface::Callback* callback);
    ComponentConverter(const ComponentConverter&) = delete;
    ComponentConverter& operator=(const ComponentConverter&) = delete;
    ~ComponentConverter() override;

    // Forgets the control when it is the one bound.
    bool stopListenTo(util::MessageNode* node) override;
    void onMessage(const util::Message& message, bool broadcast) override;
    // Shows the variable in the bound control.
    virtual void updateComponent();

    // Show the variable in the control, or read the control into the variable, by the control's
    // kind; a null control, a kind not listed above or a missing interface changes nothing.
    static void setComponentValue(gui::Component* control, void* variable);
    static void getComponentValue(gui::Component* control, void* variable);

    gui::Component* getControl() const { return control; }

private:
    gui::Component* control;
    CInterface::Callback* callback;
    std::string label;
    void* variable;
    bool enabled = true;
};

} // namespace kiv::mrl::core
