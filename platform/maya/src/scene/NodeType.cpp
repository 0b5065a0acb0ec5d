#include <standin/NodeType.h>

#include <algorithm>

namespace standin {

bool NodeType::is(const std::string& typeName) const {
    return typeName == "dependNode" || typeName == name ||
           std::find(typeNames.begin(), typeNames.end(), typeName) != typeNames.end();
}

bool NodeType::supports(MFn::Type type) const {
    return type == MFn::kBase || type == apiType ||
           std::find(functionSets.begin(), functionSets.end(), type) != functionSets.end();
}

std::shared_ptr<AttributeDefinition> NodeType::findAttribute(const std::string& attributeName) const {
    for (const auto& attribute : attributes)
        if (auto found = attribute->find(attributeName))
            return found;
    return nullptr;
}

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
