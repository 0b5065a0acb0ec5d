#pragma once

namespace kiv::unidevice {

class Control;

// Handle of a force-feedback effect made by the control it plays on.
class FFEffect {
public:
    explicit FFEffect(Control* control) : control(control) {}
    FFEffect(const FFEffect&) = delete;
    FFEffect& operator=(const FFEffect&) = delete;

    virtual void destroyMe() { delete this; }

    // Null once the control has been destroyed.
    Control* control;

protected:
    virtual ~FFEffect() = default;
};

} // namespace kiv::unidevice
