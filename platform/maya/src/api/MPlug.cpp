#include <maya/MPlug.h>

#include "NodeOf.h"
#include "StatusReport.h"

#include <maya/MPlugArray.h>
#include <standin/Evaluator.h>
#include <standin/MatrixData.h>
#include <standin/Scene.h>
#include <standin/StringArrayData.h>

#include <cmath>

using standin::report;

namespace {

using standin::AttributeKind;
using standin::Value;

MStatus nullPlug() {
    return MStatus(MStatus::kInvalidParameter, "the plug is null");
}

} // namespace

MPlug::MPlug(const MObject& node, const MObject& attribute) {
    auto standinNode = standin::nodeOf(node);
    auto standinAttribute = std::dynamic_pointer_cast<standin::AttributeDefinition>(attribute.object());
    if (standinNode && standinAttribute && standinNode->ownsAttribute(*standinAttribute)) {
        node_ = std::move(standinNode);
        attribute_ = std::move(standinAttribute);
    }
}

bool MPlug::isNull(MStatus* status) const {
    return report(status, MStatus::kSuccess, node_ == nullptr);
}

MObject MPlug::node(MStatus* status) const {
    return report(status, node_ ? MStatus(MStatus::kSuccess) : nullPlug(), MObject(node_));
}

MObject MPlug::attribute(MStatus* status) const {
    return report(status, node_ ? MStatus(MStatus::kSuccess) : nullPlug(), MObject(attribute_));
}

MString MPlug::name(MStatus* status) const {
    if (!node_)
        return report(status, nullPlug(), MString());
    return report(status, MStatus::kSuccess, MString(node_->name() + "." + attribute_->longName));
}

MString MPlug::partialName() const {
    return node_ ? MString(attribute_->shortName) : MString();
}

MStatus MPlug::getValue(double& value, const MDGContext& context) const {
    if (!node_)
        return nullPlug();
    if (!attribute_->isNumeric() && !(attribute_->computed && attribute_->kind == AttributeKind::Double))
        return MStatus(MStatus::kInvalidParameter, name().str() + " is not numeric");
    value = standin::Evaluator::number(*node_, *attribute_, context.seconds());
    return MStatus::kSuccess;
}

MStatus MPlug::getValue(float& value, const MDGContext& context) const {
    double number = 0.0;
    const MStatus status = getValue(number, context);
    if (status)
        value = static_cast<float>(number);
    return status;
}

MStatus MPlug::getValue(int& value, const MDGContext& context) const {
    double number = 0.0;
    const MStatus status = getValue(number, context);
    if (status)
        value = static_cast<int>(std::lround(number));
    return status;
}

MStatus MPlug::getValue(bool& value, const MDGContext& context) const {
    double number = 0.0;
    const MStatus status = getValue(number, context);
    if (status)
        value = number != 0.0;
    return status;
}

MStatus MPlug::getValue(MString& value, const MDGContext& context) const {
    if (!node_)
        return nullPlug();
    if (attribute_->kind != AttributeKind::String)
        return MStatus(MStatus::kInvalidParameter, name().str() + " is not a string");
    const Value stored = standin::Evaluator::value(*node_, *attribute_, context.seconds());
    value = MString(std::get<std::string>(stored));
    return MStatus::kSuccess;
}

MStatus MPlug::getValue(MObject& value, const MDGContext& context) const {
    if (!node_)
        return nullPlug();
    if (attribute_->kind == AttributeKind::Matrix && attribute_->computed) {
        value = MObject(std::make_shared<standin::MatrixData>(
            standin::Evaluator::outputMatrix(*node_, *attribute_, context.seconds())));
        return MStatus::kSuccess;
    }
    if (attribute_->kind == AttributeKind::StringArray) {
        const Value stored = standin::Evaluator::value(*node_, *attribute_, context.seconds());
        value =
            MObject(std::make_shared<standin::StringArrayData>(std::get<std::vector<std::string>>(stored)));
        return MStatus::kSuccess;
    }
    return MStatus(MStatus::kInvalidParameter, name().str() + " holds no data object");
}

