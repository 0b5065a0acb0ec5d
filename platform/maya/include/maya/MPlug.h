#pragma once

#include <maya/MDGContext.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <standin/Value.h>

#include <cstdint>
#include <memory>
#include <utility>

class MPlugArray;

namespace standin {
class Node;
class AttributeDefinition;
} // namespace standin

// One attribute of one node. Reads evaluate incoming connections (animation curves) at the context's time.
class MPlug {
public:
    MPlug() = default;
    MPlug(const MObject& node, const MObject& attribute);

    bool isNull(MStatus* status = nullptr) const;
    MObject node(MStatus* status = nullptr) const;
    MObject attribute(MStatus* status = nullptr) const;
    // "node.attributeLongName".
    MString name(MStatus* status = nullptr) const;
    MString partialName() const;

    MStatus getValue(double& value, const MDGContext& context = MDGContext::fsNormal) const;
    MStatus getValue(float& value, const MDGContext& context = MDGContext::fsNormal) const;
    MStatus getValue(int& value, const MDGContext& context = MDGContext::fsNormal) const;
    MStatus getValue(bool& value, const MDGContext& context = MDGContext::fsNormal) const;
    MStatus getValue(MString& value, const MDGContext& context = MDGContext::fsNormal) const;
    // Matrix plugs give matrix data, string-array plugs string-array data.
    MStatus getValue(MObject& value, const MDGContext& context = MDGContext::fsNormal) const;

    double asDouble(const MDGContext& context = MDGContext::fsNormal, MStatus* status = nullptr) const;
    float asFloat(const MDGContext& context = MDGContext::fsNormal, MStatus* status = nullptr) const;
    int asInt(const MDGContext& context = MDGContext::fsNormal, MStatus* status = nullptr) const;
    bool asBool(const MDGContext& context = MDGContext::fsNormal, MStatus* status = nullptr) const;
    MString asString(const MDGContext& context = MDGContext::fsNormal, MStatus* status = nullptr) const;
    MObject asMObject(const MDGContext& context = MDGContext::fsNormal, MStatus* status = nullptr) const;

    MStatus setValue(double value);
    MStatus setValue(float value);
    MStatus setValue(int value);
    MStatus setValue(bool value);
    MStatus setValue(const MString& value);
    MStatus setValue(const char* value) { return setValue(MString(value)); }
    MStatus setValue(const MObject& data);

    // The plugs connected to this one; as destination the one source, as source every destination.
    bool connectedTo(MPlugArray& plugs, bool asDestination, bool asSource, MStatus* status = nullptr) const;
    // The plug whose connection comes into this one; a null plug when none does.
    MPlug source(MStatus* status = nullptr) const;
    bool isConnected(MStatus* status = nullptr) const;

    bool operator==(const MPlug& other) const;
    bool operator!=(const MPlug& other) const { return !(*this == other); }

    const std::shared_ptr<standin::Node>& standinNode() const { return node_; }
    const std::shared_ptr<standin::AttributeDefinition>& standinAttribute() const { return attribute_; }

private:
    friend class MFnDependencyNode;

    struct Owned {};
    // A plug whose node is known to own its attribute (found on the node, or an end of one of its
    // connections): the question of ownership walks every attribute of the node.
    MPlug(Owned, std::shared_ptr<standin::Node> node, std::shared_ptr<standin::AttributeDefinition> attribute)
        : node_(std::move(node)), attribute_(std::move(attribute)) {}

    std::shared_ptr<standin::Node> node_;
    std::shared_ptr<standin::AttributeDefinition> attribute_;
    // Where the node keeps this plug's stored value, and the node's value layout it was found in:
    // a plug kept by a take is written every frame, and this spares the search each time.
    mutable standin::Value* slot_ = nullptr;
    mutable std::uint64_t slotLayout_ = 0;
};
