#pragma once

#include "kiv/util/DynamicObject.h"
#include "kiv/util/MessageNode.h"

#include <string>

namespace kiv::gui {
class Component;
}

namespace kiv::mrl::core {

// The base of the core's secondary windows that are built from a layout and hear their components
// over the message bus. A derived window builds its top component, normally a dialog, when it first
// opens and keeps it while closed, so reopening shows the same window in the state it was left.
class WindowBase : public util::DynamicObject, public util::MessageNode {
public:
    explicit WindowBase(const std::string& name);
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;
    // Stops the component before destroying it, so it hides and tells its listeners first.
    ~WindowBase() override;

    // Does nothing here: each window offers an opening that takes what it shows.
    virtual void open() {}
    // Hides the window; the component stays for the next opening.
    virtual void close();
    // Raises a window whose top component is a dialog; any other window stays where it is.
    virtual void bringToFront();
    virtual bool isOpen() const;

    // Null until the derived window has built it.
    gui::Component* getComponent() const { return component; }

protected:
    // Owned; destroyed through its destroyMe. Derived windows build and store it.
    gui::Component* component = nullptr;
};

} // namespace kiv::mrl::core
