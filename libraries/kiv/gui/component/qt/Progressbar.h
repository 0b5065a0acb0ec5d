#pragma once

#include "kiv/gui/component/Progressbar.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QProgressBar>

namespace kiv::gui::component::qt {

// The progress bar's QProgressBar: range 0 to 100 and no text once started; a fraction f shows
// as f x 100, truncated.
class Progressbar : public WidgetAdapter<QProgressBar, component::Progressbar> {
public:
    explicit Progressbar(const util::xml::Element& element);

    // Read back from the bar, so a fraction the bar refused is not reported.
    float getValue() const override;
    // A fraction outside the bar's range leaves the bar as it was; it is stored all the same.
    void setValue(float newFraction) override;

protected:
    void startContent() override;
};

} // namespace kiv::gui::component::qt
