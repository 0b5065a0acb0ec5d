#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/component/ColorAttribute.h"
#include "kiv/gui/component/ImagePathsKind.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class Button;
}

namespace kiv::gui::component {

// The button's settings as its layout element gives them: the toggle, flat and default flags,
// the flat colours and the state image paths, stored as written (their bracketed keys are
// replaced each time an image is loaded). Every child element the registry builds becomes a child
// component.
class Button : public StdComponent, public ImagePathsKind<componentinterface::Button> {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::Button> {
    public:
        Factory();
    };

    static constexpr Rgba defaultFlatColor_Default = {0, 0, 0, 0};
    static constexpr Rgba defaultFlatColor_Pressed = {80, 80, 80, 200};
    static constexpr Rgba defaultFlatColor_Hover = {255, 255, 0, 80};

    explicit Button(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    // The "default" flag is not written: the widget takes it over at construction.
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    void setToggable(bool newToggable) override;
    bool isToggable() const override;
    void setFlat(bool newFlat) override;
    bool isFlat() const override;
    void setFlatColor_Default(int r, int g, int b, int a) override;
    void setFlatColor_Pressed(int r, int g, int b, int a) override;
    void setFlatColor_Hover(int r, int g, int b, int a) override;

protected:
    bool defaultButton = false;
    bool toggable = false;
    bool flat = false;
    Rgba flatColorDefault = defaultFlatColor_Default;
    Rgba flatColorPressed = defaultFlatColor_Pressed;
    Rgba flatColorHover = defaultFlatColor_Hover;
};

} // namespace kiv::gui::component
