/*
 * Builds copies of whole subtrees first, then inserts them into the scene in one call, adds them
 * to their sources' sets and, with -un, gives them copies of their animation curves. The list of
 * copied records carries each source, copy and parent through these stages. The copied roots and
 * curves stay in a member: undo removes them through the removal object, and redo restores them
 * from it.
 */
#include "DuplicateCommand.h"

#include <standin/ArgParser.h>
#include <standin/Evaluator.h>
#include <standin/PlugPath.h>
#include <standin/Scene.h>

#include <algorithm>

namespace standin {

namespace {

// Values are evaluated at the current time, so a channel driven by a connection arrives as the
// plain value it has now. Geometry and curve data are assigned separately, as they are not among
// the value attributes. Returns null when the scene cannot build the type.
NodePtr copyOf(const Node& source, const std::string& name) {
    const NodePtr copy = Scene::instance().build(source.type().name, name);
    if (!copy)
        return nullptr;
    // Dynamic attributes come before the values, because the loop below looks each attribute up on
    // the copy and skips the ones it lacks. Each gets a new definition object rather than sharing
    // the source's.
    for (const auto& attribute : source.dynamicAttributes())
        copy->addDynamicAttribute(std::make_shared<AttributeDefinition>(*attribute));
    const double now = Evaluator::currentSeconds();
    for (const auto& attribute : source.valueAttributes())
        if (const auto target = copy->findAttribute(attribute->longName))
            copy->setValue(*target, Evaluator::value(source, *attribute, now));
    copy->curve() = source.curve();
    copy->mesh() = source.mesh();
    copy->polyline() = source.polyline();
    copy->surface() = source.surface();
    return copy;
}

// Ties a source to its copy and to the parent the copy goes under, which is null for a copy at the
// top of the scene.
struct Copied {
    NodePtr source;
    NodePtr copy;
    NodePtr parent;
};

// Records a node before descending, so a parent precedes its children and the first record of a
// subtree is its root, which doIt relies on. Only the root takes the given name; children keep
// their own names as the starting point. A node that cannot be copied leaves out everything below
// it too.
void copySubtree(const NodePtr& source, const NodePtr& parent, const std::string& name,
                 std::vector<Copied>& copied) {
    const NodePtr copy = copyOf(*source, name);
    if (!copy)
        return;
    copied.push_back({source, copy, parent});
    for (const auto& child : source->children())
        copySubtree(child, copy, child->name(), copied);
}

// The copies of the curves that drive the copied nodes, connected to the copies.
void copyUpstreamCurves(const std::vector<Copied>& copied, std::vector<NodePtr>& curves) {
    Scene& scene = Scene::instance();
    std::vector<Connection> links;
    for (const auto& entry : copied)
        for (const auto& attribute : entry.source->valueAttributes()) {
            // The lookup goes by channel, so a curve that drives two copied channels is copied
            // twice, once for each.
            const Connection* connection = scene.incoming(*entry.source, *attribute);
            if (!connection || !connection->source.node->hasFn(MFn::kAnimCurve))
                continue;
            const NodePtr curve = copyOf(*connection->source.node, connection->source.node->name());
            scene.insert(curve, nullptr);
            scene.connect({curve, curve->findAttribute("output")},
                          {entry.copy, entry.copy->findAttribute(attribute->longName)});
            curves.push_back(curve);
        }
}

// Each copy joins the sets of its source, once each.
void joinSets(const std::vector<Copied>& copied) {
    for (const auto& entry : copied)
        for (Node* set : entry.source->liveSets())
            set->addMember(entry.copy);
}

} // namespace

MStatus DuplicateCommand::doIt(const MArgList& arguments) {
    ArgParser parser("duplicate",
                     {{"un", "upstreamNodes", 0}, {"st", "smartTransform", 0}, {"n", "name", 1}});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    std::vector<NodePtr> sources;
    status = PlugPath::resolveNodes(parser.positional(), sources);
    if (!status)
        return parser.fail(status.errorString().str());
    if (parser.positional().empty())
        sources = Scene::instance().selection();
    if (sources.empty())
        return parser.fail("nothing is named or selected");
    if (parser.isSet("name") && sources.size() != 1)
        return parser.fail("-name needs exactly one node to copy");
    // A shape is swapped for its transform before the DAG check, so naming either one copies the
    // same subtree.
    for (auto& source : sources) {
        if (source->type().shape)
            source = source->parent();
        if (!source->type().dag)
            return parser.fail(source->name() + " is not a DAG node");
    }
    std::vector<Copied> copied;
    for (const auto& source : sources) {
        // A parent equal to the world is passed on as null, the form used for top-level copies.
        const NodePtr parent = source->parent() == Scene::instance().world() ? nullptr : source->parent();
        const size_t first = copied.size();
        copySubtree(source, parent, parser.isSet("name") ? parser.flagText("name") : source->name(), copied);
        copies_.push_back(copied[first].copy);
    }
    std::vector<std::pair<NodePtr, NodePtr>> nodesAndParents;
    for (const auto& entry : copied)
        nodesAndParents.emplace_back(entry.copy, entry.parent);
    Scene::instance().insertAll(nodesAndParents);
    joinSets(copied);
    if (parser.isSet("upstreamNodes"))
        copyUpstreamCurves(copied, copies_);
    // Walking the copied records rather than the member list keeps the curve copies, which are
    // also in that list, out of the result.
    for (const auto& entry : copied)
        if (std::find(copies_.begin(), copies_.end(), entry.copy) != copies_.end())
            appendToResult(MString(entry.copy->name()));
    return MStatus::kSuccess;
}

MStatus DuplicateCommand::undoIt() {
    // Each undo starts with an empty removal, so the next redo deals only with what this undo took
    // out.
    removal_ = NodeRemoval();
    removal_.remove(copies_);
    return MStatus::kSuccess;
}

MStatus DuplicateCommand::redoIt() {
    removal_.restore();
    return MStatus::kSuccess;
}

} // namespace standin
