#pragma once

#include "sdk/CInterface.h"

#include <string>

namespace kiv::mrl::addon {

// Stands for a callback toward the host's nodes. The host keeps a deleted node, and with it the
// node's callback, in its undo history for as long as it likes, also after the tool object is gone;
// so the relay lives until the program ends and is cut from its receiver when the receiver goes.
class NodeCallbackRelay final : public CInterface::Callback {
public:
    // A new relay toward the receiver, kept until the program ends.
    static NodeCallbackRelay* toward(CInterface::Callback* receiver);

    // Afterwards nothing reaches the receiver.
    void cut() { receiver = nullptr; }

    void onEvent(const std::string& label) override;
    void onNodeDelete(CNode* node) override;
    void onNodeCreate(CNode* node) override;

private:
    explicit NodeCallbackRelay(CInterface::Callback* receiver) : receiver(receiver) {}

    CInterface::Callback* receiver;
};

} // namespace kiv::mrl::addon
