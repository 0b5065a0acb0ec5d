#pragma once

#include "sdk/CInterface.h"

#include "kiv/util/Composite_Dynamic.h"
#include "kiv/util/DynamicObject.h"
#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"
#include "kiv/util/xml/Element.h"

#include <optional>
#include <string>
#include <vector>

namespace kiv::gui {
class Component;
}

namespace kiv::mrl::core::configadaptor {

// One element of a tool's configuration panel as the tool declared it: the model from which any
// number of GUI panels are built, which keeps those panels and the tool's variable in step and
// which reads and writes its share of configuration profiles. An element owns its children and
// never the components built from it; it hears those components and is heard by the
// configuration window.
class Node : public util::DynamicObject, public util::Composite_Dynamic<Node>, public util::MessageNode {
public:
    // Sent to the element's listeners after a user's edit was stored; value 0, no data.
    static constexpr int ConfigurationChanged = 0x6000;

    Node(int id, const std::string& label, const std::string& tooltip, CInterface::Callback* callback);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    // Shows the bound value in every control built from the element.
    virtual void updateComponents() = 0;
    // The element's share of a configuration profile; an element with an empty name for none.
    virtual util::xml::Element getProfile() const = 0;
    // Takes the element's values from the share of a profile its parent hands down.
    virtual void setProfile(const util::xml::Element& profile) = 0;
    // An element with an empty name, except for the template panel.
    virtual util::xml::Element serialize() const;
    // The value of the element with that id in this subtree as a number; 0.0 when none has it.
    virtual double getParameter(int wantedID);
    // Sets the value of the element with that id in this subtree; nothing when none has it.
    virtual void setParameter(int wantedID, double newValue);
    // The element's own value as a number; 0.0 for the kinds without one.
    virtual double _getParameter();
    // Stores a number as the element's own value, without refreshing or telling anyone.
    virtual void _setParameter(double newValue);
    void parentIsDestroyed() override;
    // Forgets a built panel when its top-level component is destroyed.
    void onMessage(const util::Message& message, bool broadcast) override;
    // The element's part of a new panel, owned by the caller; null when nothing was built.
    virtual gui::Component* _createComponent() = 0;

    // This element when it has the id, else the first match in child order, depth first.
    Node* find(int wantedID);
    // The top-level component of the built panel with that index, oldest first; null out of range.
    gui::Component* getRootComponent(int index) const;
    // The component with this element's id inside the built panel with that index; null when out of
    // range or when it has none.
    gui::Component* getComponent(int index) const;
    // Builds one more panel for the element and listens to it; the caller owns it. Null when
    // nothing was built.
    gui::Component* createComponent();

    int getID() const { return id; }
    const std::string& getLabel() const { return label; }
    // Holds the tool's number to the range the item allows (keeping the value the tool declared the
    // item with), a NaN to the allowed value nearest 0;
    // "label" (was → now) when the number changed. Items without a number never change.
    virtual std::optional<std::string> holdToRange();

protected:
    // "label" (was → now) of a held number.
    static std::string heldText(const std::string& label, double was, double held);

public:
    const std::string& getTooltip() const { return tooltip; }
    CInterface::Callback* getCallback() const { return callback; }
    int getComponentCount() const { return static_cast<int>(components.size()); }

protected:
    // What follows a user's action on a control whose code the kind reacts to: when a value was
    // stored, every control shows it and the listeners hear ConfigurationChanged; in any case the
    // tool is told.
    void afterUserEdit(bool stored);
    // Calls the tool's callback with the label inside an undo bracket named after it.
    void notifyTool();

    // What the root and the groups do with all their children, in child order.
    void updateChildComponents();
    void appendChildProfiles(util::xml::Element& share) const;
    void setChildProfiles(const util::xml::Element& share);
    // Appends each child's part of a new panel to the list; a child that builds nothing is skipped.
    void buildChildComponents(gui::Component& list);

    CInterface::Callback* callback;
    int id;
    std::string label;
    std::string tooltip;
    // Not owned; oldest first.
    std::vector<gui::Component*> components;
};

} // namespace kiv::mrl::core::configadaptor
