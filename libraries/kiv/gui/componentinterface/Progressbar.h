#pragma once

namespace kiv::gui::componentinterface {

// A bar showing the fraction done, from 0 to 1. Owners reach it by comparing getType with
// "progressbar" and taking _getInterfacePtr.
class Progressbar {
public:
    virtual float getValue() const = 0;
    virtual void setValue(float fraction) = 0;

protected:
    ~Progressbar() = default;
};

} // namespace kiv::gui::componentinterface
