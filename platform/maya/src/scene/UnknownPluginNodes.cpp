/*
 * Builds placeholder nodes for types that are not known and turns them into real ones when their
 * type arrives. build gives each placeholder a type flagged unknownPluginType; adopt finds the
 * flagged nodes by type name, swaps the type in place and carries the connections over by
 * attribute name.
 */
#include <standin/UnknownPluginNodes.h>

#include <standin/Scene.h>

#include "NodeBinding.h"

namespace standin {

namespace {

// The connections of the node, taken out of the scene.
std::vector<Connection> disconnectAll(const NodePtr& node) {
    // Copied first, because disconnecting changes the list that is being walked.
    std::vector<Connection> taken;
    for (const ConnectionEntry& entry : node->connections())
        taken.push_back(*entry.connection);
    for (const Connection& connection : taken)
        Scene::instance().disconnect(connection.source, connection.destination);
    return taken;
}

// The plug on the node's attribute of the same long name; a null attribute when it has none.
PlugRef renewed(const PlugRef& plug) {
    // After a type change the stored plug still points to the former type's attribute, so it has
    // to be looked up again.
    return {plug.node, plug.node->findAttribute(plug.attribute->longName)};
}

void reconnect(const std::vector<Connection>& connections) {
    for (const Connection& connection : connections) {
        const PlugRef source = renewed(connection.source);
        const PlugRef destination = renewed(connection.destination);
        // A connection whose attribute the new type lacks is dropped without a message.
        if (source.attribute && destination.attribute)
            Scene::instance().connect(source, destination);
    }
}

} // namespace

// The node gets a type object of its own and is not added to the scene here.
NodePtr UnknownPluginNodes::build(const std::string& typeName, const std::string& name,
                                  const std::vector<std::pair<std::string, AttributeKind>>& attributes) {
    auto type = std::make_shared<NodeType>();
    type->name = typeName;
    type->typeNames = {typeName};
    type->functionSets = {MFn::kDependencyNode};
    type->unknownPluginType = true;
    for (const auto& [longName, kind] : attributes)
        type->attributes.push_back(std::make_shared<AttributeDefinition>(
            longName, longName, kind,
            kind == AttributeKind::String        ? Value(std::string())
            : kind == AttributeKind::StringArray ? Value(std::vector<std::string>())
                                                 : Value(0.0)));
    return std::make_shared<Node>(type, name);
}

void UnknownPluginNodes::adopt(const std::shared_ptr<const NodeType>& type) {
    if (!type)
        return;
    // Gathered first, so that the walk over the scene's nodes is over before the first of them
    // changes.
    std::vector<NodePtr> waiting;
    for (const auto& [key, node] : Scene::instance().nodes())
        if (node->alive() && node->type().unknownPluginType && node->type().name == type->name)
            waiting.push_back(node);
    for (const NodePtr& node : waiting) {
        // Comes before changeType, while the plugs still match the node's attributes. A link
        // between two waiting nodes is restored after the first one's turn, then taken out and
        // renewed again in the second's.
        const std::vector<Connection> connections = disconnectAll(node);
        node->changeType(type);
        if (type->creator)
            NodeBinding::createUserNode(node);
        reconnect(connections);
    }
}

} // namespace standin
