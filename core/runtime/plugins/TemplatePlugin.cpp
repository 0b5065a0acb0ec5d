#include "runtime/plugins/TemplatePlugin.h"

#include "config/element/TemplateConfig.h"
#include "mathscript/MathScript.h"
#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/CoreNode.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/plugins/TemplateLogic.h"
#include "sdk/Common.h"
#include "sdk/ControlCreateParam.h"
#include "sdk/ExtensionCode.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"
#include "kiv/util/ReturnValue.h"

namespace kiv::mrl::core::plugins {

using util::xml::Element;
using util::xml::Tag;
using util::xml::TagWithData;

namespace {

using unidevice::Control;

struct TypeFlag {
    const char* name;
    int type;
};

// The type flags in the order they are written.
constexpr TypeFlag typeFlags[] = {{"binary", Control::TYPE_BINARY},
                                  {"trinary", Control::TYPE_TRINARY},
                                  {"finite", Control::TYPE_FINITE},
                                  {"infinite", Control::TYPE_INFINITE}};

bool isPresent(const Element& element) {
    return !element.value.empty() || !element.children.empty();
}

int typeMaskOf(const Element& element) {
    int mask = 0;
    for (const TypeFlag& flag : typeFlags) {
        if (isPresent(element.find(flag.name))) {
            mask |= flag.type;
        }
    }
    return mask;
}

void appendTypeFlags(Element& element, int mask) {
    for (const TypeFlag& flag : typeFlags) {
        if (mask & flag.type) {
            element << Tag(flag.name);
        }
    }
}

AdaptorInterface* adaptor() {
    return AdaptorManager::adaptorInterface;
}

} // namespace

// What feeds one script parameter of an output control. Properties are registered before the
// controls are published, so a property named in the list is found once, when it is read.
struct ControlFeed {
    enum class Kind { Nothing, PanelElement, InputProperty };

