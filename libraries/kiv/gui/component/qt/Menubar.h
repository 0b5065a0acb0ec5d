#pragma once

#include "kiv/gui/component/Menubar.h"
#include "kiv/gui/component/qt/ContainerAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QMap>
#include <QMenuBar>
#include <QSignalMapper>

class QAction;
class QMenu;

namespace kiv::gui::component::qt {

// The menu bar as a QMenuBar built from the stored menu descriptions. Choosing an item sends
// ItemChosen with the item's id; opening a top-level menu sends MenuAboutToShow. Menus and
// actions of earlier builds are never deleted before the bar, so a receiver may rebuild the bar
// from inside the signal that reached it.
class Menubar : public ContainerAdapter<QMenuBar, component::Menubar> {
    Q_OBJECT

public:
    explicit Menubar(const util::xml::Element& element);

    void setMenu(const util::xml::Element& menubar) override;
    void disableItem(int id, bool disable) override;

public slots:
    void onShow();
    void sendClickEvent(int id);

private:
    // Replaces the menus the bar shows by those of the element.
    void createMenubar(const util::xml::Element& menubar);
    QMenu* createMenu(const util::xml::Element& menu);
    void addItem(QMenu& menu, const util::xml::Element& item);

    QSignalMapper signalMapper;
    // The action built last for each item id.
    QMap<int, QAction*> idMap;
};

} // namespace kiv::gui::component::qt
