/*
 * Runs the steps shared by the mesh commands, while the derived class supplies the flags, the
 * component kind and the edit itself. Flags and targets are all checked before the first mesh
 * changes, so an error there leaves every mesh as it was.
 */
#include "MeshEditCommand.h"

#include <standin/PlugPath.h>

#include <utility>

namespace standin {

MStatus MeshEditCommand::doIt(const MArgList& arguments) {
    std::vector<FlagSpec> specs = flags();
    specs.push_back({"ch", "constructionHistory", 1});
    ArgParser parser(name(), std::move(specs));
    MStatus status = parser.parse(arguments, 1, 1000000, "a mesh or mesh components");
    // The value is read only to reject one that is not a boolean; it is then dropped.
    if (status && parser.isSet("constructionHistory")) {
        bool history = false;
        status = parser.flagBool("constructionHistory", history);
    }
    if (status)
        status = readFlags(parser);
    if (!status)
        return status;
    struct Target {
        NodePtr node;
        int first;
        int last;
    };
    std::vector<Target> targets;
    for (const auto& word : parser.positional()) {
        Target target{};
        status = PlugPath::resolveComponent(word, componentKind(), target.node, target.first, target.last);
        if (!status)
            return parser.fail(status.errorString().str());
        targets.push_back(target);
    }
    for (const auto& target : targets) {
        // A mesh named twice gets two records, the second starting from the first one's result,
        // which is why undo goes through them in reverse.
        MeshEdit meshEdit{target.node, target.node->mesh(), {}};
        edit(target.node->mesh(), target.first, target.last);
        meshEdit.after = target.node->mesh();
        MessageHub::instance().fireNodeDirty(target.node);
        edits_.push_back(std::move(meshEdit));
    }
    return MStatus::kSuccess;
}

MStatus MeshEditCommand::undoIt() {
    for (auto it = edits_.rbegin(); it != edits_.rend(); ++it)
        it->undo();
    return MStatus::kSuccess;
}

MStatus MeshEditCommand::redoIt() {
    for (const auto& meshEdit : edits_)
        meshEdit.redo();
    return MStatus::kSuccess;
}

} // namespace standin
