#pragma once

#include "runtime/TreeItem.h"

#include "kiv/util/DynamicCreator.h"
#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::mrl::core {

class CoreNode;
class Instance;

// A node of the tool tree standing for one instance, which it owns: destroying the node destroys
// the instance, and the children, last first, before it. Each node has three flag columns
// (0 record, 1 low-poly, 2 high-poly) with the states 0 false, 1 true and 2 undetermined, and a
// saved state per column; all start at 1. A node shows undetermined while it is collapsed over a
// subtree that differs from it; its saved state is then its own.
//
// The tree views showing a node or one of its ancestors are told of every change they show: a node
// attached or detached below them, a flag that changed, a new name.
class InstanceReference : public TreeItem, public util::DynamicCreator<InstanceReference> {
public:
    static constexpr int columnCount = 3;
    static constexpr int recordColumn = 0;
    static constexpr int lowPolyColumn = 1;
    static constexpr int highPolyColumn = 2;
    using State = gui::componentinterface::Tree::State;
    static constexpr State unticked = gui::componentinterface::Tree::Unticked;
    static constexpr State ticked = gui::componentinterface::Tree::Ticked;
    static constexpr State undetermined = gui::componentinterface::Tree::Undetermined;

    // Writer flags of getTemplate.
    // Writes "savedata" and "recordedinputvalues".
    static constexpr unsigned int TEMPLATE_WITH_DATA = 0x1;
    // Leaves the nested tools out.
    static constexpr unsigned int TEMPLATE_NO_CHILDREN = 0x10000;
    // Writes the top tool element compressed.
    static constexpr unsigned int TEMPLATE_COMPRESSED = 0x20000;

    // Becomes the instance's tree node; inside an open undo bracket its creation is recorded, so
    // that undoing the bracket takes the node out of the tree again.
    explicit InstanceReference(Instance* instance);
    ~InstanceReference() override;

    // Null only while the node is being destroyed.
    Instance* getInstance() const { return instance; }

    // The tree's nodes as tool tree nodes.
    InstanceReference* getParent() const { return static_cast<InstanceReference*>(TreeItem::getParent()); }
    InstanceReference* getChild(int index) const {
        return static_cast<InstanceReference*>(TreeItem::getChild(index));
    }

    // The instance's name; "" without instance.
    std::string getLabel() const override;
    // The tool's name, shown after the label unless the instance name starts with it or the tool
    // asks for no suffix.
    std::string getSuffix() const override;
    bool labelIsEditable() const override { return true; }
    // Renames the instance as one undo step "Rename"; an empty text gives it its tool's name. The
    // instance makes the name unique.
    void setLabel(const std::string& text) override;

    // Columns outside the three read undetermined and change nothing.
    State getFlag(int column) const override;
    State getSavedFlag(int column) const;
    // Sets the column's state, and the children's when recursive. A definite state of the
    // low-poly or high-poly column shows or hides the instance's nodes accordingly.
    void setFlag(int column, State newState, bool recursive) override;
    // The state given as its number.
    void setFlag(int column, int newState, bool recursive) {
        setFlag(column, static_cast<State>(newState), recursive);
    }
    // Keeps a definite state as the saved state.
    void saveFlag(int column) override;
    // Takes the saved state back (expanding a node).
    void resetFlag(int column) override;
    // Keeps the state and shows undetermined when the subtree differs (collapsing a node).
    void setSemiFlag(int column) override;
    // True when some node of the subtree differs from its parent in the column.
    bool checkFlagDifference(int column) const;
    int getFlagMask() const override { return 7; }
    // The state the node stands for: its saved state while it shows undetermined.
    State getEffectiveFlag(int column) const;

    // The view's id for the instance's tree icon; -1 without view or instance.
    int getIconID(gui::componentinterface::Tree* view) const override;

    // True while the node stands in the tree; false while its deletion or the undoing of its
    // creation keeps it aside.
    bool isAlive() const { return alive; }
    // Marking the last node of an instance not alive takes its published controls off the device
    // list and closes its windows; marking it alive again puts the controls back.
    void setAliveFlag(bool isAlive);

    // Tells the tool objects of this node and of every node below it, in pre-order, that their
    // hierarchy has been created.
    void sendAfterCreateEvent();

    // The nearest node bearing name (its template name when it has one, else its name): first
    // below this node in pre-order, then, with searchUp, each ancestor and its other subtrees.
    // exclude is a subtree already searched. Null when none matches.
    InstanceReference* findReference(const std::string& name, bool searchUp,
                                     const InstanceReference* exclude) const;

    // Shows or hides the scene nodes of this subtree's instances; cameras keep their visibility.
    void setNodeVisibility(bool visible);
    // Shows or hides the scene objects parented below this subtree's nodes that belong to no tool.
    void setNodeChildrenVisibility(bool visible);
    // Shows or hides node and its descendants unless it belongs to a tool; cameras keep their
    // visibility.
    static void setOtherNodeVisibility(CoreNode* node, bool visible);

    // Deletes the tool, its nested tools and their scene nodes as one undo step; the node then
    // belongs to its deletion record. Nothing when the node is not alive.
    void deleteMe(bool withChildren);
    // A copy of the subtree as the last child of the parent; null for the tree root or when
    // nothing could be created.
    InstanceReference* clone() const override;
    // The source tool's scene node matching a copy's scene node; null when none.
    CoreNode* getMatchingNode(const std::vector<const InstanceReference*>& sources,
                              const std::vector<const InstanceReference*>& copies,
                              const CoreNode* node) const;
    // The context menu of the node, built anew.
    util::xml::Element getPopupMenu() const override;
    // Runs the command of the chosen menu item on this node.
    void onMenuEvent(int id) override;

    // The saved form of the node: the "VXK" document for the tree root, a "VXK_Plugin" element
    // for a tool, an empty element without instance.
    util::xml::Element getTemplate(unsigned int flags) const;
    // The "nodeinfo" element listing the instance's scene nodes.
    util::xml::Element getNodeConfiguration() const;

private:
    // Renaming tells the views.
    friend class InstanceReferenceRename;

    static bool isColumn(int column) { return column >= 0 && column < columnCount; }
    bool isTreeRoot() const;
    void appendToolContent(util::xml::Element& plugin, unsigned int flags) const;
    void appendSaveData(util::xml::Element& plugin) const;
    util::xml::Element getParentElement(CoreNode* node) const;
    util::xml::Element compress(const util::xml::Element& plugin) const;
    InstanceReference* findBelow(const std::string& name, bool searchUp,
                                 const InstanceReference* exclude) const;

    State state[columnCount] = {ticked, ticked, ticked};
    State savedState[columnCount] = {ticked, ticked, ticked};
    Instance* instance;
    bool alive = true;
};

} // namespace kiv::mrl::core
