/*
 * Changes the scene's selection by computing the whole new list once and storing it beside the old
 * one. doIt() fills before_ and after_ and applies the change through redoIt(); undo and redo then
 * just put one of the two lists in place.
 */
#include "SelectCommand.h"

#include <standin/ArgParser.h>
#include <standin/PlugPath.h>
#include <standin/Scene.h>

#include <algorithm>

namespace standin {

namespace {

void setSelection(const std::vector<NodePtr>& nodes) {
    auto& selection = Scene::instance().selection();
    selection.clear();
    // The stored lists can outlive their nodes, so those no longer alive are left out.
    for (const auto& node : nodes)
        if (node->alive())
            selection.push_back(node);
}

} // namespace

MStatus SelectCommand::doIt(const MArgList& arguments) {
    ArgParser parser("select",
                     {{"add", "add", 0}, {"cl", "clear", 0}, {"r", "replace", 0}, {"d", "deselect", 0}});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    std::vector<NodePtr> nodes;
    status = PlugPath::resolveNodes(parser.positional(), nodes);
    if (!status)
        return parser.fail(status.errorString().str());
    if (parser.isSet("clear") && !nodes.empty())
        return parser.fail("-clear takes no names");
    if (!parser.isSet("clear") && nodes.empty())
        return parser.fail("missing the names to select");
    before_ = Scene::instance().selection();
    // Otherwise after_ starts empty, which is what makes a plain select replace the selection.
    if (parser.isSet("add") || parser.isSet("deselect"))
        after_ = before_;
    for (const auto& node : nodes) {
        // Names already selected or given twice are added once, and deselecting a node that is not
        // selected does nothing. With A and B selected, "-add B C" gives A, B, C.
        const auto found = std::find(after_.begin(), after_.end(), node);
        if (parser.isSet("deselect") && found != after_.end())
            after_.erase(found);
        else if (!parser.isSet("deselect") && found == after_.end())
            after_.push_back(node);
    }
    return redoIt();
}

MStatus SelectCommand::undoIt() {
    setSelection(before_);
    return MStatus::kSuccess;
}

MStatus SelectCommand::redoIt() {
    setSelection(after_);
    return MStatus::kSuccess;
}

} // namespace standin
