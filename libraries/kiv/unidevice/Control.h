#pragma once

#include "kiv/util/xml/Element.h"

#include <atomic>
#include <string>
#include <vector>

namespace kiv::unidevice {

class ControlTarget;
class Device;
class FFEffect;

// One input value of a device: a key, a button, an axis, a hat direction or a tool's output.
class Control {
public:
    static constexpr int TYPE_BINARY = 1;
    static constexpr int TYPE_TRINARY = 2;
    static constexpr int TYPE_FINITE = 4;
    static constexpr int TYPE_INFINITE = 8;

    Control(Device* device, int type, double threshold);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual util::xml::Element getIdentifier() const;
    virtual bool isThisMe(const util::xml::Element& identity) const;
    virtual double get() const;
    virtual void destroyMe();
    virtual bool supportsFF();
    virtual FFEffect* createEffect(int kind);
    virtual ~Control();

    // One change step: the present value becomes the previous one.
    void setValue(double value);
    bool hasChanged() const;

    void addTarget(ControlTarget* target);
    void removeTarget(ControlTarget* target);
    // The targets the control would tell if it went now.
    std::size_t getTargetCount() const { return targets.size(); }

    int type;
    // The joystick reader thread writes these while the main thread reads them.
    std::atomic<double> previous;
    std::atomic<double> current;
    double threshold;
    std::string name;
    int index;
    std::string description;
    Device* device;

private:
    std::vector<ControlTarget*> targets;
};

static_assert(std::atomic<double>::is_always_lock_free, "control values are shared with the joystick reader");

} // namespace kiv::unidevice
