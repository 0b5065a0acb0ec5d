#include "kiv/gui/component/qt/ListBox.h"

#include "kiv/gui/component/qt/Utf8Text.h"
#include "kiv/util/Message.h"

#include <QListWidgetItem>

namespace kiv::gui::component::qt {

ListBox::ListBox(const util::xml::Element& element) : WidgetAdapter(element) {
    for (const std::string& text : component::ListBox::items) {
        QListWidget::addItem(fromUtf8(text));
    }
    connect(this, &QListWidget::currentRowChanged, this, &ListBox::onIndexChanged);
    connect(this, &QListWidget::itemDoubleClicked, this, &ListBox::onDoubleClicked);
}

int ListBox::getItems() const {
    return QListWidget::count();
}

std::string ListBox::getItem(int index) const {
    const QListWidgetItem* row = QListWidget::item(index);
    return row == nullptr ? std::string() : toUtf8(row->text());
}

void ListBox::insert(const std::string& text, int index) {
    const int row = index < 0 ? QListWidget::count() : index;
    if (row > QListWidget::count()) {
        return;
    }
    QListWidget::insertItem(row, fromUtf8(text));
    component::ListBox::insert(text, row);
}

void ListBox::remove(int index) {
    if (index < 0 || index >= QListWidget::count()) {
        return;
    }
    component::ListBox::remove(index);
    delete QListWidget::takeItem(index);
}

bool ListBox::contains(const std::string& text) const {
    return !QListWidget::findItems(fromUtf8(text), Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty();
}

void ListBox::clear() {
    QListWidget::clear();
    component::ListBox::clear();
}

bool ListBox::select(int index) {
    QListWidget::setCurrentRow(index);
    return true;
}

bool ListBox::select(const std::string& text) {
    const QList<QListWidgetItem*> matches =
        QListWidget::findItems(fromUtf8(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (matches.isEmpty()) {
        return false;
    }
    QListWidget::setCurrentItem(matches.front());
    return true;
}

std::string ListBox::getCurrentText() const {
    const QListWidgetItem* row = QListWidget::currentItem();
    return row == nullptr ? std::string() : toUtf8(row->text());
}

int ListBox::getCurrentIndex() const {
    return QListWidget::currentRow();
}

void ListBox::onIndexChanged(int) {
    sendMessage(util::Message(componentinterface::ListBox::IndexChanged, getID()));
}

void ListBox::onDoubleClicked(QListWidgetItem*) {
    sendMessage(util::Message(componentinterface::ListBox::DoubleClicked, getID()));
}

} // namespace kiv::gui::component::qt

namespace kiv::gui::component {

ListBox::Factory::Factory() : ComponentFactory("listbox") {}

} // namespace kiv::gui::component
