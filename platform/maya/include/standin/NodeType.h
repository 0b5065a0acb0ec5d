#pragma once

#include <standin/AttributeDefinition.h>

#include <maya/MTypes.h>

#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace standin {

// A kind of node: built in, or registered by a plug-in with a creator of its node objects.
class NodeType {
public:
    bool is(const std::string& typeName) const;
    // Asked by every handle before it works, so the usual answer is found here.
    bool supports(MFn::Type type) const {
        const auto code = static_cast<std::size_t>(type);
        if (code < flaggedCodes && flaggedApiType_ == apiType && flaggedFunctionSets_ == functionSets.size())
            return supported_.test(code);
        return supportsAfresh(type);
    }
    // The attribute, or one of its children, with the long or short name; the first in the order
    // of attributes, each before its children.
    std::shared_ptr<AttributeDefinition> findAttribute(const std::string& name) const;
    // Whether the attribute is one of the type's or their children, at any depth.
    bool owns(const AttributeDefinition& attribute) const;
    // The same attributes, each once, in the order of their addresses: a new node stores its defaults
    // in that order, each at the end of its map of values, rather than searching the map for each.
    const std::vector<const AttributeDefinition*>& attributesByAddress() const;

    // The channels a transform's matrix is built from: tx, ty, tz, rx, ry, rz, sx, sy, sz; null
    // where the type has none. Found on the first call: a type's attributes are complete once it
    // is registered, and evaluating a transform would otherwise search them nine times.
    using TransformChannels = std::array<std::shared_ptr<AttributeDefinition>, 9>;
    const TransformChannels& transformChannels() const;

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

private:
    void indexAttribute(const std::shared_ptr<AttributeDefinition>& attribute) const;
    void indexAttributesAfresh() const;
    bool supportsAfresh(MFn::Type type) const;
    void flagSupported() const;

    // Which function sets the type supports, by code: every handle asks hasFn before it works.
    // Made again whenever the api type or the number of function sets changed; codes past it
    // are searched.
    static constexpr std::size_t flaggedCodes = 512;
    mutable std::bitset<flaggedCodes> supported_;
    mutable MFn::Type flaggedApiType_ = MFn::kInvalid;
    mutable std::size_t flaggedFunctionSets_ = static_cast<std::size_t>(-1);

    mutable std::optional<TransformChannels> transformChannels_;
    // Every name of the attributes and their children. Plug lookups by name are the host's most
    // frequent question; a type only gains attributes while it is being initialised, so the index
    // is made again whenever their number changed.
    mutable std::unordered_map<std::string, std::shared_ptr<AttributeDefinition>> attributeIndex_;
    // Each connection asks it of both its ends.
    mutable std::unordered_set<const AttributeDefinition*> ownedAttributes_;
    mutable std::vector<const AttributeDefinition*> attributesByAddress_;
    mutable size_t indexedAttributes_ = 0;
};

} // namespace standin
