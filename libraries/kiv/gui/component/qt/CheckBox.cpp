/*
 * Maps between the component's three states and Qt's, and turns Qt state changes into StateChanged
 * messages. setValue and setState go through setCheckStateQuietly, whose flag makes onStateChange
 * drop the signal; ordinary clicks and group painting are reported. A paintGroup other than -1
 * changes the mouse handling: the press changes the box, the move spreads its state, and the
 * release is kept from toggling it again.
 */
#include "kiv/gui/component/qt/CheckBox.h"

#include "kiv/util/Message.h"

#include <QMouseEvent>
#include <QWidget>

namespace kiv::gui::component::qt {

namespace {

Qt::CheckState toQt(CheckBox::State state) {
    switch (state) {
    case CheckBox::Checked:
        return Qt::Checked;
    case CheckBox::Undetermined:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

bool isState(CheckBox::State state) {
    return state == CheckBox::Unchecked || state == CheckBox::Checked || state == CheckBox::Undetermined;
}

// The end of the parent chain, whether or not the widgets on the way are windows.
QWidget* topmostAncestor(QWidget* widget) {
    while (QWidget* parent = widget->parentWidget()) {
        widget = parent;
    }
    return widget;
}

} // namespace

CheckBox::CheckBox(const util::xml::Element& element) : WidgetAdapter(element) {
    connect(this, &QCheckBox::stateChanged, this, &CheckBox::onStateChange);
    setLabel(getLabel());
    // Quiet, because stateChanged is already connected and building the box must send nothing.
    setCheckStateQuietly(toQt(defaultState));
}

void CheckBox::setLabel(const std::string& newLabel) {
    QCheckBox::setText(tr(newLabel.c_str()));
    StdComponent::setLabel(newLabel);
}

// An undetermined box counts as false here; getState tells it from an unchecked one.
bool CheckBox::getValue() const {
    return checkState() == Qt::Checked;
}

void CheckBox::setValue(bool checked) {
    setCheckStateQuietly(checked ? Qt::Checked : Qt::Unchecked);
}

CheckBox::State CheckBox::getState() const {
    switch (checkState()) {
    case Qt::Checked:
        return Checked;
    case Qt::PartiallyChecked:
        return Undetermined;
    default:
        return Unchecked;
    }
}

void CheckBox::setState(State state) {
    // A value outside the three states is ignored; toQt alone would turn it into Unchecked.
    if (isState(state)) {
        setCheckStateQuietly(toQt(state));
    }
}

bool CheckBox::isTriState() const {
    return QCheckBox::isTristate();
}

void CheckBox::setTriState(bool newTriState) {
    QCheckBox::setTristate(newTriState);
    component::CheckBox::setTriState(newTriState);
}

void CheckBox::onStateChange(int) {
    if (!quiet) {
        sendMessage(util::Message(StateChanged, getID()));
    }
}

void CheckBox::mousePressEvent(QMouseEvent* event) {
    if (paintGroup != -1) {
        // Not quiet, so the message goes out on the press. Qt steps a tristate box from unchecked
        // to partially checked to checked and round again.
        nextCheckState();
    }
    QCheckBox::mousePressEvent(event);
}

void CheckBox::mouseMoveEvent(QMouseEvent* event) {
    if (paintGroup != -1 && event->buttons() == Qt::LeftButton && !hitButton(event->pos())) {
        paintOver(*event);
    }
    QCheckBox::mouseMoveEvent(event);
}

void CheckBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        setState(getDefaultState());
    }
    if (paintGroup == -1) {
        QCheckBox::mouseReleaseEvent(event);
        return;
    }
    // The press has already changed the box; disabling it drops the pressed look, so that the
    // release does not toggle it a second time.
    QWidget::setEnabled(false);
    QCheckBox::mouseReleaseEvent(event);
    QWidget::setEnabled(true);
}

void CheckBox::nextCheckState() {
    QCheckBox::nextCheckState();
}

void CheckBox::setCheckStateQuietly(Qt::CheckState qtState) {
    // Qt emits stateChanged from inside setCheckState, so the flag is still set when onStateChange
    // runs.
    quiet = true;
    setCheckState(qtState);
    quiet = false;
}

void CheckBox::paintOver(const QMouseEvent& event) {
    QWidget* top = topmostAncestor(this);
    // Qt keeps sending the moves to the pressed box, so the box under the pointer has to be looked
    // up from the top of the widget tree.
    auto* other = qobject_cast<CheckBox*>(top->childAt(top->mapFromGlobal(event.globalPos())));
    if (other != nullptr && other != this && other->getPaintGroup() == paintGroup) {
        // The other box reports this under its own ID; further moves within it change nothing and
        // send nothing.
        other->setCheckState(checkState());
    }
}

} // namespace kiv::gui::component::qt

namespace kiv::gui::component {

CheckBox::Factory::Factory() : ComponentFactory("checkbox") {}

} // namespace kiv::gui::component
