#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/componentinterface/Menubar.h"
#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::gui::component::qt {
class Menubar;
}

namespace kiv::gui::component {

// The menu bar's stored menu descriptions: copies of the "menu" children of the element last
// given, written back as they are stored. Greying and choosing items never change them.
class Menubar : public StdComponent, public componentinterface::Menubar {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::Menubar> {
    public:
        Factory();
    };

    explicit Menubar(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    // Replaces the stored menus only; the widget rebuilds its menus first.
    void setMenu(const util::xml::Element& menubar) override;
    util::xml::Element& getMenu(int index) override;

protected:
    std::vector<util::xml::Element> storedMenus;

private:
    // Handed out for an index that names no stored menu, emptied each time, so that an owner
    // writing into it changes no menu.
    util::xml::Element noMenu;
};

} // namespace kiv::gui::component
