#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class Spinner;
}

namespace kiv::gui::component {

// The spinner's settings as its layout element or the last setter gave them: default value,
// range, step, decimals and drag trigger length. They are written back as they are, not compared
// with one another; the current value lives in the widget only and is never written.
class Spinner : public StdComponent, public componentinterface::Spinner {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::Spinner> {
    public:
        Factory();
    };

    static constexpr double initialDefaultValue = 0;
    static constexpr double initialMin = 0;
    static constexpr double initialMax = 1;
    static constexpr double initialStep = 0.01;
    static constexpr int initialDecimals = 4;
    static constexpr int initialTriggerLength = 1;

    explicit Spinner(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    double getMin() const override;
    double getMax() const override;
    void setMin(double newMin) override;
    void setMax(double newMax) override;
    double getStep() const override;
    void setStep(double newStep) override;
    // Applies from the next drag move on.
    int getTriggerLength() const override;
    void setTriggerLength(int pixels) override;
    int getDecimals() const override;
    void setDecimals(int newDecimals) override;
    void setDefaultValue(double value) override;
    double getDefaultValue() const override;

protected:
    double defaultValue = initialDefaultValue;
    double minimum = initialMin;
    double maximum = initialMax;
    double step = initialStep;
    int decimals = initialDecimals;
    int triggerLength = initialTriggerLength;
};

} // namespace kiv::gui::component
