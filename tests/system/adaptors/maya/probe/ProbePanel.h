#pragma once

#include <maya/MStatus.h>
#include <maya/MString.h>

#include <QWidget>

#include <string>

namespace kiv::gui {
class Component;
}

namespace kiv::mrl::core {
class Instance;
}

namespace kiv::mrl::adaptor::maya::test {

// A tool's configuration panel built and shown as the configuration window shows it, for as long as
// the object lives. Its controls are used through their widgets as a user uses them, so an edit
// reaches the tool the way a user's does: the element stores the value, then calls the tool in the
// undo bracket named after the label.
class ProbePanel {
public:
    explicit ProbePanel(core::Instance& instance);
    ProbePanel(const ProbePanel&) = delete;
    ProbePanel& operator=(const ProbePanel&) = delete;
    ~ProbePanel();

    // False for a tool without a panel.
    bool isShown() const { return panel != nullptr; }
    // Sets the spinner of that label to the number and presses Return, picks the item of that text
    // in the combo box, or clicks the check box or button (which take no value).
    MStatus press(const std::string& label, const std::string& value);
    // What the control of that label shows: the spinner its number, the check box 1 or 0, the combo
    // box the text of its item.
    MStatus shown(const std::string& label, MString& text) const;

private:
    QWidget* widget(const std::string& label) const;

    core::Instance& instance;
    QWidget window;
    gui::Component* panel = nullptr;
};

} // namespace kiv::mrl::adaptor::maya::test
