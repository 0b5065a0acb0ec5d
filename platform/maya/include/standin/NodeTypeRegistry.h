#pragma once

#include <standin/NodeType.h>

#include <maya/MStatus.h>

#include <memory>
#include <string>
#include <vector>

namespace standin {

// Every node type the scene can make: the host's own, then those that plug-ins register.
class NodeTypeRegistry {
public:
    static NodeTypeRegistry& instance();

    std::shared_ptr<const NodeType> find(const std::string& name) const;
    std::shared_ptr<const NodeType> find(unsigned int typeId) const;

    // Runs the initializer with the new type open for MPxNode::addAttribute; a failing initializer
    // leaves the type unregistered.
    MStatus registerPluginType(const std::string& name, unsigned int typeId, MCreatorFunction creator,
                               MInitializeFunction initialize, int pluginId);
    MStatus deregisterPluginType(unsigned int typeId, int pluginId);
    // Drops every type of the plug-in; returns their names.
    std::vector<std::string> removeTypesOf(int pluginId);
    std::vector<std::weak_ptr<const NodeType>> typesOf(int pluginId) const;
    size_t count() const { return types_.size(); }

    // Receives the attributes of MPxNode::addAttribute while a plug-in type is being initialized.
    MStatus addAttributeToTypeBeingInitialized(const std::shared_ptr<AttributeDefinition>& attribute);

private:
    NodeTypeRegistry();

    std::vector<std::shared_ptr<NodeType>> types_;
    std::shared_ptr<NodeType> beingInitialized_;
};

} // namespace standin
