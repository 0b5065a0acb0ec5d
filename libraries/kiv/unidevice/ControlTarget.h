#pragma once

namespace kiv::unidevice {

class Control;

// An object that reads a control and must stop reading it when the control goes away.
class ControlTarget {
public:
    virtual void controlDestroyed(Control* control) = 0;

protected:
    ~ControlTarget() = default;
};

} // namespace kiv::unidevice
