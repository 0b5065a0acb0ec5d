#pragma once

#include "kiv/unidevice/ControlTarget.h"
#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::unidevice {

class Control;
class FFEffect;

// One named input of a tool: it turns the raw value of its bound control into the value the tool
// reads, through a response curve with a multiplier, an exponent, a dead zone and an offset.
class Property : public ControlTarget {
public:
    // Makes the properties of a tool; a tool may pass its own to make its own kind.
    class Factory {
    public:
        virtual Property* operator()(const std::string& name, int acceptedTypes) const;
        virtual ~Factory() = default;
    };

    // The answer of bindControl when unbinding.
    static constexpr int UNBOUND = 0xffff;

    Property(const std::string& name, int acceptedTypes);
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    virtual ~Property();

    void controlDestroyed(Control* destroyed) override;
    virtual double get() const;
    // The response curve at a raw control value: sign(value) * (max(0, |value| - deadzone) /
    // (1 - deadzone))^exponent * multiplier + offset, finite for any dead zone.
    static double respond(double value, double multiplier, double exponent, double deadzone, double offset);
    virtual void destroyMe();

    // Binds even a control of a type the tool does not accept; the answer is then 0. A null
    // control unbinds.
    int bindControl(Control* newControl);
    Control* getControl() const { return control; }

    util::xml::Element getSettings() const;
    // Reads the response settings present in the element; the others stay.
    void setSettings(const util::xml::Element& settings);

    FFEffect* acquireEffect(int kind);
    void releaseEffect(FFEffect* effect);

    std::string name;
    std::string description;
    int acceptedTypes;
    double multiplier;
    double exponent;
    double deadzone;
    double offset;
    // The identity of a control that an applied profile named but no device supplied; kept so
    // that the profile is written back unchanged.
    util::xml::Element pendingControl;

private:
    std::vector<FFEffect*> effects;
    Control* control;
};

} // namespace kiv::unidevice
