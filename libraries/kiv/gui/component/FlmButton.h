#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/component/ColorAttribute.h"
#include "kiv/gui/component/ImagePathsKind.h"
#include "kiv/gui/componentinterface/FlmButton.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class FlmButton;
}

namespace kiv::gui::component {

// The menu button's settings as its layout element gives them: three image paths, stored as
// written, and the "delay" and "focusmarkercolor" values, which are only kept and written back.
// Every child element the registry builds becomes a child component; the first one is the
// content of the floating menu. Children are not written back.
class FlmButton : public StdComponent, public ImagePathsKind<componentinterface::FlmButton> {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::FlmButton> {
    public:
        Factory();
    };

    static constexpr Rgba defaultFocusMarkerColor = {0, 0, 0, 255};

    explicit FlmButton(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    void setFocusMarkerColor(int r, int g, int b, int a) override;

protected:
    int delay = 0;
    Rgba focusMarkerColor = defaultFocusMarkerColor;
};

} // namespace kiv::gui::component