    Kind kind = Kind::Nothing;
    int id = 0;
    unidevice::Property* property = nullptr;
};

struct TemplatePlugin::Code::OutputControl {
    unidevice::Control* control = nullptr;
    std::unique_ptr<LogicScript> script;
    // The "parameters" element as it was read; unnamed when the control had none.
    Element parameters;
    // One per child of the parameters, every child counting.
    std::vector<ControlFeed> feeds;
};

TemplatePlugin::TemplatePlugin(const std::string& name, const std::string& filename)
    : name(name), filename(filename) {}

CCamera* TemplatePlugin::create(CCamera::CreateParam* param) {
    return new Code(param, name);
}

std::string TemplatePlugin::getTooltips() {
    return "This is the " + name + " tool, which is used as a front for more complicated tool structures.";
}

std::vector<int> TemplatePlugin::getExtensions() {
    return {ExtensionCode::HiddenTool};
}

TemplatePlugin::Code::Code(CreateParam* param, const std::string& pluginName)
    : CCamera(param), MessageNode(pluginName) {}

TemplatePlugin::Code::~Code() = default;

Instance* TemplatePlugin::Code::ip2() const {
    return dynamic_cast<Instance*>(host);
}

std::intptr_t TemplatePlugin::Code::execute(int code, void* argument) {
    switch (code) {
    case ExtensionCode::ComputeControl:
        computeControl(static_cast<unidevice::Control*>(argument));
        break;
    case ExtensionCode::AfterCreate:
        setupLogic();
        break;
    case ExtensionCode::GetCustomData:
        if (argument) {
            *static_cast<Element*>(argument) = saveCustomData();
        }
        break;
    case ExtensionCode::SetCustomData:
        if (argument) {
            customData = *static_cast<const Element*>(argument);
        }
        break;
    default:
        break;
    }
    return 0;
}

// The node selections are listed without behaviour: the tool has no nodes.
std::vector<int> TemplatePlugin::Code::getExtensions() {
    return {ExtensionCode::ComputeControl, ExtensionCode::GetCustomData,    ExtensionCode::SetCustomData,
            ExtensionCode::AfterCreate,    ExtensionCode::SelectObjectNode, ExtensionCode::SelectAnchorNode,
            ExtensionCode::NoTypeSuffix};
}

int TemplatePlugin::Code::init() {
    if (Instance* instance = ip2()) {
        instance->setTreeIconPath(Common::getPath("data") + "/core/images/treeicons/template.png");
    }
    buildMode = isPresent(customData.find("buildmode"));
    setConfigLayout();
    registerInputs();
    publishControls();
    return 0;
}

void TemplatePlugin::Code::setConfigLayout() {
    Instance* instance = ip2();
    const Element& layout = customData.find("config");
    if (!instance || !isPresent(layout)) {
        return;
    }
    auto* config = new configadaptor::element::TemplateConfig(layout, instance->getDataPath());
    listenTo(config);
    instance->insertConfigNode(config, false);
}

void TemplatePlugin::Code::registerInputs() {
    const Element& input = customData.find("input");
    for (int index = 0; host && index < input.findCount("property"); ++index) {
        const Element& property = input.find("property", index);
        host->registerProperty(property.find("name").getText(), typeMaskOf(property));
    }
}

void TemplatePlugin::Code::publishControls() {
    const Element& device = customData.find("virtualdevice");
    for (int index = 0; host && index < device.findCount("control"); ++index) {
        const Element& published = device.find("control", index);
        ControlCreateParam param;
        param.name = published.find("name").getText();
        param.index = readLogicInteger(published.find("index").getText(), -1);
        param.type = typeMaskOf(published);
        auto* control =
            reinterpret_cast<unidevice::Control*>(host->execute(ExtensionCode::PublishControl, &param));
        if (!control) {
            continue;
        }
        OutputControl output;
        output.control = control;
        output.script = std::make_unique<LogicScript>(published.find("script"));
        output.parameters = published.find("parameters");
        for (const std::unique_ptr<Element>& child : output.parameters.children) {
            ControlFeed feed;
            if (*child == "spinner") {
                feed.kind = ControlFeed::Kind::PanelElement;
                feed.id = readLogicInteger(child->getText(), 0);
            } else if (*child == "property") {
                feed.property = host->getProperty(child->getText());
                feed.kind = feed.property ? ControlFeed::Kind::InputProperty : ControlFeed::Kind::Nothing;
            }
            output.feeds.push_back(feed);
        }
        controls.push_back(std::move(output));
    }
}

const TemplatePlugin::Code::OutputControl*
TemplatePlugin::Code::findControl(const unidevice::Control* control) const {
    for (const OutputControl& output : controls) {
        if (output.control == control) {
            return &output;
        }
    }
    return nullptr;
}

// A feed that finds nothing leaves its script parameter at the value it had.
void TemplatePlugin::Code::computeControl(unidevice::Control* control) {
    const OutputControl* output = control ? findControl(control) : nullptr;
    MathScript* script = output ? output->script->get() : nullptr;
    if (!script) {
        return;
    }
    const Instance* instance = ip2();
    configadaptor::Node* root = instance ? instance->getConfigRoot() : nullptr;
    for (std::size_t index = 0; index < output->feeds.size(); ++index) {
        const ControlFeed& feed = output->feeds[index];
        if (feed.kind == ControlFeed::Kind::PanelElement && root) {
            script->setParameter(static_cast<int>(index), root->getParameter(feed.id));
        } else if (feed.kind == ControlFeed::Kind::InputProperty) {
            script->setParameter(static_cast<int>(index), feed.property->get());
        }
    }
    control->setValue(script->getValue());
}

void TemplatePlugin::Code::setupLogic() {
    Instance* instance = ip2();
    for (const std::unique_ptr<Element>& child : customData.find("logic").children) {
        if (child->attribute("type") == "property") {
            propertyTriggers.push_back(std::make_unique<PropertyTrigger>(instance, *child));
        } else {
            triggers.push_back(std::make_unique<Trigger>(instance, *child));
        }
    }
}

void TemplatePlugin::Code::updateConfig(int id) {
    for (const std::unique_ptr<Trigger>& trigger : triggers) {
        if (trigger->id == id) {
            trigger->update();
        }
    }
}

void TemplatePlugin::Code::onStart(double) {
    updateTakeTriggers(true);
}

void TemplatePlugin::Code::onFrame(double) {
    updateTakeTriggers(false);
}

void TemplatePlugin::Code::updateTakeTriggers(bool force) {
    for (const std::unique_ptr<PropertyTrigger>& trigger : propertyTriggers) {
        trigger->update(force);
    }
    for (const std::unique_ptr<Trigger>& trigger : triggers) {
        if (trigger->external) {
            trigger->update();
        }
    }
}

void TemplatePlugin::Code::onMessage(const util::Message& message, bool broadcast) {
    if (message.code == configadaptor::element::TemplateConfig::Changed) {
        updateConfig(message.value);
    }
    MessageNode::onMessage(message, broadcast);
}

Element TemplatePlugin::Code::saveCustomData() const {
    Element data = Tag("customdata");
    if (buildMode) {
        data << Tag("buildmode");
    }
    const Instance* instance = ip2();
    if (instance && instance->getConfigRoot()) {
        data << instance->getConfigRoot()->serialize();
    }
    Element logic = Tag("logic");
    for (const std::unique_ptr<Trigger>& trigger : triggers) {
        logic << trigger->serialize();
    }
    // A property trigger without a property of the instance writes nothing, which is not appended.
    for (const std::unique_ptr<PropertyTrigger>& trigger : propertyTriggers) {
        logic << trigger->serialize();
    }
    data << logic;
    data << inputElement();
    data << virtualDeviceElement();
    for (const std::string& category : categoryNames) {
        data << TagWithData("category", category);
    }
    data << TagWithData("datapath", dataPath);
    return data;
}

Element TemplatePlugin::Code::inputElement() const {
    Element input = Tag("input");
    const Instance* instance = ip2();
    for (int index = 0; instance && index < instance->getPropertyCount(); ++index) {
        const unidevice::Property* property = instance->getProperty(index);
        Element written = Tag("property");
        written << TagWithData("name", property->name);
        appendTypeFlags(written, property->acceptedTypes);
        input << written;
    }
    return input;
}

Element TemplatePlugin::Code::virtualDeviceElement() const {
    Element device = Tag("virtualdevice");
    Instance* instance = ip2();
    for (int index = 0; instance && index < instance->numControls(); ++index) {
        const unidevice::Control* control = instance->getControl(index);
        Element written = Tag("control");
        written << TagWithData("name", control->name);
        written << TagWithData("index", std::to_string(control->index));
        appendTypeFlags(written, control->type);
        const OutputControl* output = findControl(control);
        written << (output ? output->script->serialize() : Element(Tag("script")));
        if (output) {
            written << output->parameters;
        }
        device << written;
    }
    return device;
}

void TemplatePlugin::Code::collectStrayObjects() {
    if (Instance* instance = ip2()) {
        if (InstanceReference* entry = instance->getReference()) {
            collectStrayObjects(entry);
        }
    }
}

void TemplatePlugin::Code::collectStrayObjects(InstanceReference* entry) {
    traversalPath.clear();
    std::vector<CoreNode*> nodes;
    if (adaptor() && entry->getInstance()) {
        adaptor()->getNodeList(entry->getInstance(), util::ReturnValue<std::vector<CoreNode*>>(nodes));
    }
    for (CoreNode* node : nodes) {
        traverseNeighbours(node);
    }
    for (int index = 0; index < entry->getChildCount(); ++index) {
        collectStrayObjects(entry->getChild(index));
    }
}

void TemplatePlugin::Code::traverseNeighbours(CoreNode* node) {
    for (CoreNode* visited : traversalPath) {
        if (*visited == node) {
            return;
        }
    }
    traversalPath.push_back(node);
    const auto visit = [this, node](CNode* lent) {
        if (!lent) {
            return;
        }
        auto* neighbour = static_cast<CoreNode*>(lent);
        if (!neighbour->getOwner()) {
            const std::string name = neighbour->getNodeName();
            host->messageBox(name, "", 0);
            neighbour->claimOwnership(host, name);
        }
        traverseNeighbours(neighbour);
        node->release(lent);
    };
    visit(node->acquireParent());
    for (int index = 0; index < node->getChildren(); ++index) {
        visit(node->acquireChild(index));
    }
    traversalPath.pop_back();
}

} // namespace kiv::mrl::core::plugins
