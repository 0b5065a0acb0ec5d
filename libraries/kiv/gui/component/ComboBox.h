#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::gui::component::qt {
class ComboBox;
}

namespace kiv::gui::component {

// The combo box's item texts and editable flag as its layout element gives them. The item list is
// what the element writes back; the current item and text live in the widget.
class ComboBox : public StdComponent, public componentinterface::ComboBox {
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

    int getItems() const override;
    std::string getItem(int index) const override;
    void insert(const std::string& text, int index) override;
    void remove(int index) override;
    bool contains(const std::string& text) const override;
    void clear() override;
    bool isEditable() const override;
    void setEditable(bool newEditable) override;

protected:
    std::vector<std::string> items;
    bool editable = false;
};

} // namespace kiv::gui::component
