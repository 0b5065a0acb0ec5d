#include "kiv/gui/component/qt/Group.h"

#include "kiv/gui/component/qt/ContainerLayout.h"

#include <QLayout>
#include <QString>

namespace kiv::gui::component {

Group::Factory::Factory() : ComponentFactory("group") {}

} // namespace kiv::gui::component

namespace kiv::gui::component::qt {

Group::Group(const util::xml::Element& element) : AlignedContainerAdapter(element) {
    setLabel(getLabel());
    // The layout's own title is shown as written; only later titles are translated.
    QGroupBox::setTitle(QString::fromStdString(getLabel()));
    QGroupBox::setFlat(false);
}

void Group::setLabel(const std::string& newLabel) {
    QGroupBox::setTitle(tr(newLabel.c_str()));
    StdComponent::setLabel(newLabel);
}

void Group::startContent() {
    installBoxLayout(*this, padding);
    // With the layout in place the size limits reach it too.
    setMinSize(getMinSize());
    setMaxSize(getMaxSize());
    applyAlignment(*this, vAlign, hAlign);
    if (Component* child = getChild(0)) {
        child->start();
    }
}

void Group::stopContent() {
    stopChildrenInLayout(*this, QGroupBox::layout());
    delete QGroupBox::layout();
}

} // namespace kiv::gui::component::qt
