#pragma once

#include "RecordLayout.h"

namespace kiv::mrl::addon::test::recordlayout {

// The four-flag record of the state tools, the ray caster and the suspension.
template <typename Tool> Layout helperFlagRecord(Tool& tool) {
    return {4,
            {
                {0, "bFirstTime", &tool.bFirstTime},
                {1, "bHideHelpersDuringRecording", &tool.bHideHelpersDuringRecording},
                {2, "bHideHelpers", &tool.bHideHelpers},
                {3, "bWireframeMode", &tool.bWireframeMode},
            }};
}

} // namespace kiv::mrl::addon::test::recordlayout
