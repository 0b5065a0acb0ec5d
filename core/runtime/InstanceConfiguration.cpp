// The instance's configuration panel: the tree of configuration elements that the tool declares
// in its init, bound to the tool's variables, and the configuration profiles read from it.
#include "runtime/Instance.h"

#include "config/Node.h"
#include "config/element/Button.h"
#include "config/element/CheckBox.h"
#include "config/element/ComboBox.h"
#include "config/element/Group.h"
#include "config/element/Label.h"
#include "config/element/Root.h"
#include "config/element/Spinner.h"
#include "config/element/Spinner_Int.h"
#include "config/element/TextBox.h"
#include "runtime/Tool.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/commoncontrol/MessageBox.h"
#include "kiv/gui/componentinterface/ComboBox.h"

#include <algorithm>
#include <optional>

namespace kiv::mrl::core {

namespace {

// The bits are or-ed into one mask. TYPE_INFINITE is the bit that holdRecordedKeys tests when it
// chooses a limit of 1e6 instead of 1 for recorded keys.
constexpr int inputDrivenSpinnerTypes =
    unidevice::Control::TYPE_TRINARY | unidevice::Control::TYPE_FINITE | unidevice::Control::TYPE_INFINITE;

} // namespace

Instance::COREComboUpdater::COREComboUpdater(configadaptor::element::ComboBox* element)
    : MessageNode("COREComboUpdater"), element(element) {}

// Updates the element's own data first, then refills the combo box on the panel if there is one.
// The component is looked up anew on each call, so a pointer from an earlier call is not used
// again.
void Instance::COREComboUpdater::setContent(const std::vector<std::string>& items) {
    component = nullptr;
    if (element) {
        element->setData(items);
        for (int index = 0; index < element->getComponentCount() && !component; ++index) {
            component = element->getComponent(index);
        }
    }
    // Starts null, so the refill is skipped when there is no component or it binds no such
    // interface.
    gui::componentinterface::ComboBox* box = nullptr;
    if (component) {
        component->bindInterface(box);
    }
    if (box) {
        box->clear();
        for (const std::string& item : items) {
            box->insert(item, -1);
        }
    }
}

// The first node inserted becomes both root and current node, whatever makeCurrent says. Later
// nodes go under the current one, and makeCurrent decides whether the following elements nest
// inside the new node.
void Instance::insertConfigNode(configadaptor::Node* node, bool makeCurrent) {
    if (!configRoot) {
        configRoot = node;
        currentConfigNode = node;
        return;
    }
    if (!node) {
        return;
    }
    // After more endGroup calls than beginGroup calls the root takes the element.
    configadaptor::Node* parent = currentConfigNode ? currentConfigNode : configRoot;
    parent->insertAt(node, -1);
    if (makeCurrent) {
        currentConfigNode = node;
    }
}

// Must come before any group or value element, since the first node inserted becomes the root
// whatever its kind. Passing false does no harm: the first node becomes current anyway.
void Instance::beginConfig() {
    insertConfigNode(new configadaptor::element::Root, false);
}

// Groups carry the id -1 and leave nextElementID alone, so opening or closing a group does not
// shift the ids of the value elements around it.
void Instance::beginGroup(const std::string& label, const std::string& tooltip) {
    insertConfigNode(new configadaptor::element::Group(-1, label, tooltip), true);
}

// Climbs one level. Once the current node is null further calls do nothing, and insertConfigNode
// falls back to the root.
void Instance::endGroup() {
    if (currentConfigNode) {
        currentConfigNode = currentConfigNode->getParent();
    }
}

// The caller has already built the element with the current nextElementID, so the counter may only
// advance afterwards. With the counter at 4, a checkbox gets 4 and a textbox added next gets 5.
void Instance::insertValueElement(configadaptor::Node* element) {
    insertConfigNode(element, false);
    ++nextElementID;
}

// Ties the spinner's element id to a newly registered input property, so that inputDrivenSettings
// can drive the element with that id within minimum and maximum.
void Instance::registerInputDrivenSpinner(int id, const std::string& label, double minimum, double maximum) {
    inputDrivenSettings.add(id, registerProperty("Spinner: " + label, inputDrivenSpinnerTypes), minimum,
                            maximum);
}

// The id is kept in a local because the element and its input registration must share it; the
// counter moves on only after both.
void Instance::addSpinner(const std::string& label, const std::string& tooltip, double* variable,
                          double minimum, double maximum, double step, int triggerLength, bool inputDriven,
                          CS::Converter<double>*, Callback* callback) {
    const int id = nextElementID;
    insertConfigNode(new configadaptor::element::Spinner(id, label, tooltip, variable, minimum, maximum, step,
                                                         triggerLength, callback),
                     false);
    if (inputDriven) {
        registerInputDrivenSpinner(id, label, minimum, maximum);
    }
    ++nextElementID;
}

// Works like the double version, except that the element is a Spinner_Int and the integer bounds
// widen to double when the input is registered.
void Instance::addSpinner(const std::string& label, const std::string& tooltip, int* variable, int minimum,
                          int maximum, int step, int triggerLength, bool inputDriven, CS::Converter<int>*,
                          Callback* callback) {
    const int id = nextElementID;
    insertConfigNode(new configadaptor::element::Spinner_Int(id, label, tooltip, variable, minimum, maximum,
                                                             step, triggerLength, callback),
                     false);
    if (inputDriven) {
        registerInputDrivenSpinner(id, label, minimum, maximum);
    }
    ++nextElementID;
}

void Instance::addCheckbox(const std::string& label, const std::string& tooltip, bool* variable,
                           Callback* callback) {
    insertValueElement(
        new configadaptor::element::CheckBox(nextElementID, label, tooltip, variable, callback));
}

void Instance::addTextbox(const std::string& label, const std::string& tooltip, std::string* variable,
                          Callback* callback) {
    insertValueElement(
        new configadaptor::element::TextBox(nextElementID, label, tooltip, variable, callback));
}

// The updater holds a pointer to the new element and stays in comboUpdaters, so the pointer
// returned to the tool refers to the instance's own entry.
CInterface::ComboUpdater* Instance::addCombo(const std::string& label, const std::string& tooltip,
                                             const std::vector<std::string>& items, std::string* variable,
                                             Callback* callback) {
    auto* combo =
        new configadaptor::element::ComboBox(nextElementID, label, tooltip, items, variable, callback);
    comboUpdaters.push_back(new COREComboUpdater(combo));
    insertValueElement(combo);
    return comboUpdaters.back();
}

void Instance::addButton(const std::string& label, const std::string& tooltip, Callback* callback) {
    insertValueElement(new configadaptor::element::Button(nextElementID, label, tooltip, callback));
}

// A label has no callback but still uses up an id, so adding or removing one shifts the ids of the
// elements declared after it.
void Instance::addLabel(const std::string& text, int minimumHeight) {
    insertValueElement(new configadaptor::element::Label(nextElementID, text, minimumHeight, nullptr));
}

void Instance::updateConfigDlg() {
    if (configRoot) {
        configRoot->updateComponents();
    }
}

// Gives the element's first component, or null when no panel was declared or no element has this
// id.
gui::Component* Instance::getConfigComponent(int id) const {
    configadaptor::Node* found = configRoot ? configRoot->find(id) : nullptr;
    return found ? found->getComponent(0) : nullptr;
}

// A tool without a panel still gets a well-formed, empty profile. The name is set last in either
// case, and an empty argument means the current profile's name.
util::xml::Element Instance::getCurrentConfigProfile(const std::string& name) const {
    util::xml::Element profile;
    if (configRoot) {
        profile = configRoot->getProfile();
    } else {
        profile = util::xml::Tag("configprofile");
        profile.setAttribute("version", "2.0");
    }
    profile.attribute("name") = name.empty() ? currentConfigProfileName : name;
    return profile;
}

namespace {

// Walks the tree with each node before its children. A node and its text are added together, so
// new entries in held always come with entries in texts.
void holdItems(configadaptor::Node& node, std::vector<configadaptor::Node*>& held,
               std::vector<std::string>& texts) {
    if (std::optional<std::string> text = node.holdToRange()) {
        held.push_back(&node);
        texts.push_back(*text);
    }
    for (int index = 0; index < node.getChildCount(); ++index) {
        holdItems(*node.getChild(index), held, texts);
    }
}

} // namespace

// Collects what the panel had to hold, calls back the elements concerned, then reports. heldItems
// may already contain lines from holdRecordedKeys, so one message can cover recorded inputs as
// well as settings. While quietHolds is set nothing is touched, and entries collected earlier stay
// for a later call.
void Instance::holdToPanelRanges(bool tell) {
    if (quietHolds) {
        return;
    }
    if (configRoot) {
        holdItems(*configRoot, heldNodes, heldItems);
    }
    if (heldItems.empty()) {
        return;
    }
    // The list is moved into a local before callbacks run, so one that leads to new entries in
    // heldNodes cannot disturb the loop.
    std::vector<configadaptor::Node*> held;
    held.swap(heldNodes);
    // std::unique drops only adjacent duplicates, hence the sort. A list B, A, B becomes A, B, and
    // each element is called back once, in address order rather than panel order.
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    for (configadaptor::Node* node : held) {
        if (CInterface::Callback* callback = node->getCallback()) {
            callback->onEvent(node->getLabel());
        }
    }
    // The callbacks have run even when nothing is to be told. The texts are dropped here so that
    // they do not turn up in a later message.
    if (!tell) {
        heldItems.clear();
        return;
    }
    std::string text = "The tool \"" + getName() +
                       "\" was given values its panel does not allow, and holds them to the panel's ranges:";
    for (const std::string& item : heldItems) {
        text += "\n" + item;
    }
    // Cleared before the box opens; the message already has its own copy of the lines.
    heldItems.clear();
    gui::commoncontrol::messageBox(
        nullptr, text, "Vexlo Marlune - Warning",
        gui::commoncontrol::MessageBoxFlag::Ok | gui::commoncontrol::MessageBoxFlag::Warning, false);
}

// Values go in before the ranges are checked, because holdToPanelRanges works on what the elements
// now hold. A profile without a name leaves the current name as it was. Returns whether the
// profile is marked as converted, in which case the user has been told.
bool Instance::setCurrentConfigProfile(const util::xml::Element& profile) {
    if (configRoot) {
        configRoot->setProfile(profile);
    }
    if (profile.isAttribute("name")) {
        currentConfigProfileName = profile.getAttribute("name");
    }
    holdToPanelRanges();
    const bool converted = profile.isAttribute("converted");
    if (converted) {
        gui::commoncontrol::messageBox(
            nullptr,
            "This profile has been saved in an older version of " + tool->getName() +
                ". Some old settings might not work well in the current version. Use "
                "it with caution.",
            "Vexlo Marlune", gui::commoncontrol::MessageBoxFlag::Ok, true);
    }
    return converted;
}

} // namespace kiv::mrl::core
