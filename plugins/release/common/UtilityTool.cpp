/*
 * Implements the behaviour the utility tools share: showing and hiding their helpers, the general
 * panel group, and the flags and version in the save data. The helper loops ask the derived tool
 * for its nodes on each call, so they act on the nodes it has at that moment. A take is bracketed
 * by startTail and endTail, which change what is visible but leave both hide boxes as they are.
 */
#include "common/UtilityTool.h"

#include "common/PanelEventReplay.h"
#include "common/UndoableCheckbox.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CNode.h"
#include "sdk/CSnapshot_Helper.h"

#include <cctype>
#include <climits>

namespace kiv::mrl::addon {

namespace {

const std::string hideHelpersLabel = "Hide Helpers";
const std::string hideDuringRecordingLabel = "Hide Helpers During Recording";

// The decimal digits at that offset of the text: 0 without any, nothing beyond an int.
std::optional<int> digitsAt(const std::string& text, std::size_t offset) {
    // Wider than the result so the limit can be tested after each digit: 2147483647 is returned,
    // while 2147483648 gives nothing. Stopping there also keeps a long run of digits from
    // overflowing the sum.
    long long value = 0;
    // The cast is needed because isdigit is undefined for negative char values. An offset at or
    // past the end skips the loop and gives 0.
    for (std::size_t at = offset; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > INT_MAX) {
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}

} // namespace

void UtilityTool::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    // This branch comes before the test of the kind because undo and redo of the box must reach it
    // too; tools get only the user's own edits.
    if (event.label == hideHelpersLabel) {
        applyHideHelpers(undoableCheckboxState(event, hideHelpers, *host, this));
    } else if (event.kind == PanelEvent::Kind::Edit) {
        onToolEvent(event.label);
    }
}

void UtilityTool::onToolEvent(const std::string&) {}

// Takes the state as an argument instead of reading hideHelpers, since an undo may ask for a state
// the box does not show.
void UtilityTool::applyHideHelpers(bool hidden) {
    hidden ? hideAllHelpers() : showAllHelpers();
    host->updateFrame();
}

void UtilityTool::onTimeChange(double) {
    myUpdateConfigDlg();
}

void UtilityTool::hideAllHelpers() {
    for (CNode* node : helperNodes()) {
        if (node) {
            node->hide();
        }
    }
}

void UtilityTool::showAllHelpers() {
    for (CNode* node : helperNodes()) {
        if (node) {
            node->show();
        }
    }
}

void UtilityTool::setWireframeMode(bool wireframe) {
    for (CNode* node : helperNodes()) {
        if (CSnapshot_Helper* helper = host->acquireHelper(node)) {
            helper->setWireframeMode(wireframe);
            host->release(helper);
        }
    }
}

void UtilityTool::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

void UtilityTool::declareGeneralModes() {
    host->beginGroup("General Modes", "");
    if (form == Form::Full) {
        // This box names the tool as its callback because it acts at once. The recording box below
        // passes none: its flag is only looked at when a take starts or ends.
        host->addCheckbox(hideHelpersLabel, hideHelpersLabel, &hideHelpers, this);
    }
    host->addCheckbox(hideDuringRecordingLabel, hideDuringRecordingLabel, &hideHelpersDuringRecording, nullptr);
    host->endGroup();
}

void UtilityTool::startTail() {
    if (hideHelpersDuringRecording || hideHelpers) {
        hideAllHelpers();
    }
    firstRun = false;
}

void UtilityTool::endTail() {
    // Helpers return only if the take alone hid them. With both boxes ticked they stay hidden
    // afterwards, as they were before.
    if (hideHelpersDuringRecording && !hideHelpers) {
        showAllHelpers();
    }
}

util::DataChunk UtilityTool::frameRecord() const {
    std::vector<unsigned char> flags;
    if (form == Form::Full) {
        // The order of the bytes is the saved format and must match the indices in
        // readFrameRecord; each flag takes one byte, 0 or 1.
        flags = {firstRun, hideHelpersDuringRecording, hideHelpers, wireframeMode};
    } else {
        flags = {hideHelpersDuringRecording, hideHelpers};
    }
    return util::DataChunk(recordName, flags.data(), static_cast<int>(flags.size()));
}

bool UtilityTool::readFrameRecord(const util::DataChunk& record) {
    const std::vector<unsigned char>& flags = record.payload;
    if (form == Form::Full) {
        // The size is checked before the first assignment, so a refused record leaves the flags
        // untouched. Any non-zero byte counts as true.
        if (flags.size() != 4) {
            return false;
        }
        firstRun = flags[0] != 0;
        hideHelpersDuringRecording = flags[1] != 0;
        hideHelpers = flags[2] != 0;
        wireframeMode = flags[3] != 0;
        return true;
    }
    if (flags.size() != 2) {
        return false;
    }
    hideHelpersDuringRecording = flags[0] != 0;
    hideHelpers = flags[1] != 0;
    return true;
}

std::string UtilityTool::rootName(const std::string& savePrefix) const {
    return savePrefix + std::to_string(plugin->getVersion());
}

void UtilityTool::storeTree(util::DataChunk& tree) {
    int size = 0;
    const unsigned char* bytes = tree.serialize(size);
    host->storeDataChunk(bytes, static_cast<unsigned>(size));
}

std::optional<int> UtilityTool::readVersion(const std::string& rootName, const std::string& legacyPrefix,
                                            const std::string& currentPrefix) {
    // An optional holding 0, not an empty one: a name with neither prefix gives version 0, and
    // empty is kept for a number too large.
    std::optional<int> version = 0;
    if (!legacyPrefix.empty() && rootName.find(legacyPrefix) != std::string::npos) {
        version = digitsAt(rootName, legacyPrefix.size());
    }
    // Runs second so that the current prefix wins where both match. With prefixes "Ab" and "Abc",
    // the name "Abc12" first gives 0, as 'c' is no digit, and then 12. A legacy number that does
    // not fit ends the reading here.
    if (version && rootName.find(currentPrefix) != std::string::npos) {
        version = digitsAt(rootName, currentPrefix.size());
    }
    return version;
}

} // namespace kiv::mrl::addon
