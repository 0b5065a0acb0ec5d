#pragma once

#include "config/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::configadaptor::element {

// The ready-made panel a template carries: a "config" element in the layout language whose
// spinners and check boxes bearing an "id" hold the template's settings. The element keeps one
// value per such control, as text, shows the values in the panels built from the layout, stores
// what the user changes and reports it with Changed and then ConfigurationChanged.
class TemplateConfig : public Node {
public:
    // Sent to the listeners after the user acted on a control of the panel, whether a value was
    // stored or not; the value is the control's id.
    static constexpr int Changed = 0x9000;

    // One identified value of the layout.
    class IdData {
    public:
        // The id text is read as a decimal integer; 0 when it does not begin with one.
        IdData(const std::string& idText, const std::string& name, const std::string& value);
        virtual ~IdData() = default;

        // The item's entry of a configuration profile; an element with an empty name here.
        virtual util::xml::Element getProfile() const;
        // Takes the item's value from the "item" entries of a version 2.0 profile; nothing here.
        virtual void setProfile(const util::xml::Element& profile);

        // The value read as a decimal number; 0.0 when it does not begin with one.
        double getNumber() const;
        // Stores the number as text with six significant digits.
        void setNumber(double number);

        int id;
        // The "name" attribute of the layout element.
        std::string name;
        std::string value;
    };

    // A spinner's value; profiles carry it as the Base64 of the double's bytes.
    class SpinnerData : public IdData {
    public:
        using IdData::IdData;
        util::xml::Element getProfile() const override;
        // Every matching entry is applied in turn, so the last one wins.
        void setProfile(const util::xml::Element& profile) override;
    };

    // A check box's value, normally "1" or "0"; profiles carry it as it is.
    class CheckBoxData : public IdData {
    public:
        using IdData::IdData;
        util::xml::Element getProfile() const override;
        // Only the first matching entry counts.
        void setProfile(const util::xml::Element& profile) override;
    };

    // Collects the items of the layout; the data path stands for "[datapath]" in the panel.
    TemplateConfig(const util::xml::Element& layout, const std::string& dataPath);

    // Shows the values in the oldest live panel.
    void updateComponents() override;
    // A "configprofile" of version "2.0" holding every item's entry in order.
    util::xml::Element getProfile() const override;
    // Takes a whole profile of any version, older ones converted first, then refreshes the panel.
    void setProfile(const util::xml::Element& profile) override;
    // The layout the element was made from.
    util::xml::Element serialize() const override;
    // The value of the first item of that id as a number; 0.0 when no item has it.
    double getParameter(int wantedID) override;
    // Stores the number as the value of the first item of that id and shows it in the oldest live
    // panel; nothing when no item has the id.
    void setParameter(int wantedID, double newValue) override;
    // Stores a user's change of a spinner or check box, then reports it; a button click is
    // reported only. Changes the element makes itself are not answered.
    void onMessage(const util::Message& message, bool broadcast) override;
    // The layout's content in a "list", built through the component registry; null when the
    // layout is not a "config" element or nothing was built.
    gui::Component* _createComponent() override;

    // Appends an item for every "spinner" and "checkbox" with an "id" in the element's subtree,
    // the contents of an element before the element itself.
    void setDataConnections(const util::xml::Element& element);
    // Shows the values of the items of the component's id in it and in all its descendants, and
    // listens to each of them when asked to.
    void iterateChildren(gui::Component* component, bool listen);
    // Shows the value text in a spinner or check box; other kinds are left alone.
    void setComponentValue(gui::Component* component, const std::string& value);

private:
    // The first item of that id; null when none has it.
    IdData* findItem(int wantedID) const;
    // Stores the sending control's value in every item of its id.
    void storeUserValue(gui::Component& sender, int code);

    std::vector<std::unique_ptr<IdData>> items;
    util::xml::Element layout;
    std::string dataPath;
    // Set while the element writes into its own panel: spinners report every change of their value,
    // and such echoes are no user's action.
    bool showingValues = false;
};

} // namespace kiv::mrl::core::configadaptor::element
