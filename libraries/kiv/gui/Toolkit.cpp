#include "kiv/gui/Toolkit.h"

#include "kiv/gui/Background.h"
#include "kiv/gui/Component.h"
#include "kiv/gui/background/Color.h"
#include "kiv/gui/background/Gradient_Linear.h"
#include "kiv/gui/component/Border.h"
#include "kiv/gui/component/Button.h"
#include "kiv/gui/component/CheckBox.h"
#include "kiv/gui/component/ComboBox.h"
#include "kiv/gui/component/Dialog.h"
#include "kiv/gui/component/FlmButton.h"
#include "kiv/gui/component/Graph.h"
#include "kiv/gui/component/Group.h"
#include "kiv/gui/component/Label.h"
#include "kiv/gui/component/List.h"
#include "kiv/gui/component/ListBox.h"
#include "kiv/gui/component/Menubar.h"
#include "kiv/gui/component/Progressbar.h"
#include "kiv/gui/component/Scroll.h"
#include "kiv/gui/component/Spinner.h"
#include "kiv/gui/component/TextBox.h"
#include "kiv/gui/component/Tree.h"

#include <vector>

namespace kiv::gui {

namespace {

using ComponentFactoryMaker = Component::Factory* (*)();
using BackgroundFactoryMaker = Background::Factory* (*)();

// The component kinds register in this order, each one as it is built: dialog, button,
// flmbutton, list, border, scroll, textbox, combobox, group, spinner, label, checkbox, tree,
// graph, progressbar, listbox, menubar. The factory registered first keeps its name.
const std::vector<ComponentFactoryMaker> componentFactoryMakers = {
    []() -> Component::Factory* { return new component::Dialog::Factory; },
    []() -> Component::Factory* { return new component::Button::Factory; },
    []() -> Component::Factory* { return new component::FlmButton::Factory; },
    []() -> Component::Factory* { return new component::List::Factory; },
    []() -> Component::Factory* { return new component::Border::Factory; },
    []() -> Component::Factory* { return new component::Scroll::Factory; },
    []() -> Component::Factory* { return new component::TextBox::Factory; },
    []() -> Component::Factory* { return new component::ComboBox::Factory; },
    []() -> Component::Factory* { return new component::Group::Factory; },
    []() -> Component::Factory* { return new component::Spinner::Factory; },
    []() -> Component::Factory* { return new component::Label::Factory; },
    []() -> Component::Factory* { return new component::CheckBox::Factory; },
    []() -> Component::Factory* { return new component::Tree::Factory; },
    []() -> Component::Factory* { return new component::Graph::Factory; },
    []() -> Component::Factory* { return new component::Progressbar::Factory; },
    []() -> Component::Factory* { return new component::ListBox::Factory; },
    []() -> Component::Factory* { return new component::Menubar::Factory; },
};

const std::vector<BackgroundFactoryMaker> backgroundFactoryMakers = {
    []() -> Background::Factory* { return new background::Color::Factory; },
    []() -> Background::Factory* { return new background::Gradient_Linear::Factory; },
};

template <typename Family, typename Maker>
void registerAll(util::AbstractFactory<Family>& registry, const std::vector<Maker>& makers) {
    for (const Maker make : makers) {
        registry.registerFactory(make());
    }
}

} // namespace

void init() {
    registerAll(*Component::instance(), componentFactoryMakers);
    registerAll(*Background::instance(), backgroundFactoryMakers);
}

void quit() {
    Background::instance()->clear();
    Component::instance()->clear();
}

} // namespace kiv::gui
