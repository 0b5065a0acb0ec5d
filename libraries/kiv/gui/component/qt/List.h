#pragma once

#include "kiv/gui/component/List.h"
#include "kiv/gui/component/qt/AlignedContainerAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QFrame>

namespace kiv::gui::component::qt {

// The row container as a QFrame: while it is started, a box layout made afresh at every start
// lines up the children's widgets with the padding as contents margins and no spacing.
class List : public AlignedContainerAdapter<QFrame, component::List> {
public:
    explicit List(const util::xml::Element& element);

    // The frame look changes at once.
    void setStyle(Style newStyle) override;
    // Reaches the layout while the list is started and the next start otherwise.
    void setOrientation(Orientation newOrientation) override;
    // The layout's direction while started, the stored orientation otherwise.
    Orientation getOrientation() const override;

protected:
    void startContent() override;
    void stopContent() override;
    void applyOrientation();
};

} // namespace kiv::gui::component::qt
