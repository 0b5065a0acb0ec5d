#pragma once

#include "sdk/CNode.h"

#include <vector>

namespace kiv::mrl::addon {

// Gives every target node without children a copy of each child of the template node, so that
// geometry the user parents under a template shows on every part made from it. Nothing when the
// host cannot copy nodes; targets that are null or have children already are left alone.
void copyTemplateChildren(CNode* templateNode, const std::vector<CNode*>& targets);

} // namespace kiv::mrl::addon
