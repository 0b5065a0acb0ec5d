#pragma once

#include "AdapterFixture.h"

#include "kiv/gui/Component.h"
#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"

#include <utility>
#include <vector>

namespace kiv::gui::testkind {

// Writes down the code and the value of every GUI message the nodes it listens to send.
class MessageRecorder : public util::MessageNode {
public:
    using Entry = std::pair<int, int>;

    MessageRecorder() : util::MessageNode("recorder") {}

    void onMessage(const util::Message& message, bool) override {
        if (message.code >= Component::StartBegins) {
            entries.emplace_back(message.code, message.value);
        }
    }

    // The entries of that code, in arrival order.
    std::vector<Entry> only(int code) const {
        std::vector<Entry> kept;
        for (const Entry& entry : entries) {
            if (entry.first == code) {
                kept.push_back(entry);
            }
        }
        return kept;
    }

    // The start and stop messages and the codes from `firstOwnCode` on, dropping the size,
    // position, focus and pointer messages that Qt's own work adds.
    std::vector<Entry> lifecycle(int firstOwnCode = 0x4100) const {
        std::vector<Entry> kept;
        for (const Entry& entry : entries) {
            if (entry.first <= Component::StopEnded || entry.first >= firstOwnCode) {
                kept.push_back(entry);
            }
        }
        return kept;
    }

    std::vector<Entry> entries;
};

// The container kinds registered by the toolkit, beside the test kinds: "tag" is the leaf the
// layouts below put into them.
class ContainerFixture : public AdapterFixture {
protected:
    // The kind's interface of the component, or null for another kind.
    template <typename Interface> static Interface* interfaceOf(Component* component) {
        Interface* bound = nullptr;
        if (component != nullptr) {
            component->bindInterface(bound);
        }
        return bound;
    }
};

} // namespace kiv::gui::testkind
