#pragma once

#include "kiv/gui/component/Scroll.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QScrollArea>

class QFrame;

namespace kiv::gui::component::qt {

// The scroll area: the child's widget sits in a frameless content frame that the QScrollArea
// resizes to its viewport, and the user scrolls once the content cannot shrink to fit. The
// content frame lives as long as the scroll area; its layout is made afresh at every start.
class Scroll : public WidgetAdapter<QScrollArea, component::Scroll> {
public:
    explicit Scroll(const util::xml::Element& element);

    // The child's widget goes to the top of the content frame's layout.
    void onChildPreStart(Component* child) override;
    void onChildPostStop(Component* child) override;

protected:
    void startContent() override;
    // The content frame and its emptied layout stay.
    void stopContent() override;

private:
    QFrame* contentFrame() const;
};

} // namespace kiv::gui::component::qt
