#include "kiv/gui/component/qt/Label.h"

#include "kiv/gui/component/qt/AlignmentFlags.h"
#include "kiv/gui/component/qt/FrameStyle.h"
#include "kiv/gui/component/qt/Utf8Text.h"

#include <QColor>
#include <QPalette>
#include <QPixmap>

namespace kiv::gui::component::qt {

namespace {

// Layouts disable labels to show them as quiet descriptions; the style's disabled text is nearly the
// window's own grey and cannot be read there. A third of the way from text to window stays
// readable and still looks dimmed.
void keepDisabledTextReadable(QLabel& label) {
    QPalette palette = label.palette();
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor dimmed((2 * text.red() + window.red()) / 3, (2 * text.green() + window.green()) / 3,
                        (2 * text.blue() + window.blue()) / 3);
    // Rich text is drawn in the text colour when disabled, plain text in the window text colour.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, dimmed);
    palette.setColor(QPalette::Disabled, QPalette::Text, dimmed);
    label.setPalette(palette);
}

} // namespace

Label::Label(const util::xml::Element& element) : WidgetAdapter(element) {
    setLabel(component::Label::getLabel());
    applyAlignment();
    QLabel::setWordWrap(wrapping);
    setStyle(component::Label::frameStyle);
    QLabel::setTextFormat(Qt::RichText);
    keepDisabledTextReadable(*this);
    applyInteraction();
}

std::string Label::getLabel() const {
    return toUtf8(QLabel::text());
}

void Label::setLabel(const std::string& newLabel) {
    QLabel::setText(tr(newLabel.c_str()));
    component::Label::setLabel(newLabel);
}

void Label::setStyle(Style newStyle) {
    component::Label::setStyle(newStyle);
    applyFrameStyle(*this, newStyle);
}

void Label::setVAlign(Alignment alignment) {
    component::Label::setVAlign(alignment);
    applyAlignment();
}

void Label::setHAlign(Alignment alignment) {
    component::Label::setHAlign(alignment);
    applyAlignment();
}

void Label::wrap(bool newWrapping) {
    QLabel::setWordWrap(newWrapping);
    component::Label::wrap(newWrapping);
}

bool Label::isWrapping() const {
    return QLabel::wordWrap();
}

void Label::setInteraction(int newInteraction) {
    component::Label::setInteraction(newInteraction);
    applyInteraction();
}

void Label::setImagePath(const std::string& path) {
    imageApplied = false;
    if (path.empty()) {
        // The QLabel's text is empty while it shows an image, so this removes the image; clearing
        // first, since QLabel ignores a text equal to the one it holds.
        const std::string text = getLabel();
        QLabel::clear();
        setLabel(text);
    } else {
        QPixmap pixmap;
        if (pixmap.load(tr(parseString(path).c_str()))) {
            setMinSize({pixmap.width(), pixmap.height()});
            setMaxSize({pixmap.width(), pixmap.height()});
            QLabel::setPixmap(pixmap);
        }
        // A path that does not load is not tried again by later starts.
        imageApplied = true;
    }
    component::Label::setImagePath(path);
}

void Label::startContent() {
    if (!imageApplied) {
        setImagePath(parseString(imagePath));
    }
}

void Label::applyAlignment() {
    QLabel::setAlignment(alignmentFlags(vAlign, hAlign));
}

void Label::applyInteraction() {
    Qt::TextInteractionFlags flags = Qt::NoTextInteraction;
    if ((interaction & InteractionSelectable) != 0) {
        flags |= Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard;
    }
    if ((interaction & InteractionHyperlinks) != 0) {
        // Once on, opening links stays on: clearing the bit only takes the link flags away.
        QLabel::setOpenExternalLinks(true);
        flags |= Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard;
    }
    QLabel::setTextInteractionFlags(flags);
}

} // namespace kiv::gui::component::qt

namespace kiv::gui::component {

Label::Factory::Factory() : ComponentFactory("label") {}

} // namespace kiv::gui::component
