/*
 * Makes a set or a shading group with the given members as one undoable step, or lists the members
 * of an existing set. doIt checks the flags and resolves the member names before it makes the
 * node, so a bad argument leaves set_ null. Undo takes the node out through removal_ and redo puts
 * it back from that same record, so redoIt relies on an undoIt before it.
 */
#include "SetsCommand.h"

#include <standin/ArgParser.h>
#include <standin/Dispatcher.h>
#include <standin/NodeFactory.h>
#include <standin/PlugPath.h>

namespace standin {

namespace {

// The members of the one set named, in the order they joined it.
MStatus queryMembers(const ArgParser& parser) {
    MStatus status = parser.needPositional(1, 1, "the set to query");
    if (!status)
        return status;
    NodePtr set;
    status = PlugPath::resolveNode(parser.positional()[0], set);
    if (!status)
        return parser.fail(status.errorString().str());
    if (!set->hasFn(MFn::kSet))
        return parser.fail("'" + set->name() + "' is not a set");
    CommandResult& result = Dispatcher::instance().currentResult();
    for (const auto& member : set->members())
        result.appendText(member->name());
    return MStatus::kSuccess;
}

} // namespace

MStatus SetsCommand::doIt(const MArgList& arguments) {
    ArgParser parser("sets", {{"r", "renderable", 1},
                              {"nss", "noSurfaceShader", 1},
                              {"em", "empty", 0},
                              {"n", "name", 1},
                              {"q", "query", 0}});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    if (parser.isSet("query"))
        return queryMembers(parser);
    // Each later check runs only while status is still good, so the first error is the one
    // returned.
    bool renderable = false, noSurfaceShader = false;
    if (parser.isSet("renderable"))
        status = parser.flagBool("renderable", renderable);
    if (status && parser.isSet("noSurfaceShader"))
        status = parser.flagBool("noSurfaceShader", noSurfaceShader);
    if (status && parser.isSet("empty") && !parser.positional().empty())
        status = parser.fail("-empty takes no members");
    if (!status)
        return status;
    std::vector<NodePtr> members;
    status = PlugPath::resolveNodes(parser.positional(), members);
    if (!status)
        return parser.fail(status.errorString().str());
    CreatedNodes created;
    status = NodeFactory::prepare(renderable ? "shadingEngine" : "objectSet", parser.flagText("name"),
                                  nullptr, created);
    if (!status)
        return parser.fail(status.errorString().str());
    // The members go in between prepare and insert, so the set is already filled when it is
    // inserted.
    set_ = created.node;
    set_->setMembers(members);
    NodeFactory::insert(created);
    // The name is read from the node, as -name may be absent.
    setResult(MString(set_->name()));
    return MStatus::kSuccess;
}

MStatus SetsCommand::undoIt() {
    // Each undo starts with a fresh record, as undo and redo may alternate many times.
    removal_ = NodeRemoval();
    removal_.remove({set_});
    return MStatus::kSuccess;
}

MStatus SetsCommand::redoIt() {
    removal_.restore();
    return MStatus::kSuccess;
}

} // namespace standin
