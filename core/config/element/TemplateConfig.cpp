#include "config/element/TemplateConfig.h"

#include "config/BoundControls.h"
#include "config/ConvertOldProfile.h"
#include "config/PanelLayout.h"
#include "config/ProfileItem.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/util/Base64.h"
#include "kiv/util/xml/DataInterface.h"

#include <sstream>

namespace kiv::mrl::core::configadaptor::element {

using util::xml::Element;
using ButtonControl = gui::componentinterface::Button;
using CheckBoxControl = gui::componentinterface::CheckBox;
using SpinnerControl = gui::componentinterface::Spinner;

namespace {

double numberOf(const std::string& text) {
    double number = 0.0;
    util::xml::extractValue(text, number);
    return number;
}

// The value of a layout element: the first of its default attributes it has.
std::string defaultValueOf(const Element& element) {
    for (const char* name : {"defaultvalue", "defaultstate", "defaulttext"}) {
        if (element.isAttribute(name)) {
            return element.getAttribute(name);
        }
    }
    return "";
}

// "type" of a profile entry; an entry without one is generic.
bool isGeneric(const Element& entry) {
    return !entry.isAttribute("type") || entry.getAttribute("type") == "generic";
}

// The codes of the panel's controls that report a user's action.
bool isUserAction(int code) {
    return code == SpinnerControl::EditFinished || code == SpinnerControl::ValueChanged ||
           code == CheckBoxControl::StateChanged || code == ButtonControl::Clicked;
}

// Keeps a flag raised for as long as it lives and puts back what it held before.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag(flag), before(flag) { flag = true; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;
    ~RaisedFlag() { flag = before; }

private:
    bool& flag;
    bool before;
};

} // namespace

TemplateConfig::IdData::IdData(const std::string& idText, const std::string& name, const std::string& value)
    : id(0), name(name), value(value) {
    util::xml::extractValue(idText, id);
}

Element TemplateConfig::IdData::getProfile() const {
    return Element();
}

void TemplateConfig::IdData::setProfile(const Element&) {}

double TemplateConfig::IdData::getNumber() const {
    return numberOf(value);
}

void TemplateConfig::IdData::setNumber(double number) {
    value = panellayout::numberText(number);
}

Element TemplateConfig::SpinnerData::getProfile() const {
    return profileitem::makeBlob(id, name, getNumber());
}

void TemplateConfig::SpinnerData::setProfile(const Element& profile) {
    for (const Element* entry : profileitem::findAll(profile, id, name)) {
        if (isGeneric(*entry)) {
            std::string word;
            if (std::istringstream((*entry)[0].value) >> word) {
                value = word;
            }
        } else if (entry->getAttribute("type") == "blob") {
            // The decoded bytes replace the first bytes of the current number.
            double number = getNumber();
            if (util::Base64(entry->getText()).write(&number, sizeof number)) {
                setNumber(number);
            }
        }
    }
}

Element TemplateConfig::CheckBoxData::getProfile() const {
    Element entry = profileitem::make(id);
    entry.setAttribute("label", name);
    entry << util::xml::Text(value);
    return entry;
}

void TemplateConfig::CheckBoxData::setProfile(const Element& profile) {
    const Element* entry = profileitem::find(profile, id, name);
    if (entry != nullptr && isGeneric(*entry)) {
        value = entry->getText();
    }
}

TemplateConfig::TemplateConfig(const Element& layout, const std::string& dataPath)
    : Node(0, "Template", "", nullptr), layout(layout), dataPath(dataPath) {
    setDataConnections(this->layout);
}

void TemplateConfig::updateComponents() {
    iterateChildren(getRootComponent(0), false);
}

Element TemplateConfig::getProfile() const {
    Element profile = util::xml::Tag("configprofile");
    profile.setAttribute("version", "2.0");
    for (const std::unique_ptr<IdData>& item : items) {
        profile << item->getProfile();
    }
    return profile;
}

void TemplateConfig::setProfile(const Element& profile) {
    const Element converted = convertOldProfile(profile);
    if (isCurrentProfile(converted)) {
        for (const std::unique_ptr<IdData>& item : items) {
            item->setProfile(converted);
        }
    }
    updateComponents();
}

Element TemplateConfig::serialize() const {
    return layout;
}

