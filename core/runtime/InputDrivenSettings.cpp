#include "runtime/InputDrivenSettings.h"

#include "config/Node.h"
#include "runtime/CurveText.h"

#include "kiv/unidevice/Property.h"

#include <cmath>
#include <utility>

namespace kiv::mrl::core {

namespace {

// Brings back the settings' values and their recorded values as they were when it was made.
class SettingsUndo : public CUndo {
public:
    SettingsUndo(std::vector<configadaptor::Node*> elements, InputDrivenSettings::RecordedValues& recorded)
        : elements(std::move(elements)), recorded(&recorded), savedRecorded(recorded) {
        for (configadaptor::Node* element : this->elements) {
            savedValues.push_back(element ? element->_getParameter() : 0.0);
        }
    }

    // Like every variable's undo record: a first undo swaps the saved and the live state so that
    // redo can swap them back, a repeated one does nothing, and a later one re-applies the saved
    // state.
    void undo(bool first) override {
        if (!first) {
            *recorded = savedRecorded;
            for (std::size_t index = 0; index < elements.size(); ++index) {
                setValue(index, savedValues[index]);
            }
            return;
        }
        if (!undone) {
            swapStates();
            undone = true;
        }
    }

    void redo() override {
        if (undone) {
            swapStates();
            undone = false;
        }
    }

private:
    void setValue(std::size_t index, double value) {
        if (configadaptor::Node* element = elements[index]) {
            element->_setParameter(value);
            element->updateComponents();
        }
    }

    void swapStates() {
        std::swap(*recorded, savedRecorded);
        for (std::size_t index = 0; index < elements.size(); ++index) {
            if (configadaptor::Node* element = elements[index]) {
                const double live = element->_getParameter();
                setValue(index, savedValues[index]);
                savedValues[index] = live;
            }
        }
    }

    std::vector<configadaptor::Node*> elements;
    std::vector<double> savedValues;
    InputDrivenSettings::RecordedValues* recorded;
    InputDrivenSettings::RecordedValues savedRecorded;
    bool undone = false;
};

} // namespace

void InputDrivenSettings::add(int id, unidevice::Property* property, double minimum, double maximum) {
    settings.push_back({id, property, minimum, maximum});
}

void InputDrivenSettings::findElements(configadaptor::Node* panel) {
    elements.clear();
    for (const Setting& setting : settings) {
        elements.push_back(panel ? panel->find(setting.id) : nullptr);
    }
    elementsPanel = panel;
}

configadaptor::Node* InputDrivenSettings::elementAt(configadaptor::Node* panel, std::size_t index) {
    if (panel != elementsPanel || elements.size() != settings.size()) {
        findElements(panel);
    }
    return elements[index];
}

CUndo* InputDrivenSettings::makeUndo(configadaptor::Node* panel) {
    findElements(panel);
    if (settings.empty()) {
        return nullptr;
    }
    return new SettingsUndo(elements, recorded);
}

CUndo* InputDrivenSettings::startRecording(configadaptor::Node* panel, double t) {
    CUndo* undo = makeUndo(panel);
    if (recorded.size() < settings.size()) {
        recorded.resize(settings.size());
    }
    for (util::AVar_Latest<double>& curve : recorded) {
        if (!curve.getKeys().empty()) {
            curve.truncate(t);
        }
    }
    record(panel, t);
    return undo;
}

CUndo* InputDrivenSettings::startResimulation(configadaptor::Node* panel, double t) {
    CUndo* undo = makeUndo(panel);
    for (std::size_t index = 0; index < settings.size() && index < recorded.size(); ++index) {
        configadaptor::Node* element = elementAt(panel, index);
        if (element && !recorded[index].getKeys().empty()) {
            element->_setParameter(recorded[index](t));
            element->updateComponents();
        }
    }
    return undo;
}

void InputDrivenSettings::drive(configadaptor::Node* panel) {
    for (std::size_t index = 0; index < settings.size(); ++index) {
        const Setting& setting = settings[index];
        if (!setting.property->getControl()) {
            continue;
        }
        configadaptor::Node* element = elementAt(panel, index);
        if (!element) {
            continue;
        }
        const double push = setting.property->get();
        // A still input leaves the setting as it is, even where it lies beyond the spinner's range.
        if (push == 0) {
            continue;
        }
        const double moved = element->_getParameter() + push;
        if (std::isnan(moved)) {
            continue;
        }
        // As the spinner's own limits do: a minimum above the maximum leaves only the maximum.
        element->_setParameter(std::fmin(std::fmax(moved, setting.minimum), setting.maximum));
        element->updateComponents();
    }
}

// Only a setting an input drives is the take's own: one the user sets by hand is left to the user,
// so that a take can be re-simulated with changed settings.
void InputDrivenSettings::record(configadaptor::Node* panel, double t) {
    for (std::size_t index = 0; index < settings.size() && index < recorded.size(); ++index) {
        if (!settings[index].property->getControl()) {
            continue;
        }
        if (configadaptor::Node* element = elementAt(panel, index)) {
            recorded[index].set(t, element->_getParameter());
        }
    }
}

void InputDrivenSettings::write(util::xml::Element& recordedInputValues) const {
    for (const util::AVar_Latest<double>& curve : recorded) {
        recordedInputValues << util::xml::TagWithData("setting", curveText(curve));
    }
}

void InputDrivenSettings::read(const util::xml::Element& recordedInputValues) {
    const int count = recordedInputValues.findCount("setting");
    recorded.resize(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        readCurveText(recordedInputValues.find("setting", index).getText(),
                      recorded[static_cast<std::size_t>(index)]);
    }
}

} // namespace kiv::mrl::core