double MPlug::asDouble(const MDGContext& context, MStatus* status) const {
    double value = 0.0;
    const MStatus read = getValue(value, context);
    return report(status, read, value);
}

float MPlug::asFloat(const MDGContext& context, MStatus* status) const {
    return static_cast<float>(asDouble(context, status));
}

int MPlug::asInt(const MDGContext& context, MStatus* status) const {
    int value = 0;
    const MStatus read = getValue(value, context);
    return report(status, read, value);
}

bool MPlug::asBool(const MDGContext& context, MStatus* status) const {
    bool value = false;
    const MStatus read = getValue(value, context);
    return report(status, read, value);
}

MString MPlug::asString(const MDGContext& context, MStatus* status) const {
    MString value;
    const MStatus read = getValue(value, context);
    return report(status, read, value);
}

MObject MPlug::asMObject(const MDGContext& context, MStatus* status) const {
    MObject value;
    const MStatus read = getValue(value, context);
    return report(status, read, value);
}

MStatus MPlug::setValue(double value) {
    if (!node_)
        return nullPlug();
    if (!attribute_->isNumeric() || !attribute_->writable)
        return MStatus(MStatus::kInvalidParameter, name().str() + " does not take a number");
    if (attribute_->kind == AttributeKind::Bool)
        value = value != 0.0 ? 1.0 : 0.0;
    else if (attribute_->kind == AttributeKind::Int)
        value = std::round(value);
    else if (attribute_->kind == AttributeKind::Float)
        value = static_cast<float>(value);
    node_->setNumber(*attribute_, value, slot_, slotLayout_);
    return MStatus::kSuccess;
}

MStatus MPlug::setValue(float value) {
    return setValue(static_cast<double>(value));
}

MStatus MPlug::setValue(int value) {
    return setValue(static_cast<double>(value));
}

MStatus MPlug::setValue(bool value) {
    return setValue(value ? 1.0 : 0.0);
}

MStatus MPlug::setValue(const MString& value) {
    if (!node_)
        return nullPlug();
    if (attribute_->kind != AttributeKind::String)
        return MStatus(MStatus::kInvalidParameter, name().str() + " does not take a string");
    node_->setValue(*attribute_, value.str());
    return MStatus::kSuccess;
}

MStatus MPlug::setValue(const MObject& data) {
    if (!node_)
        return nullPlug();
    const auto strings = std::dynamic_pointer_cast<standin::StringArrayData>(data.object());
    if (attribute_->kind != AttributeKind::StringArray || !strings)
        return MStatus(MStatus::kInvalidParameter, name().str() + " does not take this data");
    node_->setValue(*attribute_, strings->strings);
    return MStatus::kSuccess;
}

bool MPlug::connectedTo(MPlugArray& plugs, bool asDestination, bool asSource, MStatus* status) const {
    plugs.clear();
    if (!node_)
        return report(status, nullPlug(), false);
    const auto& scene = standin::Scene::instance();
    if (asDestination)
        if (const auto* connection = scene.incoming(*node_, *attribute_))
            plugs.append(MPlug(Owned(), connection->source.node, connection->source.attribute));
    if (asSource)
        for (const auto& connection : scene.outgoing(*node_, attribute_.get()))
            plugs.append(MPlug(Owned(), connection.destination.node, connection.destination.attribute));
    return report(status, MStatus::kSuccess, plugs.length() > 0);
}

MPlug MPlug::source(MStatus* status) const {
    if (!node_)
        return report(status, nullPlug(), MPlug());
    const auto* connection = standin::Scene::instance().incoming(*node_, *attribute_);
    if (!connection)
        return report(status, MStatus::kSuccess, MPlug());
    return report(status, MStatus::kSuccess, MPlug(Owned(), connection->source.node, connection->source.attribute));
}

bool MPlug::isConnected(MStatus* status) const {
    MPlugArray plugs;
    return connectedTo(plugs, true, true, status);
}

bool MPlug::operator==(const MPlug& other) const {
    return node_ == other.node_ && attribute_ == other.attribute_;
}
