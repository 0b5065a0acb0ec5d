#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/component/AlignedKind.h"
#include "kiv/gui/component/PaddedKind.h"
#include "kiv/gui/component/Sides.h"
#include "kiv/gui/componentinterface/Group.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class Group;
}

namespace kiv::gui::component {

// The group box's state, read from the "group" element and written back: padding, margin,
// alignment and the first child the registry builds. The title is the common label.
class Group : public StdComponent, public PaddedKind<AlignedKind<componentinterface::Group>> {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::Group> {
    public:
        Factory();
    };

    explicit Group(const util::xml::Element& element);

    std::string getType() const override;
    // The button kind's block; the group sends none of its codes.
    MessageSpace getReservedMessageSpace() const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

protected:
    // Read and written back only.
    Sides margin;
};

} // namespace kiv::gui::component
