#pragma once

#include "kiv/gui/component/AlignmentAttributes.h"
#include "kiv/util/xml/Element.h"

namespace kiv::gui::component {

// The alignment operations of a kind whose interface names them, over the two stored values the
// "valign" and "halign" attributes give.
template <typename Interface> class AlignedKind : public Interface {
public:
    using Alignment = typename Interface::Alignment;

    Alignment getVAlign() const override { return vAlign; }
    Alignment getHAlign() const override { return hAlign; }
    void setVAlign(Alignment alignment) override { vAlign = alignment; }
    void setHAlign(Alignment alignment) override { hAlign = alignment; }

protected:
    ~AlignedKind() = default;

    void readAlignmentAttributes(const util::xml::Element& element) {
        vAlign = static_cast<Alignment>(readVAlign(element));
        hAlign = static_cast<Alignment>(readHAlign(element));
    }
    void writeAlignmentAttributes(util::xml::Element& element) const {
        writeAlignment(element, vAlign, hAlign);
    }

    Alignment vAlign = Interface::AlignDefault;
    Alignment hAlign = Interface::AlignDefault;
};

} // namespace kiv::gui::component
