#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/componentinterface/Scroll.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class Scroll;
}

namespace kiv::gui::component {

// The scroll area's state: no attributes of its own, and as content the first child the
// registry builds from the "scroll" element.
class Scroll : public StdComponent, public componentinterface::Scroll {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::Scroll> {
    public:
        Factory();
    };

    explicit Scroll(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;
};

} // namespace kiv::gui::component
