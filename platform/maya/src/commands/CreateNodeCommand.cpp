#include "CreateNodeCommand.h"

#include <standin/ArgParser.h>
#include <standin/NodeFactory.h>
#include <standin/PlugPath.h>

namespace standin {

MStatus CreateNodeCommand::doIt(const MArgList& arguments) {
    ArgParser parser("createNode", {{"n", "name", 1}, {"p", "parent", 1}});
    MStatus status = parser.parse(arguments, 1, 1, "the node type");
    if (!status)
        return status;
    NodePtr parent;
    if (parser.isSet("parent")) {
        status = PlugPath::resolveNode(parser.flagText("parent"), parent);
        if (!status)
            return parser.fail(status.errorString().str());
    }
    CreatedNodes created;
    status = NodeFactory::create(parser.positional()[0], parser.flagText("name"), parent, created);
    if (!status)
        return parser.fail(status.errorString().str());
    top_ = created.nodes.front();
    setResult(MString(created.node->name()));
    return MStatus::kSuccess;
}

MStatus CreateNodeCommand::undoIt() {
    removal_ = NodeRemoval();
    removal_.remove({top_});
    return MStatus::kSuccess;
}

MStatus CreateNodeCommand::redoIt() {
    removal_.restore();
    return MStatus::kSuccess;
}

} // namespace standin
