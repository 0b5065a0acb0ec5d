#pragma once

#include "RecordLayout.h"

namespace kiv::mrl::addon::test::recordlayout {

// Both state tools' raw record: their four flags.
template <typename Tool> Layout stateToolRecord(Tool& tool) {
    return {4,
            {
                {0, "bFirstTime", &tool.bFirstTime},
                {1, "bHideHelpersDuringRecording", &tool.bHideHelpersDuringRecording},
                {2, "bHideHelpers", &tool.bHideHelpers},
                {3, "bWireframeMode", &tool.bWireframeMode},
            }};
}

} // namespace kiv::mrl::addon::test::recordlayout
