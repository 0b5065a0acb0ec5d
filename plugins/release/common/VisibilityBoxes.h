#pragma once

#include "sdk/CInterface.h"

#include <string>

namespace kiv::mrl::addon {

// The panel group of the tools that show helpers beside a camera, "General Modes" unless the tool
// names it otherwise: "Hide Helpers", "Hide Helpers During Recording" and "Hide Camera", each bound
// to its flag. The first and the last report their changes to the tool, which makes them undoable
// steps; the middle one acts at the next take.
void declareVisibilityBoxes(CInterface& panel, CInterface::Callback* tool, bool* hideHelpers,
                            bool* hideHelpersDuringRecording, bool* hideCamera,
                            const std::string& group = "General Modes");

} // namespace kiv::mrl::addon
