/*
 * Resolves every word to a node or a face range before deleting anything, so a bad name fails with
 * the scene unchanged. Face ranges are then cut from their meshes, with the geometry before and
 * after kept for each, and whole nodes go last through the removal object. Undo runs these two
 * stages backwards and redo runs them forwards again.
 */
#include "DeleteCommand.h"

#include <standin/ArgParser.h>
#include <standin/PlugPath.h>
#include <standin/Scene.h>

namespace standin {

MStatus DeleteCommand::doIt(const MArgList& arguments) {
    ArgParser parser("delete", {});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    std::vector<NodePtr> nodes;
    struct Faces {
        NodePtr mesh;
        int first;
        int last;
    };
    std::vector<Faces> faces;
    for (const auto& word : parser.positional()) {
        if (word.find('[') != std::string::npos) {
            Faces range{};
            status = PlugPath::resolveComponent(word, "f", range.mesh, range.first, range.last);
            if (!status)
                return parser.fail(status.errorString().str());
            faces.push_back(range);
            continue;
        }
        NodePtr node;
        status = PlugPath::resolveNode(word, node);
        if (!status)
            return parser.fail(status.errorString().str());
        nodes.push_back(node);
    }
    // The selection stands in only when no words were given; naming nothing but faces leaves
    // selected nodes alone.
    if (parser.positional().empty())
        nodes = Scene::instance().selection();
    if (nodes.empty() && faces.empty())
        return parser.fail("nothing is named or selected");
    for (const auto& range : faces) {
        MeshEdit meshEdit{range.mesh, range.mesh->mesh(), {}};
        range.mesh->mesh().deleteFaces(range.first, range.last);
        meshEdit.after = range.mesh->mesh();
        MessageHub::instance().fireNodeDirty(range.mesh);
        faceDeletions_.push_back(std::move(meshEdit));
    }
    removal_.remove(nodes);
    return MStatus::kSuccess;
}

MStatus DeleteCommand::undoIt() {
    // Nodes return first because they were removed last. The face edits then run newest first,
    // since each applies only to a mesh that equals its after state: edits A to B and B to C must
    // go back from C to B, then to A.
    removal_.restore();
    for (auto it = faceDeletions_.rbegin(); it != faceDeletions_.rend(); ++it)
        it->undo();
    return MStatus::kSuccess;
}

MStatus DeleteCommand::redoIt() {
    for (const auto& meshEdit : faceDeletions_)
        meshEdit.redo();
    removal_.removeAgain();
    return MStatus::kSuccess;
}

} // namespace standin
