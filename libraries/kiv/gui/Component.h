#pragma once

#include "kiv/util/AbstractFactory.h"
#include "kiv/util/Composite_Dynamic.h"
#include "kiv/util/DynamicObject.h"
#include "kiv/util/MessageNode.h"
#include "kiv/util/xml/Element.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kiv::gui {

class Background;
class StdComponent;

// What owners program against: a node of a window's component tree, built from a layout element
// through the component registry, owning its children and broadcasting its events as messages.
// A kind's own operations are reached through bindInterface.
class Component : public util::DynamicObject,
                  public util::Composite_Dynamic<Component>,
                  public util::MessageNode,
                  public util::AbstractFactory<Component> {
public:
    // A position (x, y) or a size (width, height), in pixels.
    struct Coordinate {
        std::int32_t x = 0;
        std::int32_t y = 0;

        friend bool operator==(const Coordinate& a, const Coordinate& b) { return a.x == b.x && a.y == b.y; }
        friend bool operator!=(const Coordinate& a, const Coordinate& b) { return !(a == b); }
    };

    // The messages every component broadcasts. The value is the sender's id unless noted.
    enum MessageCode : int {
        StartBegins = 0x4000,
        StartEnded = 0x4001,
        StopBegins = 0x4002,
        StopEnded = 0x4003,
        SizeChanged = 0x4004,
        PositionChanged = 0x4005,
        Destroying = 0x4006,
        // The value is the id of the chosen item; only ids of 0 or more are sent.
        PopupItemChosen = 0x4007,
        FocusGained = 0x4008,
        FocusLost = 0x4009,
        PointerEntered = 0x400A,
        PointerLeft = 0x400B,
        // Dialogs only: Ctrl+Z and Ctrl+Y released without Shift and Alt.
        UndoShortcut = 0x400C,
        RedoShortcut = 0x400D,
        // The value is the Qt key code and the data points to a KeyRecord. A receiver that
        // answers the message consumes the key.
        KeyPressed = 0x400E,
        KeyReleased = 0x400F
    };

    // The data of the key messages.
    struct KeyRecord {
        std::int32_t key = 0;
        std::int32_t modifiers = 0;
    };

    using MessageSpace = std::pair<std::int32_t, std::int32_t>;

    ~Component() override;

    virtual std::string getType() const = 0;
    // The kind's block of message codes, end exclusive.
    virtual MessageSpace getReservedMessageSpace() const = 0;
    virtual std::string getLabel() const = 0;
    virtual void setLabel(const std::string& newLabel) = 0;
    virtual std::string getToolTip() const = 0;
    virtual void setToolTip(const std::string& newToolTip) = 0;
    virtual std::int32_t getToolTipID() const = 0;
    virtual void setToolTipID(std::int32_t newToolTipID) = 0;
    virtual std::int32_t getID() const = 0;
    virtual void setID(std::int32_t newID) = 0;
    // Searches below this component only: the direct children first, then each child's subtree
    // in child order. Null when nothing has the id.
    virtual Component* find(std::int32_t id) const = 0;
    virtual void redraw() = 0;
    // The native widget.
    virtual void* getHandle() const = 0;
    virtual Coordinate getSize() const = 0;
    virtual void setSize(const Coordinate& newSize) = 0;
    virtual Coordinate limitSize(const Coordinate& wanted) const = 0;
    virtual Coordinate getPosition() const = 0;
    virtual void setPosition(const Coordinate& newPosition) = 0;
    virtual Coordinate getMinSize() const = 0;
    virtual Coordinate getMaxSize() const = 0;
    virtual void setMinSize(const Coordinate& newMinSize) = 0;
    virtual void setMaxSize(const Coordinate& newMaxSize) = 0;
    virtual Coordinate getDesiredSize() const = 0;
    virtual void setDesiredSize(const Coordinate& newDesiredSize) = 0;
    // True when the component places its children in a client area of its own.
    virtual bool hasClientSpace() const = 0;
    virtual Coordinate getClientSize() const = 0;
    // Relative to the nearest ancestor with a client area.
    virtual Coordinate getWorldPosition() const = 0;
    virtual Coordinate getWorldSize() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isStarted() const = 0;
    virtual void setVisibility(bool visible, bool propagateUp) = 0;
    // The own flag and the parent's effective state.
    virtual bool isVisible() const = 0;
    virtual void enable(bool enabled, bool propagateUp) = 0;
    virtual bool isEnabled() const = 0;
    virtual std::int32_t getTabStop() const = 0;
    virtual void setTabStop(std::int32_t newTabStop) = 0;
    // The component as layout XML.
    virtual util::xml::Element serialize() const = 0;
    virtual void highlight(bool on) = 0;
    // Takes ownership of the background (null removes it) and destroys the one held before.
    virtual void setBackground(Background* newBackground) = 0;
    virtual bool hasBackground() const = 0;
    virtual void grabKeyboardInput() = 0;
    virtual void releaseKeyboardInput() = 0;
    // Replaces the bracketed keys set with setEnv, this component's pairs first (oldest first),
    // then each ancestor's.
    virtual std::string parseString(std::string text);
    // An empty value removes an existing key; a key that is not set yet is appended, even empty.
    virtual void setEnv(const std::string& key, const std::string& value);
    virtual void setDefaultPopupMenu(const util::xml::Element& menu) = 0;
    virtual util::xml::Element getDefaultPopupMenu() const = 0;
    virtual void setPopupMenu(const util::xml::Element& menu) = 0;
    // The own popup menu, else the nearest ancestor's; an element with an empty name when none.
    virtual util::xml::Element getPopupMenu() const = 0;
    // Called by a child at the beginning of its start() and at the end of its stop().
    virtual void onChildPreStart(Component* child) = 0;
    virtual void onChildPostStop(Component* child) = 0;
    // The kind's interface part of this object, as the kind's interface pointer.
    virtual void* _getInterfacePtr() = 0;

    // Points `out` at this component's interface of that kind, or sets it to null when the
    // component is of another kind. The kind is told by its type name alone: each interface
    // names its kind in `kindName`.
    template <typename Interface> void bindInterface(Interface*& out) {
        out = getType() == Interface::kindName ? static_cast<Interface*>(_getInterfacePtr()) : nullptr;
    }

private:
    // StdComponent is the one implementation every kind builds on, so it may rely on that.
    friend class StdComponent;
    Component();

    using EnvironmentPair = std::pair<std::string, std::string>;
    // Oldest first.
    std::vector<EnvironmentPair> environment;
};

} // namespace kiv::gui