double TemplateConfig::getParameter(int wantedID) {
    const IdData* item = findItem(wantedID);
    return item == nullptr ? 0.0 : item->getNumber();
}

void TemplateConfig::setParameter(int wantedID, double newValue) {
    IdData* item = findItem(wantedID);
    if (item == nullptr) {
        return;
    }
    item->setNumber(newValue);
    if (const gui::Component* panel = getRootComponent(0)) {
        setComponentValue(panel->find(wantedID), item->value);
    }
}

void TemplateConfig::onMessage(const util::Message& message, bool broadcast) {
    // Only the codes of user actions are looked at: other messages may come from a control that
    // is half destroyed.
    if (isUserAction(message.code) && !showingValues) {
        if (auto* sender = dynamic_cast<gui::Component*>(message.sender)) {
            storeUserValue(*sender, message.code);
            sendMessage(util::Message(Changed, sender->getID()));
            sendMessage(util::Message(ConfigurationChanged));
        }
    }
    Node::onMessage(message, broadcast);
}

gui::Component* TemplateConfig::_createComponent() {
    if (!(layout == "config")) {
        return nullptr;
    }
    Element list("<list></list>");
    for (const std::unique_ptr<Element>& child : layout.children) {
        list << *child;
    }
    gui::Component* panel = panellayout::build(list);
    if (panel == nullptr) {
        return nullptr;
    }
    if (!dataPath.empty()) {
        panel->setEnv("[datapath]", dataPath);
    }
    iterateChildren(panel, true);
    return panel;
}

void TemplateConfig::setDataConnections(const Element& element) {
    if (element.value.empty() && element.children.empty()) {
        return;
    }
    for (const std::unique_ptr<Element>& child : element.children) {
        setDataConnections(*child);
    }
    if (!element.isAttribute("id")) {
        return;
    }
    const std::string idText = element.getAttribute("id");
    const std::string name = element.getAttribute("name");
    std::string value = defaultValueOf(element);
    if (element == "spinner") {
        items.push_back(std::make_unique<SpinnerData>(idText, name, value));
    } else if (element == "checkbox") {
        if (value == "true" || value == "false") {
            value = value == "true" ? "1" : "0";
        }
        items.push_back(std::make_unique<CheckBoxData>(idText, name, value));
    }
}

void TemplateConfig::iterateChildren(gui::Component* component, bool listen) {
    if (component == nullptr) {
        return;
    }
    if (listen) {
        listenTo(component);
    }
    for (const std::unique_ptr<IdData>& item : items) {
        if (item->id == component->getID()) {
            setComponentValue(component, item->value);
        }
    }
    for (int index = 0; index < component->getChildCount(); ++index) {
        iterateChildren(component->getChild(index), listen);
    }
}

void TemplateConfig::setComponentValue(gui::Component* component, const std::string& value) {
    const RaisedFlag showing(showingValues);
    if (auto* spinner = boundcontrols::controlOf<SpinnerControl>(component)) {
        spinner->setValue(numberOf(value));
    } else if (auto* checkBox = boundcontrols::controlOf<CheckBoxControl>(component)) {
        const bool unchecked = value == "false" || value == "0";
        checkBox->setState(unchecked ? CheckBoxControl::Unchecked : CheckBoxControl::Checked);
    }
}

TemplateConfig::IdData* TemplateConfig::findItem(int wantedID) const {
    for (const std::unique_ptr<IdData>& item : items) {
        if (item->id == wantedID) {
            return item.get();
        }
    }
    return nullptr;
}

void TemplateConfig::storeUserValue(gui::Component& sender, int code) {
    for (const std::unique_ptr<IdData>& item : items) {
        if (item->id != sender.getID()) {
            continue;
        }
        if (code == SpinnerControl::EditFinished || code == SpinnerControl::ValueChanged) {
            if (auto* spinner = boundcontrols::controlOf<SpinnerControl>(&sender)) {
                item->setNumber(spinner->getValue());
            }
        } else if (code == CheckBoxControl::StateChanged) {
            if (auto* checkBox = boundcontrols::controlOf<CheckBoxControl>(&sender)) {
                item->value = checkBox->getValue() ? "1" : "0";
            }
        }
    }
}

} // namespace kiv::mrl::core::configadaptor::element
