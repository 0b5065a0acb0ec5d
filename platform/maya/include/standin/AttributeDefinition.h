#pragma once

#include <standin/Object.h>
#include <standin/Value.h>

#include <string>
#include <vector>

namespace standin {

enum class AttributeKind {
    Bool,
    Int,
    Float,
    Double,
    Distance,
    Angle,
    String,
    StringArray,
    Matrix,
    Message,
    Compound
};

// The description of one attribute: names, kind, default and flags. Compound attributes own their children.
class AttributeDefinition : public Object {
public:
    AttributeDefinition(std::string longName, std::string shortName, AttributeKind kind,
                        Value defaultValue = 0.0);

    MFn::Type apiType() const override;
    bool hasFn(MFn::Type type) const override;

    static std::shared_ptr<AttributeDefinition> number(const std::string& longName,
                                                       const std::string& shortName, AttributeKind kind,
                                                       double defaultValue = 0.0);
    static std::shared_ptr<AttributeDefinition>
    compound(const std::string& longName, const std::string& shortName,
             std::vector<std::shared_ptr<AttributeDefinition>> children);

    bool matches(const std::string& name) const { return name == longName || name == shortName; }
    bool isNumeric() const {
        switch (kind) {
        case AttributeKind::Bool:
        case AttributeKind::Int:
        case AttributeKind::Float:
        case AttributeKind::Double:
        case AttributeKind::Distance:
        case AttributeKind::Angle:
            return true;
        default:
            return false;
        }
    }
    // A stored number as the user reads it: lengths in the user's linear unit, anything else as stored.
    double inUserUnit(double number) const;
    // Holds a value of its own (not a compound, message or computed output).
    bool holdsValue() const;
    // This attribute or, for a compound, the child with the name.
    std::shared_ptr<AttributeDefinition> find(const std::string& name);

    std::string longName;
    std::string shortName;
    AttributeKind kind;
    Value defaultValue;
    bool storable = true;
    bool hidden = false;
    bool keyable = false;
    bool readable = true;
    bool writable = true;
    // An output the host computes on demand (the transform's "matrix").
    bool computed = false;
    std::vector<std::shared_ptr<AttributeDefinition>> children;
    AttributeDefinition* parent = nullptr;
};

} // namespace standin
