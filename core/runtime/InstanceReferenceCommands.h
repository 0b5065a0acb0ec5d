#pragma once

#include "kiv/util/xml/Element.h"

#include <vector>

namespace kiv::mrl::core {

class CoreNode;
class InstanceReference;

// The tool tree's commands on its nodes: deleting and cloning tools with undo, and the popup
// menu with the commands it offers. Each takes the node it works on.
class InstanceReferenceCommands {
public:
    // The menu item ids.
    enum MenuItem : int {
        Configure = 1,
        InputSettings = 2,
        HelpDocumentation = 3,
        Clone = 4,
        Delete = 5,
        Browse = 6,
        Rename = 7,
        // Item firstNewTool + i creates the tool at position i of the sorted tool list.
        firstNewTool = 1000
    };

    // Deletes the node's tool, its nested tools (children first, last child first) and their scene
    // nodes, with the user's objects below them when withChildren, as one undo step. Each node
    // taken out of the tree belongs to its deletion record from then on, which destroys it at
    // once when the host keeps no undo. Nothing for a node that is not alive; the tree root only
    // loses its nested tools.
    static void deleteMe(InstanceReference& node, bool withChildren);
    // A copy of the node's subtree, tools created fresh from their settings, as the last child of
    // the node's parent, with the copies' scene nodes placed and filled like the source's; null
    // for the tree root or when nothing could be created.
    static InstanceReference* clone(const InstanceReference& node);
    // The clone of the tree's menu and of the host's command: clone, as one undo step "Clone tool".
    static InstanceReference* cloneTool(const InstanceReference& node);
    // The node of the source tool that corresponds to a copy's scene node: the source tool's node
    // of the same name, the lists matching position by position. Null when none.
    static CoreNode* getMatchingNode(const std::vector<const InstanceReference*>& sources,
                                     const std::vector<const InstanceReference*>& copies,
                                     const CoreNode* node);

    // The menu of every tool node, built anew.
    static util::xml::Element getPopupMenu();
    // Runs the command of the chosen item on the node.
    static void onMenuEvent(InstanceReference& node, int id);
};

// Copies the scene objects below source into target, skipping those that belong to a tool of
// sources.
void cloneChildren(const std::vector<const InstanceReference*>& sources, CoreNode* source, CoreNode* target);
// Appends node and, in pre-order, its descendants.
void getReferencesOnChildren(const InstanceReference* node, std::vector<const InstanceReference*>& list);

} // namespace kiv::mrl::core
