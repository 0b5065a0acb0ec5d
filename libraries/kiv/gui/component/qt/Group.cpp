#include "kiv/gui/component/qt/Group.h"

#include "kiv/gui/component/qt/ContainerLayout.h"

#include <QLayout>
#include <QProxyStyle>
#include <QRect>
#include <QString>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace kiv::gui::component {

Group::Factory::Factory() : ComponentFactory("group") {}

} // namespace kiv::gui::component

namespace kiv::gui::component::qt {

namespace {

// The application's style sizes a group's title by its glyphs' ink and cuts the text it draws there,
// so a title ending in a narrow glyph lost it. The title's room is widened to the text's advance,
// within the box.
class WholeTitleStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control == CC_GroupBox && subControl == SC_GroupBoxLabel && group != nullptr) {
            const int advance = group->fontMetrics.horizontalAdvance(group->text);
            rect.setWidth(std::max(rect.width(), std::min(advance + 2, group->rect.right() - rect.left() + 1)));
        }
        return rect;
    }
};

QStyle& wholeTitleStyle() {
    static WholeTitleStyle* const style = new WholeTitleStyle;
    return *style;
}

} // namespace

Group::Group(const util::xml::Element& element) : AlignedContainerAdapter(element) {
    setLabel(getLabel());
    // The layout's own title is shown as written; only later titles are translated.
    QGroupBox::setTitle(QString::fromStdString(getLabel()));
    QGroupBox::setFlat(false);
    QGroupBox::setStyle(&wholeTitleStyle());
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
