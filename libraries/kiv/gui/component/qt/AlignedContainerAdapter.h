#pragma once

#include "kiv/gui/component/qt/ContainerLayout.h"
#include "kiv/gui/component/qt/PaddedContainerAdapter.h"

namespace kiv::gui::component::qt {

// A padded container kind that also aligns its children as one block: the alignment setters reach
// the layout while the container is started and the next start otherwise.
template <typename Widget, typename Kind>
class AlignedContainerAdapter : public PaddedContainerAdapter<Widget, Kind> {
public:
    using PaddedContainerAdapter<Widget, Kind>::PaddedContainerAdapter;
    using Alignment = typename Kind::Alignment;

    void setVAlign(Alignment alignment) override {
        Kind::setVAlign(alignment);
        applyAlignment(*this, this->vAlign, this->hAlign);
    }
    void setHAlign(Alignment alignment) override {
        Kind::setHAlign(alignment);
        applyAlignment(*this, this->vAlign, this->hAlign);
    }
};

} // namespace kiv::gui::component::qt
