#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/component/ItemListKind.h"
#include "kiv/gui/componentinterface/ListBox.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class ListBox;
}

namespace kiv::gui::component {

// The list box's item texts as its layout element gives them and as the owner edits them; they
// are written back in row order. The current row lives in the widget.
class ListBox : public StdComponent, public ItemListKind<componentinterface::ListBox> {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::ListBox> {
    public:
        Factory();
    };

    explicit ListBox(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    // The current row is not written.
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    void insert(const std::string& text, int index) override;
    // The clear of the items, not the one of the factory list every component also holds.
    using ItemListKind::clear;
};

} // namespace kiv::gui::component
