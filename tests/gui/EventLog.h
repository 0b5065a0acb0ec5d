#pragma once

#include "kiv/gui/Component.h"
#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"

#include <string>
#include <vector>

namespace kiv::gui::testkind {

// Listens to components and writes down the GUI messages they broadcast, in arrival order, as
// "<name> <value>".
class EventLog : public util::MessageNode {
public:
    EventLog();

    void onMessage(const util::Message& message, bool broadcast) override;
    // Listens to the component and to everything below it.
    void listenToTree(Component* root);

    std::vector<std::string> entries;
};

} // namespace kiv::gui::testkind
