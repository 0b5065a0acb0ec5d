#pragma once

#include "kiv/gui/componentinterface/TreeNode.h"

namespace kiv::mrl::core {

// The core's item of the toolkit's tree views; the tool tree's nodes are its one kind, so every
// node below one of them is one of them too.
class TreeItem : public gui::componentinterface::Tree::Node {};

} // namespace kiv::mrl::core
