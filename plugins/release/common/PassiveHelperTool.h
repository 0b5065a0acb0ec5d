#pragma once

#include "common/PanelEventReplay.h"
#include "common/UndoableCheckbox.h"

#include "sdk/CInterface.h"

#include "kiv/util/DataChunk.h"

namespace kiv::mrl::addon {

// What the passive helper tools (the ray caster, the suspension) do alike. Tool has the flags
// bHideHelpers and bHideHelpersDuringRecording, hideAllHelpers(), showAllHelpers() and its host.

// At a take's start: the helpers hide when either box asks for it.
template <typename Tool> void hideHelpersForTake(Tool& tool) {
    if (tool.bHideHelpersDuringRecording || tool.bHideHelpers) {
        tool.hideAllHelpers();
    }
}

// At a take's end: shown again only when the take alone hid them.
template <typename Tool> void showHelpersAfterTake(Tool& tool) {
    if (tool.bHideHelpersDuringRecording && !tool.bHideHelpers) {
        tool.showAllHelpers();
    }
}

// "Hide Helpers" as the user ticks it, with its undo and redo, which change the helpers and leave
// the box; false, and nothing done, for any other event.
template <typename Tool> bool handleHideHelpers(Tool& tool, const PanelEvent& event) {
    if (event.label != "Hide Helpers") {
        return false;
    }
    if (undoableCheckboxState(event, tool.bHideHelpers, *tool.host, &tool)) {
        tool.hideAllHelpers();
    } else {
        tool.showAllHelpers();
    }
    tool.host->updateFrame();
    return true;
}

// Hands the tree to the host as the instance's save data.
inline void storeSaveTree(CInterface& host, util::DataChunk& root) {
    int size = 0;
    const unsigned char* image = root.serialize(size);
    host.storeDataChunk(image, static_cast<unsigned>(size));
}

} // namespace kiv::mrl::addon
