#include <standin/Evaluator.h>

#include <standin/Scene.h>
#include <standin/SceneChanges.h>
#include <standin/TimeState.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace standin {

namespace {

// Deeper chains of connections than this are taken for cycles and read as their stored value.
constexpr int maximumDepth = 64;

// Names compared on every channel read: held as strings, they are compared by length first and
// never measured again.
const std::string curveOutput = "output";
const std::string worldMatrixName = "worldMatrix";

// The curves a value was read from, for a memo of it; more than it can keep make it unusable.
struct CurvesRead {
    Node::LocalMatrixMemo* memo = nullptr;
    bool overflowed = false;

    void add(const AnimCurveData& curve) {
        if (!memo)
            return;
        if (memo->curveCount == memo->curves.size()) {
            overflowed = true;
            return;
        }
        memo->curves[memo->curveCount++] = {&curve, curve.changes()};
    }
};

double curveAt(const AnimCurveData& curve, double seconds, CurvesRead* read) {
    if (read)
        read->add(curve);
    return curve.evaluate(seconds);
}

double numberAt(const Node& node, const AttributeDefinition& attribute, double seconds, int depth,
                CurvesRead* read = nullptr) {
    if (depth < maximumDepth) {
        if (const Connection* connection = node.incoming(attribute)) {
            const Node& source = *connection->source.node;
            if (source.hasFn(MFn::kAnimCurve) && connection->source.attribute->longName == curveOutput)
                return curveAt(source.curve(), seconds, read);
            if (connection->source.attribute->isNumeric())
                return numberAt(source, *connection->source.attribute, seconds, depth + 1, read);
        }
    }
    if (attribute.parent == nullptr && attribute.longName == curveOutput && node.hasFn(MFn::kAnimCurve))
        return curveAt(node.curve(), seconds, read);
    const Value& stored = node.value(attribute);
    return std::holds_alternative<double>(stored) ? std::get<double>(stored) : 0.0;
}

MTransformationMatrix transformationAt(const Node& transform, double seconds, CurvesRead* read) {
    MTransformationMatrix matrix;
    if (!transform.hasFn(MFn::kTransform))
        return matrix;
    // Channels of the type only: a dynamic attribute never shadows one of the type's own.
    const auto& channels = transform.type().transformChannels();
    const auto at = [&transform, &channels, seconds, read](std::size_t index) {
        return channels[index] ? numberAt(transform, *channels[index], seconds, 0, read) : 0.0;
    };
    matrix.setTranslation(MVector(at(0), at(1), at(2)), MSpace::kTransform);
    matrix.rotateTo(MEulerRotation(at(3), at(4), at(5)));
    const double scale[3] = {at(6), at(7), at(8)};
    matrix.setScale(scale, MSpace::kTransform);
    return matrix;
}

bool holds(const Node::LocalMatrixMemo& memo, std::uint64_t changes, std::uint64_t secondsBits) {
    if (memo.changes != changes || memo.secondsBits != secondsBits)
        return false;
    for (std::size_t index = 0; index < memo.curveCount; ++index)
        if (memo.curves[index].first->changes() != memo.curves[index].second)
            return false;
    return true;
}

} // namespace

double Evaluator::number(const Node& node, const AttributeDefinition& attribute, double seconds) {
    return numberAt(node, attribute, seconds, 0);
}

Value Evaluator::value(const Node& node, const AttributeDefinition& attribute, double seconds) {
    if (attribute.isNumeric() || (attribute.computed && attribute.kind == AttributeKind::Double))
        return number(node, attribute, seconds);
    if (const Connection* connection = Scene::instance().incoming(node, attribute))
        if (connection->source.attribute->kind == attribute.kind)
            return connection->source.node->value(*connection->source.attribute);
    return node.value(attribute);
}

MTransformationMatrix Evaluator::transformation(const Node& transform, double seconds) {
    return transformationAt(transform, seconds, nullptr);
}

MMatrix Evaluator::localMatrix(const Node& transform, double seconds) {
    // Compared bit for bit: -0 and 0 seconds may work out differently.
    std::uint64_t secondsBits = 0;
    std::memcpy(&secondsBits, &seconds, sizeof seconds);
    auto& memos = transform.localMatrixMemos();
    const std::uint64_t changes = sceneChanges();
    for (const Node::LocalMatrixMemo& memo : memos)
        if (holds(memo, changes, secondsBits))
            return memo.matrix;
    // The older one makes way; the curves a connection leads to stay while the scene's count does,
    // as connections count there.
    std::size_t& latest = transform.latestLocalMatrixMemo();
    latest = 1 - latest;
    Node::LocalMatrixMemo& memo = memos[latest];
    memo.changes = 0;
    memo.curveCount = 0;
    CurvesRead read{&memo};
    const MMatrix matrix = transformationAt(transform, seconds, &read).asMatrix();
    if (!read.overflowed) {
        memo.matrix = matrix;
        memo.changes = changes;
        memo.secondsBits = secondsBits;
    }
    return matrix;
}

MMatrix Evaluator::worldMatrix(const Node& node, double seconds) {
    MMatrix world;
    for (const Node* walk = &node; walk; walk = walk->parent().get())
        world = world * localMatrix(*walk, seconds);
    return world;
}

MMatrix Evaluator::outputMatrix(const Node& transform, const AttributeDefinition& attribute, double seconds) {
    return attribute.longName == worldMatrixName ? worldMatrix(transform, seconds)
                                               : localMatrix(transform, seconds);
}

double Evaluator::currentSeconds() {
    return TimeState::instance().currentSeconds();
}

} // namespace standin
