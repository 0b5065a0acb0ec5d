#pragma once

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
#include "runtime/AdaptorInterface.h"
#include "sdk/CInterface.h"

#include "kiv/gui/Component.h"
#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"
#include "kiv/util/xml/Element.h"

#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::configadaptor::test {

struct DestroyNode {
    void operator()(Node* node) const { node->destroyMe(); }
};
using NodePtr = std::unique_ptr<Node, DestroyNode>;

struct DestroyComponent {
    void operator()(gui::Component* component) const { component->destroyMe(); }
};
using ComponentPtr = std::unique_ptr<gui::Component, DestroyComponent>;

// The tool's side of a panel: records every event with whether the host's undo bracket was open
// around it and under which name the host will list it.
class RecordingCallback : public CInterface::Callback {
public:
    struct Event {
        std::string label;
        bool insideBracket;
    };

    explicit RecordingCallback(AdaptorInterface* host = nullptr) : host(host) {}

    void onEvent(const std::string& label) override {
        events.push_back({label, host != nullptr && host->isAcceptingUndo()});
    }

    std::vector<std::string> labels() const {
        std::vector<std::string> result;
        for (const Event& event : events) {
            result.push_back(event.label);
        }
        return result;
    }

    AdaptorInterface* host;
    std::vector<Event> events;
};

// Listens to elements as the configuration window does and keeps the codes it hears.
class MessageLog : public util::MessageNode {
public:
    MessageLog() : util::MessageNode("log") {}

    void onMessage(const util::Message& message, bool) override { codes.push_back(message.code); }

    int count(int code) const {
        int found = 0;
        for (int heard : codes) {
            found += heard == code ? 1 : 0;
        }
        return found;
    }

    std::vector<int> codes;
};

// The tool variables and the element tree of a panel as a tool declares it: a spinner Speed, a
// group Options with a check box Loop and a text box Tag, a button Reset and an integer spinner
// Count, numbered 0 to 4 in that order.
struct ExamplePanel {
    explicit ExamplePanel(CInterface::Callback* callback = nullptr) {
        root->insertAt(new element::Spinner(0, "Speed", "How fast", &speed, 0, 100, 0.5, 3, callback), -1);
        auto* options = new element::Group(-1, "Options", "");
        root->insertAt(options, -1);
        options->insertAt(new element::CheckBox(1, "Loop", "Repeat", &loop, callback), -1);
        options->insertAt(new element::TextBox(2, "Tag", "A name", &tag, callback), -1);
        root->insertAt(new element::Button(3, "Reset", "Start over", callback), -1);
        root->insertAt(new element::Spinner_Int(4, "Count", "How many", &count, -10, 10, 1, 3, callback), -1);
    }

    double speed = 1.0;
    bool loop = true;
    std::string tag = "A1";
    int count = 3;
    NodePtr root{new element::Root};
};

// The element text in one line, for comparisons that show both sides when they fail.
inline std::string oneLine(const util::xml::Element& element) {
    return element.serialize("", "", "");
}

inline std::string oneLine(const std::string& text) {
    return oneLine(util::xml::Element(text));
}

} // namespace kiv::mrl::core::configadaptor::test
