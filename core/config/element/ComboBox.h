#pragma once

#include "config/Node.h"

#include <string>
#include <vector>

namespace kiv::mrl::core::configadaptor::element {

// A labelled drop-down list bound to a string of the tool, the text of the chosen item. Edits of
// an editable box's text are not stored; choosing or confirming an item is.
class ComboBox : public Node {
public:
    ComboBox(int id, const std::string& label, const std::string& tooltip,
             const std::vector<std::string>& items, std::string* value, CInterface::Callback* callback);

    void updateComponents() override;
    // An item of type "text" holding the chosen text, not its index.
    util::xml::Element getProfile() const override;
    void setProfile(const util::xml::Element& profile) override;
    void onMessage(const util::Message& message, bool broadcast) override;
    gui::Component* _createComponent() override;

    // Replaces the item list and refreshes the controls; panels built later offer the new items.
    void setData(const std::vector<std::string>& newItems);
    const std::vector<std::string>& getItems() const { return items; }

    // The label row with the "combobox" control and its items.
    util::xml::Element getLayout() const;

private:
    // The tool's; never null.
    std::string* value;
    std::vector<std::string> items;
};

} // namespace kiv::mrl::core::configadaptor::element
