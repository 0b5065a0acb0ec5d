#pragma once

#include "kiv/util/Message.h"

#include <string>
#include <vector>

namespace kiv::util {

// An object that sends and receives messages. A node keeps the nodes that listen to it
// (receivers) and the nodes it listens to (sources); neither list owns its entries, and a node
// is in another's receivers exactly when that node is in its sources.
//
// Everything runs on one thread. Receivers may send, link, unlink or destroy nodes from inside
// onMessage; a node must not be destroyed while one of its own sends is under way.
class MessageNode {
public:
    explicit MessageNode(const std::string& name);
    // Links belong to the pair of nodes, so a node is never copy-constructed; operator= copies
    // another node's links instead.
    MessageNode(const MessageNode&) = delete;

    // Returns the name the node now has: newName here, the form a derived node chose in its own.
    virtual std::string setName(const std::string& newName);
    // Called on the receiving node; `broadcast` is false for direct sends. Does nothing here.
    virtual void onMessage(const Message& message, bool broadcast);
    // Broadcast to the receivers, the most recently attached first.
    virtual void sendMessage(const Message& message);
    // Direct send to any node, linked or not; a null target is ignored.
    virtual void sendMessage(MessageNode* target, const Message& message);
    // Read-only twins: the message records this node in constSender only.
    virtual void sendMessage(const Message& message) const;
    virtual void sendMessage(MessageNode* target, const Message& message) const;
    // Makes this node a receiver of `node`, which then gets code -1. False for null or a half link.
    virtual bool listenTo(MessageNode* node);
    // Sends code -2 to `node` while still linked, then unlinks. False for null or a half link.
    virtual bool stopListenTo(MessageNode* node);
    virtual const std::string& getName() const;
    virtual int getSources() const;
    // Null when the index is out of range; 0 is the oldest.
    virtual MessageNode* getSource(int index) const;
    virtual int getReceivers() const;
    // Null when the index is out of range; 0 is the oldest.
    virtual MessageNode* getReceiver(int index) const;
    virtual bool isReceiver(const MessageNode* node) const;
    virtual bool isSource(const MessageNode* node) const;
    // Drops this node's links and takes over the other node's; the name stays.
    virtual MessageNode& operator=(const MessageNode& other);
    // Broadcasts code -3, then unlinks from every source and receiver.
    virtual ~MessageNode();

private:
    void broadcast(const Message& message, MessageNode* modifiableSender) const;
    void sendDirect(MessageNode* target, const Message& message, MessageNode* modifiableSender) const;
    void dropSources();
    void dropReceivers();
    // Removes both halves of the link without messages.
    static void unlink(MessageNode* listener, MessageNode* source);

    std::string name;
    std::vector<MessageNode*> receivers;
    std::vector<MessageNode*> sources;
};

} // namespace kiv::util
