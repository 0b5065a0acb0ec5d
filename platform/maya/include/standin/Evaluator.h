#pragma once

#include <standin/AttributeDefinition.h>
#include <standin/Node.h>

#include <maya/MMatrix.h>
#include <maya/MTransformationMatrix.h>

namespace standin {

// Values of plugs at a time: a connected plug takes its source's value (an animation curve evaluated at
// the time), any other the stored value. The transform's "matrix" is built from its channels.
class Evaluator {
public:
    static double number(const Node& node, const AttributeDefinition& attribute, double seconds);
    static Value value(const Node& node, const AttributeDefinition& attribute, double seconds);
    // The transform's channels at the time, as they are (angles not wrapped).
    static MTransformationMatrix transformation(const Node& transform, double seconds);
    static MMatrix localMatrix(const Node& transform, double seconds);
    // The product of the local matrices from the node up to the world.
    static MMatrix worldMatrix(const Node& node, double seconds);
    // A transform's computed matrix output: "worldMatrix" through its parents, "matrix" its own.
    static MMatrix outputMatrix(const Node& transform, const AttributeDefinition& attribute, double seconds);
    static double currentSeconds();
};

} // namespace standin
