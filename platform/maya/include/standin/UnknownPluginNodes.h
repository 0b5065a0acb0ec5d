#pragma once

#include <standin/AttributeDefinition.h>
#include <standin/Node.h>
#include <standin/NodeType.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace standin {

// Nodes of a plug-in type that no loaded plug-in registers, as a scene opened before the plug-in
// is loaded holds them: each keeps its type's name and its attribute values, is saved with them,
// and takes the type when a plug-in registers it.
class UnknownPluginNodes {
public:
    // A node of a type of its own named typeName, whose attributes are those given, by long name
    // and kind, with their defaults.
    static NodePtr build(const std::string& typeName, const std::string& name,
                         const std::vector<std::pair<std::string, AttributeKind>>& attributes);
    // Every node in the scene waiting for a type of this name takes it, with a node object made by
    // its creator; connections stay on the attributes of the same long names.
    static void adopt(const std::shared_ptr<const NodeType>& type);
};

} // namespace standin
