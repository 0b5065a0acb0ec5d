#pragma once

#include "sdk/CNode.h"
#include "sdk/ExtensionCode.h"

namespace kiv::mrl::addon {

// Keeps the node out of the recorded animation: the host records no keys of it in a take. Every
// tool marks its helpers and cameras so, at their creation and again after a reopened scene, which
// forgets the mark. Nothing without a node.
inline void keepOutOfAnimation(CNode* node) {
    if (node) {
        node->execute(ExtensionCode::SkipAnimation, nullptr);
    }
}

} // namespace kiv::mrl::addon
