#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/component/AlignedKind.h"
#include "kiv/gui/component/PaddedKind.h"
#include "kiv/gui/component/Sides.h"
#include "kiv/gui/componentinterface/Border.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class Border;
}

namespace kiv::gui::component {

// The framed single-child container's state, read from the "border" element and written back:
// frame look, padding, margin, alignment and the first child the registry builds.
class Border : public StdComponent, public PaddedKind<AlignedKind<componentinterface::Border>> {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::Border> {
    public:
        Factory();
    };

    explicit Border(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    Style getStyle() const override;
    void setStyle(Style newStyle) override;

protected:
    Style frameStyle = StyleNormal;
    // Read and written back only.
    Sides margin;
};

} // namespace kiv::gui::component
