/*
 * Forwards the combo box operations to the widget and turns the widget's signals into messages.
 * insert, remove, clear and select hold a QuietScope, so the signals they cause end in report
 * without a message, while the user's typing and choosing get through. Text is converted between
 * std::string and QString on the way in and out.
 */
#include "kiv/gui/component/qt/ComboBox.h"

#include "kiv/gui/component/qt/Utf8Text.h"
#include "kiv/util/Message.h"

namespace kiv::gui::component::qt {

namespace {

// Sets a flag for the length of a scope.
class QuietScope {
public:
    explicit QuietScope(bool& flag) : flag(flag) { flag = true; }
    // Sets false and not the earlier value, so scopes on one flag must not be nested.
    ~QuietScope() { flag = false; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    bool& flag;
};

} // namespace

ComboBox::ComboBox(const util::xml::Element& element) : WidgetAdapter(element) {
    QComboBox::setInsertPolicy(QComboBox::InsertAtBottom);
    QComboBox::setEditable(editable);
    for (const std::string& text : items) {
        QComboBox::addItem(fromUtf8(text));
    }
    // Connected after the filling, so that the first item becoming current reports nothing.
    connect(this, &QComboBox::editTextChanged, this, &ComboBox::onTextChanged);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ComboBox::onIndexChanged);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &ComboBox::onActivated);
}

int ComboBox::getItems() const {
    return QComboBox::count();
}

std::string ComboBox::getItem(int index) const {
    return toUtf8(QComboBox::itemText(index));
}

void ComboBox::insert(const std::string& text, int index) {
    const QuietScope scope(quiet);
    // A negative index appends: with three items, -1 becomes 3. The first item put into an empty
    // box becomes current, which is one signal the scope silences.
    QComboBox::insertItem(index < 0 ? QComboBox::count() : index, fromUtf8(text));
    component::ComboBox::insert(text, index);
}

void ComboBox::remove(int index) {
    const QuietScope scope(quiet);
    component::ComboBox::remove(index);
    // Removing the current item moves the current index, so this too has to run inside the scope.
    QComboBox::removeItem(index);
}

bool ComboBox::contains(const std::string& text) const {
    return QComboBox::findText(fromUtf8(text)) >= 0;
}

void ComboBox::clear() {
    const QuietScope scope(quiet);
    QComboBox::clear();
    component::ComboBox::clear();
}

bool ComboBox::select(int index) {
    const QuietScope scope(quiet);
    QComboBox::setCurrentIndex(index);
    return true;
}

bool ComboBox::select(const std::string& text) {
    const QuietScope scope(quiet);
    const int index = QComboBox::findText(fromUtf8(text));
    if (index >= 0) {
        QComboBox::setCurrentIndex(index);
        return true;
    }
    if (QComboBox::isEditable()) {
        // The text is not added as an item and the current index stays, so hasCustomText can be
        // true afterwards.
        QComboBox::setEditText(fromUtf8(text));
        return true;
    }
    return false;
}

std::string ComboBox::getCurrentText() const {
    return toUtf8(QComboBox::currentText());
}

int ComboBox::getCurrentIndex() const {
    return QComboBox::currentIndex();
}

// Without a current item itemText gives an empty string, so any typed text is custom. With "a"
// current, a typed "b" is custom too, even if "b" is another item that has not been chosen yet.
bool ComboBox::hasCustomText() const {
    return QComboBox::isEditable() &&
           QComboBox::itemText(QComboBox::currentIndex()) != QComboBox::currentText();
}

bool ComboBox::isEditable() const {
    return QComboBox::isEditable();
}

void ComboBox::setEditable(bool newEditable) {
    component::ComboBox::setEditable(newEditable);
    QComboBox::setEditable(newEditable);
}

void ComboBox::onTextChanged(const QString&) {
    report(TextChanged);
}

void ComboBox::onIndexChanged(int) {
    report(IndexChanged);
}

// Qt also emits activated when the user picks the item that is already current, so this message
// can come without an IndexChanged.
void ComboBox::onActivated(int) {
    report(Activated);
}

void ComboBox::report(int code) {
    if (!quiet) {
        sendMessage(util::Message(code, getID()));
    }
}

} // namespace kiv::gui::component::qt

namespace kiv::gui::component {

ComboBox::Factory::Factory() : ComponentFactory("combobox") {}

} // namespace kiv::gui::component
