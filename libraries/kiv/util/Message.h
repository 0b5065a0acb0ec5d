#pragma once

#include "kiv/util/DynamicObject.h"

#include <vector>

namespace kiv::util {

class MessageNode;

// An event passed between message nodes. Receivers get it read-only; the bus itself writes the
// sender, the receiver being served and the answers while the message is delivered.
class Message {
public:
    // Codes the bus sends itself; value 0 and null data.
    enum ReservedCode : int { ListenerAttached = -1, ListenerDetached = -2, NodeDestroyed = -3 };

    // An answer a receiver attaches to a message; derived classes carry data back to the sender.
    class ReturnValue : public DynamicObject {
    public:
        // The receiver being served when the answer was attached; null during a direct send.
        const MessageNode* responder = nullptr;
    };

    explicit Message(int code, int value = 0, void* data = nullptr);
    // The message owns its answers, so it is not copied.
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    virtual ~Message();

    // Takes ownership of the answer and records the current receiver as its responder.
    void addReturnValue(ReturnValue* answer) const;
    // Destroys the answers, the newest first.
    void clearReturnValues();

    // Set by the modifiable sends only.
    mutable MessageNode* sender = nullptr;
    // Set by every send, including those made through a read-only node.
    mutable const MessageNode* constSender = nullptr;
    const int code;
    const int value;
    // Borrowed; the bus never reads or frees it.
    void* const data;
    // The receiver being served during a broadcast.
    mutable const MessageNode* receiver = nullptr;
    // Answers in the order attached; read by the sender after the send returns.
    mutable std::vector<ReturnValue*> answers;
};

} // namespace kiv::util
