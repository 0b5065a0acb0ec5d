#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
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
class List : public StdComponent, public componentinterface::List {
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
    Alignment getVAlign() const override;
    Alignment getHAlign() const override;
    void setVAlign(Alignment alignment) override;
    void setHAlign(Alignment alignment) override;
    void setPadding(int top, int right, int bottom, int left) override;
    void setPadding(Direction direction, int value) override;
    int getPadding(Direction direction) const override;
    void setOrientation(Orientation newOrientation) override;
    Orientation getOrientation() const override;

protected:
    Orientation orientation = OrientationVertical;
    Style frameStyle = StyleNone;
    Sides padding;
    // Read and written back only.
    Sides margin;
    Alignment vAlign = AlignDefault;
    Alignment hAlign = AlignDefault;
};

} // namespace kiv::gui::component
