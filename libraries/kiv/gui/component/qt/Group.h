#pragma once

#include "kiv/gui/component/Group.h"
#include "kiv/gui/component/qt/ContainerAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QGroupBox>

#include <string>

namespace kiv::gui::component::qt {

// The group as a framed QGroupBox titled with the label: while it is started, a box layout made
// afresh at every start holds the child's widget inside the padding, aligned as the group says.
class Group : public ContainerAdapter<QGroupBox, component::Group> {
    Q_OBJECT

public:
    explicit Group(const util::xml::Element& element);

    // The title, through Qt's translation lookup.
    void setLabel(const std::string& newLabel) override;
    // Setters reach the layout while the group is started and the next start otherwise.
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
