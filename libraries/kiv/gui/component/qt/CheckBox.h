#pragma once

#include "kiv/gui/component/CheckBox.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QCheckBox>

#include <string>

class QMouseEvent;

namespace kiv::gui::component::qt {

// The check box's QCheckBox. Changes made through the interface are made quietly; every other
// change of the Qt state is the user's and is reported. With a paint group, a press changes the
// box at once and dragging the pressed mouse over the other boxes of the group gives them this
// box's state. A right-button click restores the default state.
class CheckBox : public WidgetAdapter<QCheckBox, component::CheckBox> {
    Q_OBJECT

public:
    // The widget starts in the default state; the tristate flag is stored only.
    explicit CheckBox(const util::xml::Element& element);

    // The button text, through tr.
    void setLabel(const std::string& newLabel) override;

    bool getValue() const override;
    void setValue(bool checked) override;
    State getState() const override;
    void setState(State state) override;
    bool isTriState() const override;
    void setTriState(bool newTriState) override;

public slots:
    void onStateChange(int qtState);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void nextCheckState() override;

private:
    void setCheckStateQuietly(Qt::CheckState qtState);
    // Gives the box of this paint group under the pointer this box's state.
    void paintOver(const QMouseEvent& event);

    bool quiet = false;
};

} // namespace kiv::gui::component::qt
