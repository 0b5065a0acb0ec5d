#pragma once

#include "sdk/CInterface.h"

#include <string>

namespace kiv::mrl::addon {

// How the vehicles declare the elements of their panels: every double spinner with trigger length 1
// and every integer spinner with step 1 and trigger length 10, all input-driven and reporting
// changes to the tool; check boxes report only where asked to.
class PanelDeclaration {
public:
    PanelDeclaration(CInterface& host, CInterface::Callback* tool) : host(host), tool(tool) {}

    void beginGroup(const std::string& label, const std::string& tooltip) { host.beginGroup(label, tooltip); }
    void endGroup() { host.endGroup(); }
    void spinner(const std::string& label, double* value, double minimum, double maximum, double step,
                 const std::string& tooltip) {
        host.addSpinner(label, tooltip, value, minimum, maximum, step, 1, true, nullptr, tool);
    }
    void integer(const std::string& label, int* value, int minimum, int maximum, const std::string& tooltip) {
        host.addSpinner(label, tooltip, value, minimum, maximum, 1, 10, true, nullptr, tool);
    }
    void checkbox(const std::string& label, bool* value, bool callsBack, const std::string& tooltip) {
        host.addCheckbox(label, tooltip, value, callsBack ? tool : nullptr);
    }
    void button(const std::string& label, const std::string& tooltip) {
        host.addButton(label, tooltip, tool);
    }

private:
    CInterface& host;
    CInterface::Callback* tool;
};

} // namespace kiv::mrl::addon
