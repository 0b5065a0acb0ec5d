#include "kiv/gui/component/qt/Menubar.h"

#include "kiv/util/Message.h"
#include "kiv/util/xml/DataInterface.h"

#include <QAction>
#include <QMenu>
#include <QString>

namespace kiv::gui::component {

Menubar::Factory::Factory() : ComponentFactory("menubar") {}

} // namespace kiv::gui::component

namespace kiv::gui::component::qt {

namespace {

// The bar stays usable as an empty row whatever the layout asks for.
constexpr int minimumBarHeight = 23;

bool isGrayed(const util::xml::Element& element) {
    return element.isAttribute("grayed") && element.getAttribute("grayed") == "yes";
}

QString textOf(const util::xml::Element& element) {
    return QString::fromStdString(element.getAttribute("label"));
}

bool isTag(const util::xml::Element& element, const char* name) {
    return element.kind == util::xml::Element::TagKind && element.value == name;
}

} // namespace

Menubar::Menubar(const util::xml::Element& element) : ContainerAdapter(element) {
    connect(&signalMapper, &QSignalMapper::mappedInt, this, &Menubar::sendClickEvent);
    createMenubar(element);
    QMenuBar::setMinimumHeight(minimumBarHeight);
}

void Menubar::setMenu(const util::xml::Element& menubar) {
    createMenubar(menubar);
    component::Menubar::setMenu(menubar);
}

void Menubar::disableItem(int id, bool disable) {
    const auto found = idMap.constFind(id);
    if (found != idMap.constEnd()) {
        found.value()->setEnabled(!disable);
    }
}

void Menubar::onShow() {
    sendCommonMessage(MenuAboutToShow);
}

void Menubar::sendClickEvent(int id) {
    sendMessage(util::Message(ItemChosen, id));
}

void Menubar::createMenubar(const util::xml::Element& menubar) {
    // The menus leave the bar but stay its Qt children: one of them may be emitting right now.
    QMenuBar::clear();
    for (const auto& child : menubar.children) {
        if (isTag(*child, "menu")) {
            QMenu* menu = createMenu(*child);
            QMenuBar::addMenu(menu);
            connect(menu, &QMenu::aboutToShow, this, &Menubar::onShow);
        }
    }
}

QMenu* Menubar::createMenu(const util::xml::Element& description) {
    auto* menu = new QMenu(textOf(description), this);
    if (isGrayed(description)) {
        menu->setDisabled(true);
    }
    for (const auto& child : description.children) {
        if (isTag(*child, "menu")) {
            menu->addMenu(createMenu(*child));
        } else if (isTag(*child, "separator")) {
            menu->addSeparator();
        } else if (isTag(*child, "item")) {
            addItem(*menu, *child);
        }
    }
    return menu;
}

void Menubar::addItem(QMenu& menu, const util::xml::Element& item) {
    QAction* action = menu.addAction(textOf(item));
    action->setEnabled(!isGrayed(item));
    int id = -1;
    util::xml::DataInterface_Const(item).extractAttribute("id", id);
    idMap.insert(id, action);
    signalMapper.setMapping(action, id);
    connect(action, &QAction::triggered, &signalMapper, qOverload<>(&QSignalMapper::map));
}

} // namespace kiv::gui::component::qt
