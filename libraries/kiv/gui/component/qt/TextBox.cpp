/*
 * Carries UTF-8 text between the component and a QLineEdit, and turns the end of an edit into a
 * message.
 */
#include "kiv/gui/component/qt/TextBox.h"

#include "kiv/gui/component/qt/Utf8Text.h"
#include "kiv/util/Message.h"

namespace kiv::gui::component::qt {

TextBox::TextBox(const util::xml::Element& element) : WidgetAdapter(element) {
    QLineEdit::setReadOnly(readOnly);
    QLineEdit::setText(fromUtf8(defaultText));
    connect(this, &QLineEdit::editingFinished, this, &TextBox::onEditFinish);
}

std::string TextBox::getText() const {
    return toUtf8(QLineEdit::text());
}

void TextBox::setText(const std::string& text) {
    QLineEdit::setText(tr(text.c_str()));
}

// QLineEdit emits editingFinished on Return and on loss of focus, not for setText, so text set by
// the program sends no message.
void TextBox::onEditFinish() {
    sendMessage(util::Message(EditFinished, getID()));
}

} // namespace kiv::gui::component::qt

namespace kiv::gui::component {

TextBox::Factory::Factory() : ComponentFactory("textbox") {}

} // namespace kiv::gui::component
