#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/component/AlignedKind.h"
#include "kiv/gui/component/PaddedKind.h"
#include "kiv/gui/component/Sides.h"
#include "kiv/gui/componentinterface/List.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class List;
}

namespace kiv::gui::component {

// The row container's state, read from the "list" element and written back: orientation, frame
// look, padding, margin, alignment, and every child the registry builds.
class List : public StdComponent, public PaddedKind<AlignedKind<componentinterface::List>> {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::List> {
    public:
        Factory();
    };

    explicit List(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    Style getStyle() const override;
    void setStyle(Style newStyle) override;
    void setOrientation(Orientation newOrientation) override;
    Orientation getOrientation() const override;

protected:
    Orientation orientation = OrientationVertical;
    Style frameStyle = StyleNone;
    // Read and written back only.
    Sides margin;
};

} // namespace kiv::gui::component
