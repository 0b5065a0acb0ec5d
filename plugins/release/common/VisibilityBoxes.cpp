/*
 * Adds one panel group of three checkboxes bound to the caller's flags; the middle one is given a
 * null callback, so only the other two are tied to the tool.
 */
#include "common/VisibilityBoxes.h"

namespace kiv::mrl::addon {

void declareVisibilityBoxes(CInterface& panel, CInterface::Callback* tool, bool* hideHelpers,
                            bool* hideHelpersDuringRecording, bool* hideCamera, const std::string& group) {
    panel.beginGroup(group, "");
    panel.addCheckbox("Hide Helpers", "Hide Helpers", hideHelpers, tool);
    panel.addCheckbox("Hide Helpers During Recording", "Hide Helpers During Recording",
                      hideHelpersDuringRecording, nullptr);
    panel.addCheckbox("Hide Camera", "Hide Camera", hideCamera, tool);
    panel.endGroup();
}

} // namespace kiv::mrl::addon
