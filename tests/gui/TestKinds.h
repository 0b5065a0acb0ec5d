#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/util/xml/Element.h"

#include <cstdint>
#include <string>
#include <string_view>

// Two small component kinds without widgets, standing in for the real kinds: "box" is a container
// that builds its child elements through the registry, "frame" a box with a client area inside a
// border. Each has an interface of its own, reached with bindInterface.
namespace kiv::gui::testkind {

class BoxInterface {
public:
    static constexpr std::string_view kindName = "box";
    virtual int getStartCount() const = 0;

protected:
    ~BoxInterface() = default;
};

class FrameInterface {
public:
    static constexpr std::string_view kindName = "frame";
    virtual std::int32_t getBorder() const = 0;

protected:
    ~FrameInterface() = default;
};

class Box : public StdComponent, public BoxInterface {
public:
    // The box's own messages: the child hooks, with the child's id as value.
    enum BoxMessage : int { ChildPreStart = 0x4400, ChildPostStop = 0x4401 };

    class Factory : public ComponentFactory<Box> {
    public:
        Factory() : ComponentFactory("box") {}
    };

    explicit Box(const util::xml::Element& element);

    std::string getType() const override { return "box"; }
    MessageSpace getReservedMessageSpace() const override { return {0x4400, 0x4440}; }
    void redraw() override {}
    void* getHandle() const override { return nullptr; }
    bool hasClientSpace() const override { return false; }
    void start() override;
    void stop() override;
    bool isStarted() const override { return started; }
    util::xml::Element serialize() const override;
    void highlight(bool) override {}
    void grabKeyboardInput() override {}
    void releaseKeyboardInput() override {}
    void onChildPreStart(Component* child) override;
    void onChildPostStop(Component* child) override;
    void* _getInterfacePtr() override { return static_cast<BoxInterface*>(this); }
    int getStartCount() const override { return startCount; }

    using StdComponent::onPointerEnter;
    using StdComponent::onPointerLeave;

private:
    bool started = false;
    int startCount = 0;
};

class Frame : public Box, public FrameInterface {
public:
    class Factory : public ComponentFactory<Frame> {
    public:
        Factory() : ComponentFactory("frame") {}
    };

    // The "border" attribute gives the width of the border around the client area.
    explicit Frame(const util::xml::Element& element);

    std::string getType() const override { return "frame"; }
    bool hasClientSpace() const override { return true; }
    Coordinate getClientSize() const override;
    void* _getInterfacePtr() override { return static_cast<FrameInterface*>(this); }
    std::int32_t getBorder() const override { return border; }

private:
    std::int32_t border = 0;
};

// Adds both kinds to the component registry and the probe background to the background registry.
void registerTestKinds();

} // namespace kiv::gui::testkind
