/*
 * Describes one attribute of a node type: its names, kind and default, and for a compound its
 * children. A compound shares ownership of its children, while each child points back to it with a
 * plain pointer, so that pointer is valid only as long as the compound lives. find walks down this
 * tree; most other methods answer from the kind.
 */
#include <standin/AttributeDefinition.h>

#include <maya/MDistance.h>

namespace standin {

AttributeDefinition::AttributeDefinition(std::string longName, std::string shortName, AttributeKind kind,
                                         Value defaultValue)
    : longName(std::move(longName)), shortName(std::move(shortName)), kind(kind),
      defaultValue(std::move(defaultValue)) {}

MFn::Type AttributeDefinition::apiType() const {
    switch (kind) {
    case AttributeKind::String:
    case AttributeKind::StringArray:
    case AttributeKind::Matrix:
        return MFn::kTypedAttribute;
    case AttributeKind::Compound:
        return MFn::kCompoundAttribute;
    case AttributeKind::Message:
        return MFn::kAttribute;
    // Kinds not named above count as numeric, so a new kind that is not needs a case of its own.
    default:
        break;
    }
    return MFn::kNumericAttribute;
}

bool AttributeDefinition::hasFn(MFn::Type type) const {
    return type == MFn::kAttribute || Object::hasFn(type);
}

std::shared_ptr<AttributeDefinition> AttributeDefinition::number(const std::string& longName,
                                                                 const std::string& shortName,
                                                                 AttributeKind kind, double defaultValue) {
    return std::make_shared<AttributeDefinition>(longName, shortName, kind, defaultValue);
}

std::shared_ptr<AttributeDefinition>
AttributeDefinition::compound(const std::string& longName, const std::string& shortName,
                              std::vector<std::shared_ptr<AttributeDefinition>> children) {
    auto parent = std::make_shared<AttributeDefinition>(longName, shortName, AttributeKind::Compound);
    for (auto& child : children)
        child->parent = parent.get();
    parent->children = std::move(children);
    return parent;
}

// Only distances are converted; numbers of any other kind come back as they are.
double AttributeDefinition::inUserUnit(double number) const {
    return kind == AttributeKind::Distance ? MDistance::internalToUI(number) : number;
}

bool AttributeDefinition::holdsValue() const {
    return !computed && (isNumeric() || kind == AttributeKind::String || kind == AttributeKind::StringArray);
}

// Looks at the attribute itself, then depth first through its children, so "translateX" is found
// from "translate". shared_from_this needs the definition to be owned by a shared_ptr, as the
// factories above see to.
std::shared_ptr<AttributeDefinition> AttributeDefinition::find(const std::string& name) {
    if (matches(name))
        return std::static_pointer_cast<AttributeDefinition>(shared_from_this());
    for (const auto& child : children)
        if (auto found = child->find(name))
            return found;
    return nullptr;
}

} // namespace standin
