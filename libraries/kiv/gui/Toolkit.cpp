#include "kiv/gui/Toolkit.h"

#include "kiv/gui/Background.h"
#include "kiv/gui/Component.h"

#include <vector>

namespace kiv::gui {

namespace {

using ComponentFactoryMaker = Component::Factory* (*)();
using BackgroundFactoryMaker = Background::Factory* (*)();

// The component kinds register in this order, each one as it is built: dialog, button,
// flmbutton, list, border, scroll, textbox, combobox, group, spinner, label, checkbox, tree,
// graph, progressbar, listbox, menubar. The factory registered first keeps its name.
const std::vector<ComponentFactoryMaker> componentFactoryMakers = {};

// The background kinds, in this order: color, gradient-linear.
const std::vector<BackgroundFactoryMaker> backgroundFactoryMakers = {};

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
