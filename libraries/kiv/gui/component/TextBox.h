#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/componentinterface/TextBox.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class TextBox;
}

namespace kiv::gui::component {

// The text box's settings as its layout element gives them: read-only or not, and the default
// text. The text shown and edited lives in the widget only and is never written back.
class TextBox : public StdComponent, public componentinterface::TextBox {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::TextBox> {
    public:
        Factory();
    };

    explicit TextBox(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    void setDefaultText(const std::string& text) override;
    std::string getDefaultText() const override;

protected:
    bool readOnly = false;
    std::string defaultText;
};

} // namespace kiv::gui::component
