#pragma once

#include "kiv/gui/component/Border.h"
#include "kiv/gui/component/qt/ContainerAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QFrame>

namespace kiv::gui::component::qt {

// The border as a QFrame drawn in its frame style: while it is started, a box layout made afresh
// at every start holds the child's widget inside the padding, aligned as the border says.
class Border : public ContainerAdapter<QFrame, component::Border> {
    Q_OBJECT

public:
    explicit Border(const util::xml::Element& element);

    // The frame look changes at once; the other setters reach the layout while it is started and
    // the next start otherwise.
    void setStyle(Style newStyle) override;
    void setVAlign(Alignment alignment) override;
    void setHAlign(Alignment alignment) override;
    void setPadding(int top, int right, int bottom, int left) override;
    void setPadding(Direction direction, int value) override;
    int getPadding(Direction direction) const override;

protected:
    void startContent() override;
    void stopContent() override;
};

} // namespace kiv::gui::component::qt
