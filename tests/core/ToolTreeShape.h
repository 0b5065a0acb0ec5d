#pragma once

#include "runtime/InstanceReference.h"

#include <string>

namespace kiv::mrl::core::test {

// The subtree below node as "A(A1,A2),B": names in tree order, nested tools in brackets.
inline std::string toolTreeShape(const InstanceReference& node) {
    std::string text;
    for (int index = 0; index < node.getChildCount(); ++index) {
        const InstanceReference& child = *node.getChild(index);
        text += (index > 0 ? "," : "") + child.getLabel();
        if (child.getChildCount() > 0) {
            text += "(" + toolTreeShape(child) + ")";
        }
    }
    return text;
}

} // namespace kiv::mrl::core::test
