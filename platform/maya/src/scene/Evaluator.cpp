#include <standin/Evaluator.h>

#include <standin/Scene.h>
#include <standin/TimeState.h>

namespace standin {

namespace {

// Deeper chains of connections than this are taken for cycles and read as their stored value.
constexpr int maximumDepth = 64;

double numberAt(const Node& node, const AttributeDefinition& attribute, double seconds, int depth) {
    if (depth < maximumDepth) {
        if (const Connection* connection = Scene::instance().incoming(node, attribute)) {
            const Node& source = *connection->source.node;
            if (source.hasFn(MFn::kAnimCurve) && connection->source.attribute->longName == "output")
                return source.curve().evaluate(seconds);
            if (connection->source.attribute->isNumeric())
                return numberAt(source, *connection->source.attribute, seconds, depth + 1);
        }
    }
    if (attribute.parent == nullptr && attribute.longName == "output" && node.hasFn(MFn::kAnimCurve))
        return node.curve().evaluate(seconds);
    const Value& stored = node.value(attribute);
    return std::holds_alternative<double>(stored) ? std::get<double>(stored) : 0.0;
}

// Channels of the type only: a dynamic attribute never shadows one of the type's own.
double channel(const Node& transform, std::size_t index, double seconds) {
    const auto& attribute = transform.type().transformChannels()[index];
    return attribute ? numberAt(transform, *attribute, seconds, 0) : 0.0;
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
    MTransformationMatrix matrix;
    if (!transform.hasFn(MFn::kTransform))
        return matrix;
    const auto at = [&transform, seconds](std::size_t index) { return channel(transform, index, seconds); };
    matrix.setTranslation(MVector(at(0), at(1), at(2)), MSpace::kTransform);
    matrix.rotateTo(MEulerRotation(at(3), at(4), at(5)));
    const double scale[3] = {at(6), at(7), at(8)};
    matrix.setScale(scale, MSpace::kTransform);
    return matrix;
}

MMatrix Evaluator::localMatrix(const Node& transform, double seconds) {
    return transformation(transform, seconds).asMatrix();
}

MMatrix Evaluator::worldMatrix(const Node& node, double seconds) {
    MMatrix world;
    for (const Node* walk = &node; walk; walk = walk->parent().get())
        world = world * localMatrix(*walk, seconds);
    return world;
}

MMatrix Evaluator::outputMatrix(const Node& transform, const AttributeDefinition& attribute, double seconds) {
    return attribute.longName == "worldMatrix" ? worldMatrix(transform, seconds)
                                               : localMatrix(transform, seconds);
}

double Evaluator::currentSeconds() {
    return TimeState::instance().currentSeconds();
}

} // namespace standin
