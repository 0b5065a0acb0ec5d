#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/component/qt/ContainerAdapter.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"
#include "kiv/gui/qt/QBoxLayoutLimited.h"
#include "kiv/util/xml/Element.h"

#include <QFrame>
#include <QLabel>

#include <string>

// Two small kinds built on the Qt widget adapter, standing in for the real kinds: "panel" is a
// container (a QFrame whose box layout holds its children's widgets), "tag" a leaf (a QLabel that
// shows its label).
namespace kiv::gui::testkind {

class PanelComponent : public StdComponent {
public:
    // Builds every child element that is not a reserved word through the registry.
    explicit PanelComponent(const util::xml::Element& element);

    std::string getType() const override { return "panel"; }
    MessageSpace getReservedMessageSpace() const override { return {0, 0}; }
    void* _getInterfacePtr() override { return this; }
};

class Panel : public component::qt::ContainerAdapter<QFrame, PanelComponent> {
    Q_OBJECT

public:
    class Factory : public ComponentFactory<Panel> {
    public:
        Factory() : ComponentFactory("panel") {}
    };

    using ContainerAdapter::ContainerAdapter;

    // The layout while started, else null.
    gui::qt::QBoxLayoutLimited* boxLayout() const;

protected:
    void startContent() override;
    void stopContent() override;
};

class TagComponent : public StdComponent {
public:
    using StdComponent::StdComponent;

    std::string getType() const override { return "tag"; }
    MessageSpace getReservedMessageSpace() const override { return {0, 0}; }
    void* _getInterfacePtr() override { return this; }
};

class Tag : public component::qt::WidgetAdapter<QLabel, TagComponent> {
public:
    class Factory : public ComponentFactory<Tag> {
    public:
        Factory() : ComponentFactory("tag") {}
    };

    explicit Tag(const util::xml::Element& element);

    void setLabel(const std::string& newLabel) override;
};

// Adds both kinds to the component registry.
void registerAdapterKinds();

} // namespace kiv::gui::testkind
