#pragma once

#include "kiv/gui/Component.h"
#include "kiv/util/xml/Element.h"

#include <cstdint>
#include <string>

namespace kiv::gui {

// The state every component kind shares, read from the common part of its layout element, and
// the kind-independent behaviour: geometry, visibility, tooltips, popup menus and the common
// messages. A kind adds its interface and its widget; its Qt adapter calls the protected helpers
// so that every kind sends the common messages in the same order.
class StdComponent : public Component {
public:
    // Size limit that means "unbounded".
    static constexpr std::int32_t unboundedSize = 0x4FFFFFFF;
    // World size of a component that has no ancestor with a client area.
    static constexpr std::int32_t unboundedWorldSize = 0x3FFFFFFF;

    // Reads the common attributes and child elements of the element.
    explicit StdComponent(const util::xml::Element& element);
    // Broadcasts Destroying before anything is released.
    ~StdComponent() override;

    std::string getLabel() const override;
    void setLabel(const std::string& newLabel) override;
    std::string getToolTip() const override;
    void setToolTip(const std::string& newToolTip) override;
    std::int32_t getToolTipID() const override;
    // Re-applies the tooltips of the whole subtree under the changed inherited id.
    void setToolTipID(std::int32_t newToolTipID) override;
    std::int32_t getID() const override;
    void setID(std::int32_t newID) override;
    Component* find(std::int32_t wantedID) const override;
    Coordinate getSize() const override;
    void setSize(const Coordinate& newSize) override;
    // Raised to the minimum size, then lowered to the maximum size, which thus wins.
    Coordinate limitSize(const Coordinate& wanted) const override;
    Coordinate getPosition() const override;
    void setPosition(const Coordinate& newPosition) override;
    Coordinate getMinSize() const override;
    Coordinate getMaxSize() const override;
    void setMinSize(const Coordinate& newMinSize) override;
    void setMaxSize(const Coordinate& newMaxSize) override;
    Coordinate getDesiredSize() const override;
    void setDesiredSize(const Coordinate& newDesiredSize) override;
    Coordinate getClientSize() const override;
    Coordinate getWorldPosition() const override;
    Coordinate getWorldSize() const override;
    // Showing with propagateUp shows the hidden ancestors too; the children keep their own flags.
    void setVisibility(bool newVisible, bool propagateUp) override;
    bool isVisible() const override;
    // Enabling with propagateUp enables the ancestors too; the children take the new value.
    void enable(bool newEnabled, bool propagateUp) override;
    bool isEnabled() const override;
    std::int32_t getTabStop() const override;
    void setTabStop(std::int32_t newTabStop) override;
    // The common part of the layout element; kinds add their own attributes and children.
    util::xml::Element serialize() const override;
    void setBackground(Background* newBackground) override;
    bool hasBackground() const override;
    void setDefaultPopupMenu(const util::xml::Element& menu) override;
    util::xml::Element getDefaultPopupMenu() const override;
    void setPopupMenu(const util::xml::Element& menu) override;
    util::xml::Element getPopupMenu() const override;
    void onChildPreStart(Component* child) override;
    void onChildPostStop(Component* child) override;

    // A component dies with its parent.
    void parentIsDestroyed() override;
    void onAttach() override;
    // A component taken out of its parent is stopped.
    void onDetach() override;

    // Between the outer frame and the client area; the two are inverse to each other.
    Coordinate normal2Client(const Coordinate& point) const;
    Coordinate client2Normal(const Coordinate& point) const;
    // The own tooltip id, else the nearest ancestor's; -1 when there is none.
    std::int32_t getToolTipIDRecursive() const;
    // The child element names that containers never build as components.
    bool isReservedWord(const std::string& name) const;

protected:
    // start() of every kind: beginStart, set up the widget (containers start their children),
    // show it when visible, count as started, endStart.
    void beginStart();
    void endStart();
    // stop() of every kind: return unless beginStop answers true, stop the children last first,
    // hide the widget, count as stopped, endStop.
    bool beginStop();
    void endStop();
    // Broadcasts one of the common messages with this component's id as value.
    void sendCommonMessage(int code);
    // Broadcasts KeyPressed or KeyReleased for the key; true when a receiver answered, which
    // consumes the key.
    bool sendKeyMessage(int code, std::int32_t key, std::int32_t modifiers);
    // Broadcasts PopupItemChosen for an item id of 0 or more; other ids send nothing.
    void sendPopupChoice(std::int32_t itemID);
    // The pointer entered or left the widget: the effective tooltip id names the component, found
    // from the root, that shows this component's tooltip text meanwhile.
    void onPointerEnter();
    void onPointerLeave();

    Coordinate position;
    Coordinate size;
    Coordinate minSize;
    Coordinate maxSize{unboundedSize, unboundedSize};
    Coordinate desiredSize;
    std::int32_t id = -1;
    bool visible = true;
    bool enabled = true;
    std::int32_t tabStop = -1;
    std::string label;
    std::string toolTip;
    util::xml::Element defaultPopupMenu;
    std::int32_t toolTipID = -1;
    util::xml::Element popupMenu;
    // Owned; released through destroyMe.
    Background* background = nullptr;
    // Qt style sheet text.
    std::string style;

private:
    void readLayout(const util::xml::Element& element);
    void readSizes(const util::xml::Element& element);
    void readFlags(const util::xml::Element& element);
    void readChildElements(const util::xml::Element& element);
    void writeSizes(util::xml::Element& element) const;
    void writeChildElements(util::xml::Element& element) const;
    // Shows text as the label of the tooltip display component, when there is one.
    void showInToolTipDisplay(const std::string& text) const;
};

} // namespace kiv::gui
