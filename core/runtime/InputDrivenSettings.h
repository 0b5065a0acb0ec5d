#pragma once

#include "sdk/CUndo.h"

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/xml/Element.h"

#include <vector>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::core {

namespace configadaptor {
class Node;
}

// The settings of a tool's panel that an input moves during a take (input-driven spinners). Every
// frame adds the input's value, held to the spinner's own range as the spinner holds a user's
// entry. The value each setting had at the start of a take and after each of its frames is kept
// with the recorded inputs, so that a re-simulation starts from the settings the take had at that
// time, and the undo record of a take brings them back. The panel's elements hold the values; the
// panel is null while the tool has none.
class InputDrivenSettings {
public:
    // The recorded values, curve i belonging to setting i.
    using RecordedValues = std::vector<util::AVar_Latest<double>>;

    // Setting i is the panel element with that id, moved by the property; not owned.
    void add(int id, unidevice::Property* property, double minimum, double maximum);

    // Before a take from t records: an undo record of the settings and their recorded values, or
    // null without settings; then the recorded values are cut at t and keyed with the values at t.
    CUndo* startRecording(configadaptor::Node* panel, double t);
    // Before a re-simulation from t: an undo record of the settings, or null without settings; then
    // each setting with recorded values takes its value at t.
    CUndo* startResimulation(configadaptor::Node* panel, double t);
    // One frame: each setting whose property is bound moves by the property's value.
    void drive(configadaptor::Node* panel);
    // Keys the settings' values of the frame at t.
    void record(configadaptor::Node* panel, double t);

    const RecordedValues& getRecordedValues() const { return recorded; }
    // Appends one "setting" per recorded value to a saved "recordedinputvalues" element.
    void write(util::xml::Element& recordedInputValues) const;
    // Reads the "setting" children of a saved "recordedinputvalues" element, one curve each; a
    // setting that is not a valid record leaves its curve as it was.
    void read(const util::xml::Element& recordedInputValues);

private:
    struct Setting {
        int id;
        unidevice::Property* property;
        double minimum;
        double maximum;
    };

    CUndo* makeUndo(configadaptor::Node* panel);
    // Finds each setting's panel element; a take's start does so again, its frames then read the
    // list instead of walking the panel for each setting.
    void findElements(configadaptor::Node* panel);
    // Setting i's element in the panel; found again when asked of another panel or after an add.
    configadaptor::Node* elementAt(configadaptor::Node* panel, std::size_t index);

    std::vector<Setting> settings;
    RecordedValues recorded;
    std::vector<configadaptor::Node*> elements;
    configadaptor::Node* elementsPanel = nullptr;
};

} // namespace kiv::mrl::core
