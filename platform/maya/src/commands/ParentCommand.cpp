/*
 * Moves nodes under a new parent and records each move so that it can be taken back and repeated.
 * doIt() works out a child's new channels, reparents it and then sets them. undoIt() and redoIt()
 * replay the recorded moves with the stored channels and compute nothing anew. undoIt() is also
 * the rollback of doIt() when a child fails part of the way.
 */
#include "ParentCommand.h"

#include <standin/ArgParser.h>
#include <standin/Evaluator.h>
#include <standin/PlugPath.h>
#include <standin/Scene.h>

namespace standin {

namespace {

// setChannels() matches values to these names by index, so keptInWorld() must return its nine
// values in this same order.
const char* const channelNames[9] = {"tx", "ty", "tz", "rx", "ry", "rz", "sx", "sy", "sz"};

// A node that is no transform gives an empty list, which makes setChannels() do nothing for it.
std::vector<Value> channels(const Node& node) {
    std::vector<Value> values;
    if (node.hasFn(MFn::kTransform))
        for (const char* name : channelNames)
            values.push_back(node.value(*node.findAttribute(name)));
    return values;
}

void setChannels(Node& node, const std::vector<Value>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        node.setValue(*node.findAttribute(channelNames[i]), values[i]);
}

// The local channels that keep the child where it is in the world once it sits under the new parent.
std::vector<Value> keptInWorld(const Node& child, const NodePtr& newParent) {
    const double now = Evaluator::currentSeconds();
    const MMatrix parentWorld = newParent ? Evaluator::worldMatrix(*newParent, now) : MMatrix();
    // World is local times parent world, so local is child world times the parent's inverse. With
    // no rotation or scale, a child at world x 5 under a parent at x 2 gets tx 3.
    const MTransformationMatrix local(Evaluator::worldMatrix(child, now) * parentWorld.inverse());
    const MVector translation = local.getTranslation(MSpace::kTransform);
    const MEulerRotation rotation = local.eulerRotation();
    double scale[3];
    local.getScale(scale, MSpace::kTransform);
    return {translation.x, translation.y, translation.z, rotation.x, rotation.y,
            rotation.z,    scale[0],      scale[1],      scale[2]};
}

} // namespace

MStatus ParentCommand::doIt(const MArgList& arguments) {
    ArgParser parser("parent", {{"w", "world", 0}, {"r", "relative", 0}});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    const bool toWorld = parser.isSet("world");
    std::vector<NodePtr> nodes;
    status = PlugPath::resolveNodes(parser.positional(), nodes);
    if (!status)
        return parser.fail(status.errorString().str());
    if (nodes.size() < (toWorld ? 1u : 2u))
        return parser.fail(toWorld ? "missing the nodes to move"
                                   : "missing the nodes to move and their new parent");
    const NodePtr newParent = toWorld ? nullptr : nodes.back();
    if (!toWorld)
        nodes.pop_back();
    const NodePtr world = Scene::instance().world();
    for (const auto& child : nodes) {
        const NodePtr oldParent = child->parent();
        // Passes over nodes that cannot be moved or already sit under the target; they get no
        // record and are not in the result. A null newParent stands for the world node here.
        if (!child->type().dag || !oldParent || oldParent == (newParent ? newParent : world))
            continue;
        // The old index, old channels and world position must be read before reparent() changes
        // them.
        Move move{child, oldParent, oldParent->childIndex(*child), newParent, channels(*child), {}};
        move.newChannels = parser.isSet("relative") || !child->hasFn(MFn::kTransform)
                               ? move.oldChannels
                               : keptInWorld(*child, newParent);
        status = Scene::instance().reparent(child, newParent);
        if (!status) {
            // Puts back the children moved so far, so a failed command changes nothing.
            undoIt();
            moves_.clear();
            return parser.fail(child->name() + ": " + status.errorString().str());
        }
        setChannels(*child, move.newChannels);
        moves_.push_back(move);
        appendToResult(MString(child->name()));
    }
    return MStatus::kSuccess;
}

MStatus ParentCommand::undoIt() {
    // Backwards, because each index was taken after the earlier moves. If A and B were children 0
    // and 1, B was recorded at 0 once A had left; putting back B at 0, then A at 0, restores A, B.
    for (auto it = moves_.rbegin(); it != moves_.rend(); ++it) {
        Scene::instance().reparent(it->child, it->oldParent, it->oldIndex);
        setChannels(*it->child, it->oldChannels);
    }
    return MStatus::kSuccess;
}

MStatus ParentCommand::redoIt() {
    for (const auto& move : moves_) {
        Scene::instance().reparent(move.child, move.newParent);
        setChannels(*move.child, move.newChannels);
    }
    return MStatus::kSuccess;
}

} // namespace standin
