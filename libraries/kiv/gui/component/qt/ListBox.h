#pragma once

#include "kiv/gui/component/ListBox.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QListWidget>

#include <string>

class QListWidgetItem;

namespace kiv::gui::component::qt {

// The list box's QListWidget: one row per item text, in the order of the item list, which the
// owner's operations keep in step with the rows.
class ListBox : public WidgetAdapter<QListWidget, component::ListBox> {
    Q_OBJECT

public:
    // One row per item of the element; no row is current.
    explicit ListBox(const util::xml::Element& element);

    int getItems() const override;
    std::string getItem(int index) const override;
    void insert(const std::string& text, int index) override;
    void remove(int index) override;
    bool contains(const std::string& text) const override;
    void clear() override;
    bool select(int index) override;
    bool select(const std::string& text) override;
    std::string getCurrentText() const override;
    int getCurrentIndex() const override;

public slots:
    void onIndexChanged(int index);
    void onDoubleClicked(QListWidgetItem* item);
};

} // namespace kiv::gui::component::qt
