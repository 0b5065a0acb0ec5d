/*
 * Shows an instance's configuration panel in a window and works its controls by label, as a user
 * would. The constructor builds the panel from the configuration tree, and press() and shown()
 * reach a control through widget(), which goes from label to tree node, to component, to Qt
 * widget. When a step of that finds nothing, widget() returns null and both report a failure.
 */
#include "ProbePanel.h"

#include "config/Node.h"
#include "runtime/Instance.h"

#include "kiv/gui/Component.h"

#include <standin/CommandResult.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace kiv::mrl::adaptor::maya::test {

namespace {

using core::configadaptor::Node;

// The control of the panel with that label, depth first; a group of the same label is passed by.
const Node* findElement(const Node& node, const std::string& label) {
    for (int index = 0; index < node.getChildCount(); ++index) {
        const Node* child = node.getChild(index);
        if (child->getLabel() == label && child->getChildCount() == 0) {
            return child;
        }
        if (const Node* found = findElement(*child, label)) {
            return found;
        }
    }
    return nullptr;
}

MStatus failure(const std::string& text) {
    return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: " + text);
}

// setValue alone does not emit editingFinished; the Return key does, as when a user ends an entry.
// A number outside the spinner's range is clamped to the nearest bound and not refused.
void typeNumber(QDoubleSpinBox& spinner, double number) {
    spinner.setValue(number);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&spinner, &press);
}

} // namespace

ProbePanel::ProbePanel(core::Instance& instance) : instance(instance) {
    if (!instance.getConfigRoot()) {
        return;
    }
    window.setLayout(new QVBoxLayout);
    panel = instance.getConfigRoot()->createComponent();
    if (!panel) {
        return;
    }
    window.layout()->addWidget(static_cast<QWidget*>(panel->getHandle()));
    panel->start();
    window.show();
}

// This body runs before the members are destroyed, so the component is told to go while the window
// still stands.
ProbePanel::~ProbePanel() {
    if (panel) {
        panel->destroyMe();
    }
}

QWidget* ProbePanel::widget(const std::string& label) const {
    const Node* element = panel ? findElement(*instance.getConfigRoot(), label) : nullptr;
    gui::Component* control = element ? panel->find(element->getID()) : nullptr;
    return control ? static_cast<QWidget*>(control->getHandle()) : nullptr;
}

MStatus ProbePanel::press(const std::string& label, const std::string& value) {
    QWidget* control = widget(label);
    // qobject_cast gives null for a null pointer, so a label that was not found falls through to
    // the last branch.
    if (auto* spinner = qobject_cast<QDoubleSpinBox*>(control)) {
        bool isNumber = false;
        const double number = QString::fromStdString(value).toDouble(&isNumber);
        if (!isNumber) {
            return failure("the spinner " + label + " takes a number, not '" + value + "'");
        }
        typeNumber(*spinner, number);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const int index = combo->findText(QString::fromStdString(value));
        if (index < 0) {
            return failure("the combo box " + label + " has no item '" + value + "'");
        }
        combo->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand. It goes out even when the item was already the current one.
        emit combo->activated(index);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (!value.empty()) {
            return failure(label + " is clicked and takes no value");
        }
        // Check boxes come here too: a click toggles them, so pressing twice restores the state.
        button->click();
    } else {
        return failure("no control " + label + " on the panel");
    }
    return MStatus::kSuccess;
}

MStatus ProbePanel::shown(const std::string& label, MString& text) const {
    QWidget* control = widget(label);
    if (const auto* spinner = qobject_cast<const QDoubleSpinBox*>(control)) {
        text = MString(standin::CommandResult::formatNumber(spinner->value()));
    } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        // Only controls with a value are read; a plain push button ends in the failure below, and
        // text then stays as it was.
        text = MString(combo->currentText().toStdString());
    } else if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        text = box->isChecked() ? "1" : "0";
    } else {
        return failure("no control " + label + " with a value on the panel");
    }
    return MStatus::kSuccess;
}

} // namespace kiv::mrl::adaptor::maya::test
