#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class CheckBox;
}

namespace kiv::gui::component {

// The check box's settings as its layout element gives them: the default state, the paint group
// and the tristate flag. The shown state lives in the widget.
class CheckBox : public StdComponent, public componentinterface::CheckBox {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::CheckBox> {
    public:
        Factory();
    };

    explicit CheckBox(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    bool isTriState() const override;
    // Stores the flag only.
    void setTriState(bool newTriState) override;
    State getDefaultState() const override;
    void setDefaultState(State state) override;
    void setPaintGroup(int newPaintGroup) override;
    int getPaintGroup() const override;

protected:
    State defaultState = Unchecked;
    int paintGroup = -1;
    bool triState = false;
};

} // namespace kiv::gui::component
