#pragma once

#include <string>
#include <string_view>

namespace kiv::gui::componentinterface {

// A view of an owner's tree of nodes: a label column and, to its left, any number of flag
// (tick-box) columns, each with a tick box in the header. The view owns no node: the owner keeps
// the nodes and hands the top one over with setContent. What the user does reaches the nodes
// through their virtual operations and the owner through the messages below.
class Tree {
public:
    static constexpr std::string_view kindName = "tree";

    class Node;

    // The state of one tick box, of a node or of a column header.
    enum State : int { Unticked = 0, Ticked = 1, Undetermined = 2 };

    // The tree's messages, with a null data pointer; owners tell the sender by its id.
    enum MessageCode : int {
        // The node structure under the content changed. Value 0.
        LayoutChanged = 0x4280,
        // The selection changed. Value 0.
        SelectionChanged = 0x4281,
        // The user toggled a column's header tick box. Value: the flag column.
        HeaderFlagToggled = 0x4282,
        // The user double-clicked the label of an item, or pressed Return or Enter on the current one.
        // Value 0.
        DoubleClicked = 0x4283
    };

    // The node structure under the content changed: refresh and tell the owner.
    virtual void nodeLayoutChanged() = 0;
    // The number of flag columns; new columns start undetermined, without icons.
    virtual void setFlags(int count) = 0;
    virtual int getFlags() const = 0;
    // The header states and default states of the flag columns, numbered from 0. Out of range
    // columns are ignored by the setters and answer Unticked.
    virtual State getFlag(int column) const = 0;
    virtual void setFlag(int column, State state) = 0;
    virtual State getDefaultState(int column) const = 0;
    virtual void setDefaultState(int column, State state) = 0;
    // Gives the column icons for its three states instead of check boxes; the paths may hold
    // bracketed keys.
    virtual void setCustomFlagRepresentation(int column, const std::string& falsePath,
                                             const std::string& truePath,
                                             const std::string& undeterminedPath) = 0;
    virtual bool hasCustomFlagRepresentation(int column) const = 0;
    // The stored path; empty out of range and for an unknown state.
    virtual std::string getCustomFlagPath(int column, State state) const = 0;
    // Does nothing: rows are always asked again.
    virtual void updateNode(Node* node) = 0;
    // Shows the subtree of the node, with the node itself as the single top row when showRoot is
    // set, else with its children as the top rows. Null shows nothing.
    virtual void setContent(Node* node, bool showRoot) = 0;
    virtual Node* getContent() const = 0;
    // Makes the shown node the current item, scrolled to the top. Unlike other program-made
    // changes, this selection is told to the nodes and reported like the user's.
    virtual void select(Node* node) = 0;
    // The node of the current item; the content when nothing is current and the content is not a
    // row; null without content.
    virtual Node* getSelected() const = 0;
    // Starts in-place editing of a shown node's label.
    virtual void editNode(Node* node) = 0;
    // The id of the icon with that path in the view's icon cache, added when new; stable for the
    // life of the view.
    virtual int getIconID(const std::string& path) = 0;

protected:
    ~Tree() = default;
};

} // namespace kiv::gui::componentinterface
