#pragma once

#include "runtime/plugins/TemplatePlugin.h"

#include "kiv/util/MessageNode.h"
#include "kiv/util/xml/Element.h"

#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core {
class MathScript;
}

namespace kiv::mrl::core::plugins {

// Reads the decimal integer at the start of text, blanks before it skipped; fallback for an empty
// text, 0 for one that does not begin with a number.
int readLogicInteger(const std::string& text, int fallback);

// The expression of a target or an output control, built from a "script" element through the
// MathScript registry. A script that could not be built keeps the element it was read from, so
// that writing the custom data back loses nothing.
class LogicScript {
public:
    // Built from the element's first child when that is a tag a registered factory answers to.
    explicit LogicScript(const util::xml::Element& scriptElement);
    LogicScript(const LogicScript&) = delete;
    LogicScript& operator=(const LogicScript&) = delete;
    ~LogicScript();

    // Null when the script was not built.
    MathScript* get() const { return tree; }
    // A "script" element holding the tree's written form, or the element as it was read.
    util::xml::Element serialize() const;

private:
    MathScript* tree = nullptr;
    util::xml::Element unbuilt;
};

// A reference to one panel element of the owner instance or of another instance of the template.
// Another instance may be destroyed for good while the reference lives: it then reads 0.0 and
// takes no writes.
class TemplatePlugin::Parameter {
public:
    // From the element's "external" and "id" attributes; "external" is resolved once, from the
    // owner's tree entry.
    Parameter(Instance* owner, const util::xml::Element& element);
    Parameter(const Parameter&) = delete;
    Parameter& operator=(const Parameter&) = delete;
    virtual ~Parameter() = default;

    // The panel element's value; 0.0 when the instance is gone, not alive in the tree or without
    // a configuration root.
    double getValue() const;
    // Sets the panel element's value under the same conditions.
    void setValue(double value);
    // Refreshes the panel element's components.
    void update();
    // An element without a name holding "external" (only for another instance) and "id".
    virtual util::xml::Element serialize(const Instance* owner) const;

    // The referred instance; null once it is gone.
    Instance* getInstance() const { return link.instance; }

    int id = -1;
    // Set when "external" named an instance that was found.
    bool external = false;

private:
    // Hears the destruction of the referred instance and forgets it.
    class InstanceLink : public util::MessageNode {
    public:
        InstanceLink() : MessageNode("TemplateLink") {}
        void watch(Instance* watched);
        void onMessage(const util::Message& message, bool broadcast) override;

        Instance* instance = nullptr;
    };

    InstanceLink link;
    // The referred instance's name as read; written for an instance that is gone.
    std::string externalName;
};

// A panel element whose value a script computes from sources: panel elements or input properties
// of the owner.
class TemplatePlugin::Target : public TemplatePlugin::Parameter {
public:
    // Builds the sources and the script and evaluates the target once.
    Target(Instance* owner, const util::xml::Element& element);
    ~Target() override;

    // Feeds each source into its script parameter and writes the script's value.
    void update();
    // A "target" with its "parameters" and its "script".
    util::xml::Element serialize(const Instance* owner) const override;

private:
    std::unique_ptr<LogicScript> script;
    // One slot of each list per source: a panel source has its Parameter, an input source its
    // property, which is null for an input source naming none.
    std::vector<std::unique_ptr<Parameter>> panelSources;
    std::vector<unidevice::Property*> inputSources;
};

// Watches a panel element and re-evaluates its targets when it changes. One that watches another
// instance's panel is an external trigger, also fired at the start of a take and every frame.
class TemplatePlugin::Trigger : public TemplatePlugin::Parameter {
public:
    // One target per child of the element, each evaluated as it is built.
    Trigger(Instance* owner, const util::xml::Element& element);
    ~Trigger() override;

    void update();
    // A "trigger" followed by its targets.
    util::xml::Element serialize() const;
    using Parameter::serialize;

private:
    Instance* owner;
    std::vector<std::unique_ptr<Target>> targets;
};

// Watches an input property of the owner and re-evaluates its targets when its value changes.
class TemplatePlugin::PropertyTrigger {
public:
    // The property is the owner's registered property at the "id" index; none when that is
    // absent or out of range.
    PropertyTrigger(Instance* owner, const util::xml::Element& element);
    PropertyTrigger(const PropertyTrigger&) = delete;
    PropertyTrigger& operator=(const PropertyTrigger&) = delete;
    ~PropertyTrigger();

    // Without force, fires only for a bound property whose value differs from the last one.
    void update(bool force);
    // A "trigger" of type "property" followed by its targets; an element without a name when the
    // trigger has no property of the owner, so that it is not written.
    util::xml::Element serialize() const;

private:
    unidevice::Property* property = nullptr;
    double lastValue = 0.0;
    std::vector<std::unique_ptr<Target>> targets;
    Instance* owner;
};

} // namespace kiv::mrl::core::plugins
