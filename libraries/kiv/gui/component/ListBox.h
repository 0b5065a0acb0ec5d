#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/componentinterface/ListBox.h"
#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::gui::component::qt {
class ListBox;
}

namespace kiv::gui::component {

// The list box's item texts as its layout element gives them and as the owner edits them; they
// are written back in row order. The current row lives in the widget.
class ListBox : public StdComponent, public componentinterface::ListBox {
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

    int getItems() const override;
    std::string getItem(int index) const override;
    void insert(const std::string& text, int index) override;
    void remove(int index) override;
    bool contains(const std::string& text) const override;
    void clear() override;

protected:
    std::vector<std::string> items;
};

} // namespace kiv::gui::component
