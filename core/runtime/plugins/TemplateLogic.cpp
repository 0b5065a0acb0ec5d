// The logic of a template front: targets computed by scripts from panel values and inputs, and the
// triggers that re-evaluate them, read from and written to the "logic" element of the custom data.
#include "runtime/plugins/TemplateLogic.h"

#include "config/Node.h"
#include "mathscript/MathScript.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/xml/DataInterface.h"

namespace kiv::mrl::core::plugins {

namespace {

using util::xml::Element;
using util::xml::Tag;

bool isPropertyKind(const Element& element) {
    return element.attribute("type") == "property";
}

// The unnamed element a Parameter writes, as a tag of that name.
Element named(Element element, const char* name) {
    element = name;
    element.kind = Element::TagKind;
    return element;
}

int idOf(const Element& element) {
    return readLogicInteger(element.attribute("id"), -1);
}

// The configuration root of an instance whose tree entry stands in the tree; null otherwise.
configadaptor::Node* liveConfigRoot(const Instance* instance) {
    return instance && instance->hasAliveReference() ? instance->getConfigRoot() : nullptr;
}

// The position of the property among the owner's registered ones; their number when it is not
// one of them.
int propertyIndex(const Instance& owner, const unidevice::Property* property) {
    const int count = owner.getPropertyCount();
    for (int index = 0; index < count; ++index) {
        if (property && owner.getProperty(index) == property) {
            return index;
        }
    }
    return count;
}

std::vector<std::unique_ptr<TemplatePlugin::Target>> targetsOf(Instance* owner, const Element& trigger) {
    std::vector<std::unique_ptr<TemplatePlugin::Target>> targets;
    for (const std::unique_ptr<Element>& child : trigger.children) {
        targets.push_back(std::make_unique<TemplatePlugin::Target>(owner, *child));
    }
    return targets;
}

void appendTargets(Element& trigger, const std::vector<std::unique_ptr<TemplatePlugin::Target>>& targets,
                   const Instance* owner) {
    for (const std::unique_ptr<TemplatePlugin::Target>& target : targets) {
        trigger << target->serialize(owner);
    }
}

} // namespace

int readLogicInteger(const std::string& text, int fallback) {
    if (text.empty()) {
        return fallback;
    }
    int value = 0;
    util::xml::extractValue(text, value);
    return value;
}

LogicScript::LogicScript(const Element& scriptElement) {
    const Element& root = scriptElement[0];
    if (root.kind == Element::TagKind) {
        tree = MathScript::instance()->create(root);
    }
    if (!tree) {
        unbuilt = scriptElement;
    }
}

LogicScript::~LogicScript() {
    if (tree) {
        tree->destroyMe();
    }
}

Element LogicScript::serialize() const {
    if (!tree) {
        return unbuilt.value.empty() ? Element(Tag("script")) : unbuilt;
    }
    Element script = Tag("script");
    script << tree->serialize();
    return script;
}

void TemplatePlugin::Parameter::InstanceLink::watch(Instance* watched) {
    instance = watched;
    if (instance) {
        listenTo(instance);
    }
}

void TemplatePlugin::Parameter::InstanceLink::onMessage(const util::Message& message, bool) {
    if (message.code == util::Message::NodeDestroyed) {
        instance = nullptr;
    }
}

TemplatePlugin::Parameter::Parameter(Instance* owner, const Element& element) {
    Instance* referred = owner;
    const std::string name = element.attribute("external");
    const InstanceReference* entry = owner ? owner->getReference() : nullptr;
    if (!name.empty() && entry) {
        const InstanceReference* found = entry->findReference(name, true, nullptr);
        if (found && found->getInstance()) {
            referred = found->getInstance();
            external = true;
            externalName = name;
        }
    }
    link.watch(referred);
    id = idOf(element);
}

double TemplatePlugin::Parameter::getValue() const {
    configadaptor::Node* root = liveConfigRoot(link.instance);
    return root ? root->getParameter(id) : 0.0;
}

void TemplatePlugin::Parameter::setValue(double value) {
    if (configadaptor::Node* root = liveConfigRoot(link.instance)) {
        root->setParameter(id, value);
    }
}

void TemplatePlugin::Parameter::update() {
    configadaptor::Node* root = link.instance ? link.instance->getConfigRoot() : nullptr;
    if (configadaptor::Node* element = root ? root->find(id) : nullptr) {
        element->updateComponents();
    }
}

Element TemplatePlugin::Parameter::serialize(const Instance* owner) const {
    Element written;
    if (external && link.instance != owner) {
        written.setAttribute("external", link.instance ? link.instance->getName() : externalName);
    }
    written.setAttribute("id", std::to_string(id));
    return written;
}

TemplatePlugin::Target::Target(Instance* owner, const Element& element) : Parameter(owner, element) {
    for (const std::unique_ptr<Element>& source : element.find("parameters").children) {
        if (isPropertyKind(*source)) {
            const int index = idOf(*source);
            inputSources.push_back(index == -1 || !owner ? nullptr : owner->getProperty(index));
            panelSources.emplace_back();
        } else {
            panelSources.push_back(std::make_unique<Parameter>(owner, *source));
            inputSources.push_back(nullptr);
        }
    }
    script = std::make_unique<LogicScript>(element.find("script"));
    update();
}

TemplatePlugin::Target::~Target() = default;

void TemplatePlugin::Target::update() {
    MathScript* tree = script->get();
    if (!tree) {
        return;
    }
    for (std::size_t index = 0; index < panelSources.size(); ++index) {
        double value = 0.0;
        if (panelSources[index]) {
            value = panelSources[index]->getValue();
        } else if (inputSources[index]) {
            value = inputSources[index]->get();
        }
        tree->setParameter(static_cast<int>(index), value);
    }
    setValue(tree->getValue());
}

Element TemplatePlugin::Target::serialize(const Instance* owner) const {
    Element target = named(Parameter::serialize(owner), "target");
    Element parameters = Tag("parameters");
    for (std::size_t index = 0; index < panelSources.size(); ++index) {
        if (panelSources[index]) {
            parameters << named(panelSources[index]->serialize(owner), "source");
            continue;
        }
        Element source = Tag("source");
        source.setAttribute("type", "property");
        source.setAttribute("id", std::to_string(owner ? propertyIndex(*owner, inputSources[index]) : 0));
        parameters << source;
    }
    target << parameters;
    target << script->serialize();
    return target;
}

TemplatePlugin::Trigger::Trigger(Instance* owner, const Element& element)
    : Parameter(owner, element), owner(owner), targets(targetsOf(owner, element)) {}

TemplatePlugin::Trigger::~Trigger() = default;

void TemplatePlugin::Trigger::update() {
    for (const std::unique_ptr<Target>& target : targets) {
        target->update();
    }
}

Element TemplatePlugin::Trigger::serialize() const {
    Element trigger = named(Parameter::serialize(owner), "trigger");
    appendTargets(trigger, targets, owner);
    return trigger;
}

TemplatePlugin::PropertyTrigger::PropertyTrigger(Instance* owner, const Element& element) : owner(owner) {
    const int index = idOf(element);
    if (owner && index >= 0) {
        property = owner->getProperty(index);
    }
    targets = targetsOf(owner, element);
}

TemplatePlugin::PropertyTrigger::~PropertyTrigger() = default;

void TemplatePlugin::PropertyTrigger::update(bool force) {
    if (!property) {
        return;
    }
    const double value = property->get();
    if (!force && (!property->getControl() || value == lastValue)) {
        return;
    }
    lastValue = value;
    for (const std::unique_ptr<Target>& target : targets) {
        target->update();
    }
}

Element TemplatePlugin::PropertyTrigger::serialize() const {
    if (!property || !owner) {
        return Element();
    }
    const int index = propertyIndex(*owner, property);
    if (index == owner->getPropertyCount()) {
        return Element();
    }
    Element trigger = Tag("trigger");
    trigger.setAttribute("type", "property");
    trigger.setAttribute("id", std::to_string(index));
    appendTargets(trigger, targets, owner);
    return trigger;
}

} // namespace kiv::mrl::core::plugins
