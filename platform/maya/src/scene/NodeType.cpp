/*
 * Answers what a node type is, which function sets it supports and which attributes it has. The
 * answers draw on caches that const methods fill on demand: flags for function set codes, a name
 * index, a list sorted by address and the transform channels. Node relies on that address order
 * and on the fixed order of the channels.
 */
#include <standin/NodeType.h>

#include <algorithm>
#include <functional>

namespace standin {

bool NodeType::is(const std::string& typeName) const {
    return typeName == "dependNode" || typeName == name ||
           std::find(typeNames.begin(), typeNames.end(), typeName) != typeNames.end();
}

// Codes below flaggedCodes are answered from freshly built flags; higher ones have no flag and are
// searched for directly.
bool NodeType::supportsAfresh(MFn::Type type) const {
    const auto code = static_cast<std::size_t>(type);
    if (code >= flaggedCodes)
        return type == apiType ||
               std::find(functionSets.begin(), functionSets.end(), type) != functionSets.end();
    flagSupported();
    return supported_.test(code);
}

void NodeType::flagSupported() const {
    supported_.reset();
    for (const MFn::Type supported : functionSets)
        if (static_cast<std::size_t>(supported) < flaggedCodes)
            supported_.set(static_cast<std::size_t>(supported));
    for (const MFn::Type always : {MFn::kBase, apiType})
        if (static_cast<std::size_t>(always) < flaggedCodes)
            supported_.set(static_cast<std::size_t>(always));
    // Keeps a note of what the flags were built from, to compare with the type's present state.
    flaggedApiType_ = apiType;
    flaggedFunctionSets_ = functionSets.size();
}

void NodeType::indexAttributesAfresh() const {
    // The number of top-level attributes alone decides on a rebuild: with 5 indexed and 6 present,
    // all are indexed again.
    if (indexedAttributes_ == attributes.size())
        return;
    attributeIndex_.clear();
    ownedAttributes_.clear();
    for (const auto& attribute : attributes)
        indexAttribute(attribute);
    attributesByAddress_.assign(ownedAttributes_.begin(), ownedAttributes_.end());
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not promise.
    std::sort(attributesByAddress_.begin(), attributesByAddress_.end(), std::less<const AttributeDefinition*>());
    indexedAttributes_ = attributes.size();
}

std::shared_ptr<AttributeDefinition> NodeType::findAttribute(const std::string& attributeName) const {
    indexAttributesAfresh();
    const auto found = attributeIndex_.find(attributeName);
    return found != attributeIndex_.end() ? found->second : nullptr;
}

void NodeType::indexAttribute(const std::shared_ptr<AttributeDefinition>& attribute) const {
    // emplace keeps the first entry for a name, so earlier attributes win over later ones and
    // parents over their children.
    attributeIndex_.emplace(attribute->longName, attribute);
    attributeIndex_.emplace(attribute->shortName, attribute);
    ownedAttributes_.insert(attribute.get());
    for (const auto& child : attribute->children)
        indexAttribute(child);
}

bool NodeType::owns(const AttributeDefinition& attribute) const {
    indexAttributesAfresh();
    return ownedAttributes_.count(&attribute) != 0;
}

const std::vector<const AttributeDefinition*>& NodeType::attributesByAddress() const {
    indexAttributesAfresh();
    return attributesByAddress_;
}

// Looked up at the first call and then kept. A missing attribute leaves a null in its place, which
// Node::setTransformChannels tests for.
const NodeType::TransformChannels& NodeType::transformChannels() const {
    if (!transformChannels_) {
        static const char* const names[] = {"tx", "ty", "tz", "rx", "ry", "rz", "sx", "sy", "sz"};
        TransformChannels channels;
        for (std::size_t index = 0; index < channels.size(); ++index)
            channels[index] = findAttribute(names[index]);
        transformChannels_ = channels;
    }
    return *transformChannels_;
}

} // namespace standin
