#pragma once

#include <standin/AttributeDefinition.h>

#include <maya/MTypes.h>

#include <memory>
#include <string>
#include <vector>

namespace standin {

// A kind of node: built in, or registered by a plug-in with a creator of its node objects.
class NodeType {
public:
    bool is(const std::string& typeName) const;
    bool supports(MFn::Type type) const;
    std::shared_ptr<AttributeDefinition> findAttribute(const std::string& name) const;

    std::string name;
    unsigned int typeId = 0;
    MFn::Type apiType = MFn::kDependencyNode;
    std::vector<MFn::Type> functionSets;
    // The type names a node of this type answers to in type filters.
    std::vector<std::string> typeNames;
    bool dag = false;
    bool shape = false;
    std::vector<std::shared_ptr<AttributeDefinition>> attributes;
    MCreatorFunction creator = nullptr;
    // 0 for the host's own types.
    int pluginId = 0;
    // Stands for a plug-in type no loaded plug-in registers, as a scene file names it.
    bool unknownPluginType = false;
};

} // namespace standin
