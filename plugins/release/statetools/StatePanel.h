#pragma once

#include "common/UndoableCheckbox.h"

#include "sdk/CInterface.h"

#include <array>
#include <cstddef>
#include <string>

namespace kiv::mrl::addon {

// A spinner a state tool shows once for its general settings and once in every state's group.
struct StateSpinner {
    const char* label;
    const char* help;
    double minimum;
    double maximum;
    double step;
};

// A state tool's panel: the two hide boxes; the group of general settings, its box switching them
// on for every state, then the spinners on the current state's members; one group per state with
// the same spinners on that state's members. membersOf(node) answers a node's members in the
// spinners' order. Every spinner is offered as an input, so one input moves all of its label.
template <typename Tool, typename MembersOf, std::size_t count>
void declareStatePanel(Tool& tool, const std::string& generalGroup, const char* simplifiedHelp,
                       const std::array<StateSpinner, count>& spinners, const MembersOf& membersOf) {
    CInterface& panel = *tool.host;
    const auto addSpinners = [&](const std::array<double*, count>& members) {
        for (std::size_t index = 0; index < count; ++index) {
            const StateSpinner& spinner = spinners[index];
            panel.addSpinner(spinner.label, spinner.help, members[index], spinner.minimum, spinner.maximum,
                             spinner.step, 1, true, nullptr, &tool);
        }
    };
    panel.beginConfig();
    panel.beginGroup("General Modes", "");
    panel.addCheckbox("Hide Helpers", "Hide Helpers", &tool.bHideHelpers, &tool);
    panel.addCheckbox("Hide Helpers During Recording", "Hide Helpers During Recording",
                      &tool.bHideHelpersDuringRecording, nullptr);
    panel.endGroup();
    panel.beginGroup(generalGroup, "");
    panel.addCheckbox("Use Simplified Settings", simplifiedHelp, &tool.cCurrentStateNode.bSimplifiedSettings,
                      nullptr);
    addSpinners(membersOf(tool.cCurrentStateNode));
    panel.endGroup();
    for (auto& state : tool.cWantedStateNode_p) {
        panel.beginGroup(state.sDisplayName, "");
        addSpinners(membersOf(state));
        panel.endGroup();
    }
    panel.endConfig();
}

// A state tool's panel event: hiding the helpers and the wireframe display undoably, and
// "Initialize", which holds the current state where it stands until the next take.
template <typename Tool> void handleStateEvent(Tool& tool, const std::string& label) {
    CInterface& host = *tool.host;
    const PanelEvent event = readPanelEvent(label);
    if (event.label == "Hide Helpers") {
        if (undoableCheckboxState(event, tool.bHideHelpers, host, &tool)) {
            tool.hideAllHelpers();
        } else {
            tool.showAllHelpers();
        }
        host.updateFrame();
    } else if (event.label == "Wireframe Mode") {
        tool.setWireframeMode(undoableCheckboxState(event, tool.bWireframeMode, host, &tool));
        host.updateFrame();
    } else if (event.label == "Initialize" && event.kind == PanelEvent::Kind::Edit) {
        tool.bFirstTime = true;
        host.updateFrame();
    }
}

} // namespace kiv::mrl::addon
