#pragma once

#include <standin/Node.h>

#include <maya/MPxNode.h>

namespace standin {

// Ties a plug-in's node object to the scene node it belongs to.
class NodeBinding {
public:
    static void bind(MPxNode& userNode, const NodePtr& node) { userNode.node_ = node; }
    static NodePtr nodeOf(const MPxNode& userNode) { return userNode.node_.lock(); }
};

} // namespace standin
