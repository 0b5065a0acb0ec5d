#pragma once

#include <string_view>

namespace kiv::gui::componentinterface {

// A numeric field. Besides typing, the arrows and the keys, the value can be dragged: a press
// followed by vertical mouse travel steps it once per trigger length of travel (ten steps at a
// time with Shift or Ctrl held, a hundred with both). A right-button release restores the default
// value. Changes an owner makes are reported like the user's.
class Spinner {
public:
    static constexpr std::string_view kindName = "spinner";

    // The spinner's messages, with its id as value; the owner reads the value with getValue.
    enum MessageCode : int {
        // Return or Enter was pressed, or the field lost the keyboard focus.
        EditFinished = 0x4200,
        // Every change of the value, whatever made it.
        ValueChanged = 0x4201
    };

    virtual double getValue() const = 0;
    // The value plus 0.4999999, cut toward zero: positive values round to the nearest integer,
    // halves downward.
    virtual int getIntValue() const = 0;
    // Clamped to the range.
    virtual void setValue(double value) = 0;
    virtual double getMin() const = 0;
    virtual double getMax() const = 0;
    virtual void setMin(double minimum) = 0;
    virtual void setMax(double maximum) = 0;
    virtual double getStep() const = 0;
    virtual void setStep(double step) = 0;
    // Pixels of vertical drag travel per step.
    virtual int getTriggerLength() const = 0;
    virtual void setTriggerLength(int pixels) = 0;
    virtual int getDecimals() const = 0;
    virtual void setDecimals(int decimals) = 0;
    // The shown value does not change.
    virtual void setDefaultValue(double value) = 0;
    virtual double getDefaultValue() const = 0;

protected:
    ~Spinner() = default;
};

} // namespace kiv::gui::componentinterface
