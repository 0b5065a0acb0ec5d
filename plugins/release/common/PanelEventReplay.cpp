/*
 * Marks the undo and redo of a panel change by a prefix on the control's label and strips it again
 * on arrival, so that a tool can match one label for all three kinds.
 */
#include "common/PanelEventReplay.h"

#include "sdk/CREEventUndo.h"

namespace kiv::mrl::addon {

namespace {

const std::string undoPrefix = "REALUNDO";
const std::string redoPrefix = "REALREDO";

bool startsWith(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix compares unequal and so counts as an edit.
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

PanelEvent readPanelEvent(const std::string& text) {
    if (startsWith(text, undoPrefix)) {
        return {PanelEvent::Kind::Undo, text.substr(undoPrefix.size())};
    }
    if (startsWith(text, redoPrefix)) {
        return {PanelEvent::Kind::Redo, text.substr(redoPrefix.size())};
    }
    return {PanelEvent::Kind::Edit, text};
}

CUndo* makeReplayUndo(CInterface::Callback* tool, const std::string& label) {
    // Undoing "Hide Helpers" arrives as "REALUNDOHide Helpers".
    return new CREEventUndo(tool, undoPrefix + label, redoPrefix + label);
}

} // namespace kiv::mrl::addon
