/*
 * Keeps the list of known node types, starting with the built-in ones, and adds or removes those
 * of plug-ins. Registering runs the plug-in's initializer while beingInitialized_ points at the
 * new type, and attributes added during that call land on it. The type joins the list once the
 * initializer has succeeded. Lookups walk the list from the front and give null when nothing
 * matches.
 */
#include <standin/NodeTypeRegistry.h>

#include <standin/NameRules.h>

#include "BuiltinNodeTypes.h"

#include <algorithm>

namespace standin {

NodeTypeRegistry& NodeTypeRegistry::instance() {
    static NodeTypeRegistry registry;
    return registry;
}

NodeTypeRegistry::NodeTypeRegistry() : types_(builtinNodeTypes()) {}

std::shared_ptr<const NodeType> NodeTypeRegistry::find(const std::string& name) const {
    for (const auto& type : types_)
        if (type->name == name)
            return type;
    return nullptr;
}

std::shared_ptr<const NodeType> NodeTypeRegistry::find(unsigned int typeId) const {
    for (const auto& type : types_)
        if (type->typeId == typeId)
            return type;
    return nullptr;
}

MStatus NodeTypeRegistry::registerPluginType(const std::string& name, unsigned int typeId,
                                             MCreatorFunction creator, MInitializeFunction initialize,
                                             int pluginId) {
    // isValid lets one colon through, so a name like "a:b" has to be turned away separately.
    if (!NameRules::isValid(name) || name.find(':') != std::string::npos)
        return MStatus(MStatus::kInvalidParameter, "'" + name + "' is not a valid node type name");
    if (find(name))
        return MStatus(MStatus::kFailure, "node type " + name + " is already registered");
    if (find(typeId))
        return MStatus(MStatus::kFailure,
                       "node type id " + std::to_string(typeId) + " is already registered");
    if (!creator)
        return MStatus(MStatus::kInvalidParameter, "node type " + name + " has no creator");
    auto type = std::make_shared<NodeType>();
    type->name = name;
    type->typeId = typeId;
    type->apiType = MFn::kPluginDependNode;
    type->functionSets = {MFn::kDependencyNode, MFn::kPluginDependNode};
    type->typeNames = {name};
    type->creator = creator;
    type->pluginId = pluginId;
    // The initializer takes no argument, so this member is how addAttributeToTypeBeingInitialized
    // knows its target. find does not see the type yet.
    beingInitialized_ = type;
    const MStatus initialized = initialize ? initialize() : MStatus(MStatus::kSuccess);
    // Cleared before the result is looked at, so a failed initializer leaves no type open for
    // further attributes.
    beingInitialized_.reset();
    if (!initialized)
        return MStatus(MStatus::kFailure, "the initializer of node type " + name + " failed");
    types_.push_back(type);
    return MStatus::kSuccess;
}

// Both ids must match, and plug-in id 0 matches nothing. Existing nodes share ownership of their
// type, so they keep it after it leaves the list.
MStatus NodeTypeRegistry::deregisterPluginType(unsigned int typeId, int pluginId) {
    const auto found = std::find_if(types_.begin(), types_.end(), [&](const auto& type) {
        return type->typeId == typeId && type->pluginId == pluginId && pluginId != 0;
    });
    if (found == types_.end())
        return MStatus(MStatus::kNotFound,
                       "no node type with id " + std::to_string(typeId) + " of this plug-in");
    types_.erase(found);
    return MStatus::kSuccess;
}

// Returns the names of the removed types in list order; plug-in id 0 removes nothing.
std::vector<std::string> NodeTypeRegistry::removeTypesOf(int pluginId) {
    std::vector<std::string> names;
    for (auto it = types_.begin(); it != types_.end();) {
        if ((*it)->pluginId == pluginId && pluginId != 0) {
            names.push_back((*it)->name);
            // erase invalidates the iterator and returns the next one, so the loop steps forward
            // itself only when it keeps a type.
            it = types_.erase(it);
        } else {
            ++it;
        }
    }
    return names;
}

// Weak pointers let the caller find out later whether a type is still held somewhere, without
// keeping it alive.
std::vector<std::weak_ptr<const NodeType>> NodeTypeRegistry::typesOf(int pluginId) const {
    std::vector<std::weak_ptr<const NodeType>> found;
    for (const auto& type : types_)
        if (type->pluginId == pluginId)
            found.push_back(type);
    return found;
}

MStatus
NodeTypeRegistry::addAttributeToTypeBeingInitialized(const std::shared_ptr<AttributeDefinition>& attribute) {
    if (!beingInitialized_)
        return MStatus(MStatus::kFailure, "attributes can only be added while a node type is initialized");
    if (!attribute)
        return MStatus(MStatus::kInvalidParameter, "not an attribute");
    // Either name clashing with an existing attribute refuses the new one, and nothing is stored.
    for (const auto& existing : beingInitialized_->attributes)
        if (existing->matches(attribute->longName) || existing->matches(attribute->shortName))
            return MStatus(MStatus::kFailure,
                           "the node type already has an attribute " + attribute->longName);
    beingInitialized_->attributes.push_back(attribute);
    return MStatus::kSuccess;
}

} // namespace standin
