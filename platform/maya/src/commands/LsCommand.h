#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "ls [-type TYPE]… [-long] [-selection]": the names of the scene's nodes in creation order, only those of
// the given types; with -long DAG nodes by their full paths, with -selection only the selected nodes, in
// the order of the selection.
class LsCommand : public MPxCommand {
public:
    static void* creator() { return new LsCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
