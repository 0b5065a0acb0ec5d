#pragma once

#include "sdk/CInterface.h"

namespace kiv::mrl::addon {

// The panel group "General Modes" of the tools that show helpers beside a camera: "Hide Helpers",
// "Hide Helpers During Recording" and "Hide Camera", each bound to its flag. The first and the last
// report their changes to the tool, which makes them undoable steps; the middle one acts at the
// next take.
void declareVisibilityBoxes(CInterface& panel, CInterface::Callback* tool, bool* hideHelpers,
                            bool* hideHelpersDuringRecording, bool* hideCamera);

} // namespace kiv::mrl::addon
