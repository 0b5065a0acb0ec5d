#pragma once

#include "kiv/gui/component/Label.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QLabel>

#include <string>

namespace kiv::gui::component::qt {

// The label's QLabel. Texts are rich text; an image path is loaded by the first start after it
// was set, and the label is then pinned to the image's size.
class Label : public WidgetAdapter<QLabel, component::Label> {
public:
    explicit Label(const util::xml::Element& element);

    // The text the QLabel holds, as UTF-8 like the text put in: empty while an image is shown,
    // since the image replaces it.
    std::string getLabel() const override;
    // A text replaces a shown image.
    void setLabel(const std::string& newLabel) override;

    void setStyle(Style newStyle) override;
    void setVAlign(Alignment alignment) override;
    void setHAlign(Alignment alignment) override;
    void wrap(bool newWrapping) override;
    bool isWrapping() const override;
    void setInteraction(int newInteraction) override;
    // A path that does not load leaves the text or image shown, and the sizes, as they were.
    void setImagePath(const std::string& path) override;

protected:
    void startContent() override;

private:
    void applyAlignment();
    void applyInteraction();
};

} // namespace kiv::gui::component::qt
