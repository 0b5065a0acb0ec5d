#pragma once

#include "kiv/gui/component/Border.h"
#include "kiv/gui/component/qt/AlignedContainerAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QFrame>

namespace kiv::gui::component::qt {

// The border as a QFrame drawn in its frame style: while it is started, a box layout made afresh
// at every start holds the child's widget inside the padding, aligned as the border says.
class Border : public AlignedContainerAdapter<QFrame, component::Border> {
    Q_OBJECT

public:
    explicit Border(const util::xml::Element& element);

    // The frame look changes at once.
    void setStyle(Style newStyle) override;

protected:
    void startContent() override;
    void stopContent() override;
};

} // namespace kiv::gui::component::qt
