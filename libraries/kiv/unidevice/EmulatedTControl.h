#pragma once

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/ControlTarget.h"

namespace kiv::unidevice {

class EmulatedTrinaryDevice;

// A -1 .. +1 control built from two others: the positive source's value minus the negative
// source's. A source that is destroyed is forgotten; the control then reads 0 and matches no
// identity.
class EmulatedTControl : public Control, public ControlTarget {
public:
    // Reads both sources from now on; neither may be null.
    EmulatedTControl(EmulatedTrinaryDevice* emulator, Control* positive, Control* negative);
    ~EmulatedTControl() override;

    // The emulator's control identity followed by the identities of the sources still there, each
    // marked with its role in the attribute "te_direction".
    util::xml::Element getIdentifier() const override;
    // Both sources are there, and the identity names the emulator's control and holds exactly two
    // control children, one naming the positive source and one the negative, in either order.
    bool isThisMe(const util::xml::Element& identity) const override;
    double get() const override;
    // Null once that source is destroyed.
    Control* getPositive() const { return positive; }
    Control* getNegative() const { return negative; }
    void controlDestroyed(Control* control) override;

    // How many levels of control identities this control's identity nests, its own included.
    int identityDepth() const;

    // The identity a control of the emulator with these sources would have; a null source is left
    // out.
    static util::xml::Element identityOf(const EmulatedTrinaryDevice& emulator, const Control* positive,
                                         const Control* negative);
    // The identity depth of any control: 1 for a control that is not emulated.
    static int identityDepthOf(const Control& control);

private:
    Control* positive;
    Control* negative;
};

} // namespace kiv::unidevice
