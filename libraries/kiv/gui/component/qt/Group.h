#pragma once

#include "kiv/gui/component/Group.h"
#include "kiv/gui/component/qt/AlignedContainerAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QGroupBox>

#include <string>

namespace kiv::gui::component::qt {

// The group as a framed QGroupBox titled with the label: while it is started, a box layout made
// afresh at every start holds the child's widget inside the padding, aligned as the group says.
class Group : public AlignedContainerAdapter<QGroupBox, component::Group> {
    Q_OBJECT

public:
    explicit Group(const util::xml::Element& element);

    // The title, through Qt's translation lookup.
    void setLabel(const std::string& newLabel) override;

protected:
    void startContent() override;
    void stopContent() override;
};

} // namespace kiv::gui::component::qt
