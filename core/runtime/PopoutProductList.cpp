/*
 * Fills the pop-out lists of the tool palettes. populatePopoutProductList sorts the visible tools
 * into one group per palette and hands each wanted group to _populatePopoutProductList, which
 * takes the tools' components out of their old rows, destroys those rows and lays the same
 * components into new ones. The components are reused from one filling to the next, so they must
 * leave a row before it is destroyed.
 */
#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "runtime/ToolPalette.h"
#include "windows/MainWindowIds.h"

#include "kiv/gui/Component.h"
#include "kiv/util/AbstractFactory.h"
#include "kiv/util/Singleton.h"
#include "kiv/util/xml/Element.h"

#include <algorithm>
#include <array>

namespace kiv::mrl::core {

namespace {

constexpr int productsPerRow = 3;

gui::Component* newRow() {
    util::xml::Element row = util::xml::Tag("list");
    row.setAttribute("type", "horizontal");
    return util::Singleton<util::AbstractFactory<gui::Component>>::instance()->create(row);
}

} // namespace

void LibraryManager::populatePopoutProductList(gui::Component* paletteRoot, int mask) const {
    if (!paletteRoot) {
        return;
    }
    std::array<std::vector<Tool*>, paletteCount> palettes;
    for (int index = 0; index < getTools(); ++index) {
        Tool* tool = getTool(index);
        if (tool && tool->isVisible()) {
            palettes[static_cast<std::size_t>(slotOf(paletteOf(*tool)))].push_back(tool);
        }
    }
    for (int slot = 0; slot < paletteCount; ++slot) {
        gui::Component* button = paletteRoot->find(paletteButtonIds[static_cast<std::size_t>(slot)]);
        // The mask picks the palettes to rebuild; the others keep their present lists.
        if (!(mask & paletteMaskBit(static_cast<Palette>(slot))) || !button) {
            continue;
        }
        std::vector<Tool*>& tools = palettes[static_cast<std::size_t>(slot)];
        // Tools that sortTool ranks equal keep their registry order.
        std::stable_sort(tools.begin(), tools.end(), sortTool);
        _populatePopoutProductList(tools, button->find(MainWindowId::paletteProducts));
        // Only a button already running is restarted, with its new rows in place; an idle one
        // stays idle.
        if (button->isStarted()) {
            button->stop();
            button->start();
        }
    }
}

void LibraryManager::_populatePopoutProductList(const std::vector<Tool*>& tools, gui::Component* list) {
    if (!list) {
        return;
    }
    for (Tool* tool : tools) {
        gui::Component* product = tool->getPopoutProduct();
        if (gui::Component* row = product ? product->getParent() : nullptr) {
            *row >> product;
        }
    }
    // Going from the last child down keeps the remaining indices valid while children disappear.
    for (int index = list->getChildCount() - 1; index >= 0; --index) {
        list->getChild(index)->destroyMe();
    }
    gui::Component* row = nullptr;
    for (std::size_t position = 0; position < tools.size(); ++position) {
        // Seven tools give rows of three, three and one. A tool without a product still uses up
        // its position, so its row comes out shorter.
        if (position % productsPerRow == 0) {
            row = newRow();
            if (row) {
                list->insertAt(row, -1);
            }
        }
        gui::Component* product = tools[position]->getPopoutProduct();
        if (row && product) {
            row->insertAt(product, -1);
        }
        if (row && list->isStarted()) {
            row->start();
        }
    }
}

void LibraryManager::destroyPaletteComponents() const {
    for (int index = 0; index < getTools(); ++index) {
        if (Tool* tool = getTool(index)) {
            tool->destroyPaletteComponents();
        }
    }
}

} // namespace kiv::mrl::core
