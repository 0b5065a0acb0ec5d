#pragma once

#include <string_view>

namespace kiv::gui::componentinterface {

// A two- or three-state check box. Only the user's changes are reported: what an owner sets
// through this interface is silent, so the owner can mirror a setting without hearing it back.
// Boxes that share a paint group can be set by pressing one and dragging across the others.
class CheckBox {
public:
    static constexpr std::string_view kindName = "checkbox";

    // The box's message, with its id as value; the owner reads the new state with getState.
    enum MessageCode : int { StateChanged = 0x4240 };

    enum State : int { Unchecked = 0, Checked = 1, Undetermined = 2 };

    // True only when checked; the undetermined state reads false.
    virtual bool getValue() const = 0;
    virtual void setValue(bool checked) = 0;
    virtual State getState() const = 0;
    // A value outside Unchecked..Undetermined changes nothing.
    virtual void setState(State state) = 0;
    virtual bool isTriState() const = 0;
    virtual void setTriState(bool triState) = 0;
    // The state a right-button click restores.
    virtual State getDefaultState() const = 0;
    // The shown state does not change.
    virtual void setDefaultState(State state) = 0;
    // -1 takes the box out of every paint group.
    virtual void setPaintGroup(int paintGroup) = 0;
    virtual int getPaintGroup() const = 0;

protected:
    ~CheckBox() = default;
};

} // namespace kiv::gui::componentinterface
