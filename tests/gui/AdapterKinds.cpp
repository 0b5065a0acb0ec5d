/*
 * Implements a container and a leaf on the Qt widget adapter and registers their factories. A
 * panel builds its children in its constructor, then starts and stops them together with its own
 * layout.
 */
#include "AdapterKinds.h"

#include <QString>

namespace kiv::gui::testkind {

PanelComponent::PanelComponent(const util::xml::Element& element) : StdComponent(element) {
    for (const auto& child : element.children) {
        if (child->kind == util::xml::Element::TagKind && !isReservedWord(child->value)) {
            insertAt(Component::instance()->create(*child), -1);
        }
    }
}

gui::qt::QBoxLayoutLimited* Panel::boxLayout() const {
    return qobject_cast<gui::qt::QBoxLayoutLimited*>(layout());
}

// The layout must be in place before the children start, since it is to hold their widgets.
void Panel::startContent() {
    setLayout(new gui::qt::QBoxLayoutLimited);
    for (int index = 0; index < getChildCount(); ++index) {
        getChild(index)->start();
    }
}

void Panel::stopContent() {
    for (int index = getChildCount() - 1; index >= 0; --index) {
        getChild(index)->stop();
    }
    // Deleting a layout leaves the widgets alone, and boxLayout returns null from here on.
    delete layout();
}

// The base class has read the label already; this call passes it on to the QLabel's text.
Tag::Tag(const util::xml::Element& element) : WidgetAdapter(element) {
    setLabel(getLabel());
}

void Tag::setLabel(const std::string& newLabel) {
    setText(QString::fromStdString(newLabel));
    StdComponent::setLabel(newLabel);
}

void registerAdapterKinds() {
    Component::instance()->registerFactory(new Panel::Factory);
    Component::instance()->registerFactory(new Tag::Factory);
}

} // namespace kiv::gui::testkind
