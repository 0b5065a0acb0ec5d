#pragma once

#include "kiv/gui/component/Spinner.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QDoubleSpinBox>
#include <QPoint>

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace kiv::gui::component::qt {

// The spinner's QDoubleSpinBox. A press followed by vertical travel of the held left button steps
// the value once per trigger length of travel, while the pointer is put back where the press
// happened after every move, so a drag can go on without limit. The wheel never changes the value,
// so that a surrounding scroll area scrolls instead. Disabled means read-only here: the field
// keeps its look and the focus but cannot be edited. The spinner sends no key messages.
class Spinner : public WidgetAdapter<QDoubleSpinBox, component::Spinner> {
    Q_OBJECT

public:
    // The widget shows the default value, within the range and decimals of the element.
    explicit Spinner(const util::xml::Element& element);

    double getValue() const override;
    // Clamped to the int range.
    int getIntValue() const override;
    void setValue(double value) override;
    double getMin() const override;
    double getMax() const override;
    void setMin(double newMin) override;
    void setMax(double newMax) override;
    double getStep() const override;
    void setStep(double newStep) override;
    int getDecimals() const override;
    void setDecimals(int newDecimals) override;

    // Read-only instead of disabled.
    void enable(bool enabled, bool propagateUp) override;
    // While started, not read-only.
    bool isEnabled() const override;

public slots:
    void onEditFinish();
    void onValueChanged(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void report(int code);
    // One move of the held left button: the vertical travel since the press, in whole trigger
    // lengths, becomes steps; the pointer goes back to the press position.
    void drag(QMouseEvent* event);

    // Screen pixels.
    QPoint pressPosition;
    // The vertical travel since the press that has not yet become steps; upward counts positive.
    int dragRemainder = 0;
};

} // namespace kiv::gui::component::qt
