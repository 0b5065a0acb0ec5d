#pragma once

#include "kiv/gui/component/TextBox.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QLineEdit>

#include <string>

namespace kiv::gui::component::qt {

// The text box's QLineEdit. A read-only box can be selected and copied from but not changed; a
// disabled one is greyed and takes no input.
class TextBox : public WidgetAdapter<QLineEdit, component::TextBox> {
    Q_OBJECT

public:
    // The line edit shows the default text.
    explicit TextBox(const util::xml::Element& element);

    std::string getText() const override;
    // Through tr, so that a translation may replace the text.
    void setText(const std::string& text) override;

public slots:
    void onEditFinish();
};

} // namespace kiv::gui::component::qt
