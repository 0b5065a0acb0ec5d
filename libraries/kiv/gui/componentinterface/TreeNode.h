#pragma once

#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/util/Composite_Dynamic.h"
#include "kiv/util/DynamicObject.h"
#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::gui::componentinterface {

// An item of a tree view. Owners derive their nodes from it and keep owning them; the views only
// ask the nodes and tell them what the user did. A node owns its children; attaching or detaching
// a child anywhere below a view's content tells that view.
//
// A node and the views that show it never leave each other dangling: a destroyed view leaves the
// node's list of views, and a destroyed content node leaves its views empty.
class Tree::Node : public util::DynamicObject, public util::Composite_Dynamic<Tree::Node> {
public:
    Node() = default;
    // Empties the views that show this node, then leaves the parent (whose views hear of it) and
    // destroys the children, the last first, without telling anyone.
    ~Node() override;

    // A node dies with its parent.
    void parentIsDestroyed() override;

    // The text of the label column.
    virtual std::string getLabel() const = 0;
    // Shown after the label, joined by " - ", when not empty.
    virtual std::string getSuffix() const;
    virtual bool labelIsEditable() const;
    virtual void onBeginEdit();
    virtual void onEndEdit();
    // The new label after an in-place edit; called only when it differs from getLabel().
    virtual void setLabel(const std::string& newLabel);
    // The state in a flag column; with recursive set, the descendants take it too. Nodes that
    // want the change shown tell their views with notifyViews.
    virtual void setFlag(int column, State state, bool recursive);
    // Undetermined in the base.
    virtual State getFlag(int column) const;
    virtual void saveFlag(int column);
    // The row was expanded while the column showed undetermined: show the own state again.
    virtual void resetFlag(int column);
    // The row was collapsed: the column may show undetermined to sum up differing descendants.
    virtual void setSemiFlag(int column);
    // Bit k set: the node has a tick box in flag column k.
    virtual int getFlagMask() const;
    virtual bool isChecked(int column) const;
    // A copy for a drag with Ctrl held; null when none can be made. The copy may already stand in
    // some parent.
    virtual Node* clone() const = 0;
    // The icon's id in the view's icon cache (from the view's getIconID); negative for none.
    virtual int getIconID(Tree* view) const;
    // The context menu as a popup element; an element without name and children for none.
    virtual util::xml::Element getPopupMenu() const;
    // The id of the chosen popup item.
    virtual void onMenuEvent(int itemID);
    // Called once per column of the node's row.
    virtual void onSelect();
    virtual void onUnSelect();
    void onChildPostAttach(Node* child, int index) override;
    void onChildPostDetach(Node* child, int index) override;

    // The views whose content this node is, in the order they registered. The views keep the list.
    void addView(Tree* view);
    void removeView(Tree* view);
    const std::vector<Tree*>& getViews() const { return views; }

protected:
    // Tells the views of this node and of every ancestor, nearest first, that the structure
    // below their content changed.
    void notifyViews() const;

private:
    // Not owned.
    std::vector<Tree*> views;
};

} // namespace kiv::gui::componentinterface
