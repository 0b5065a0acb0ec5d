#pragma once

#include <standin/Node.h>

#include <maya/MPxNode.h>

#include <memory>

namespace standin {

// Ties a plug-in's node object to the scene node it belongs to.
class NodeBinding {
public:
    static void bind(MPxNode& userNode, const NodePtr& node) { userNode.node_ = node; }
    static NodePtr nodeOf(const MPxNode& userNode) { return userNode.node_.lock(); }

    // Gives the node the object its type's creator makes; false when the creator makes none.
    static bool createUserNode(const NodePtr& node) {
        std::unique_ptr<MPxNode> userNode(static_cast<MPxNode*>(node->type().creator()));
        if (!userNode)
            return false;
        bind(*userNode, node);
        node->setUserNode(std::move(userNode));
        node->userNode()->postConstructor();
        return true;
    }
};

} // namespace standin
