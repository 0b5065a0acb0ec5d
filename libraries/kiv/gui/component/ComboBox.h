#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/component/ItemListKind.h"
#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class ComboBox;
}

namespace kiv::gui::component {

// The combo box's item texts and editable flag as its layout element gives them. The item list is
// what the element writes back; the current item and text live in the widget.
class ComboBox : public StdComponent, public ItemListKind<componentinterface::ComboBox> {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::ComboBox> {
    public:
        Factory();
    };

    explicit ComboBox(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    // The current item and text are not written.
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    void insert(const std::string& text, int index) override;
    // The clear of the items, not the one of the factory list every component also holds.
    using ItemListKind::clear;
    bool isEditable() const override;
    void setEditable(bool newEditable) override;

protected:
    bool editable = false;
};

} // namespace kiv::gui::component
