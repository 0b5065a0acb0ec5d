#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "ls [-type TYPE]…": the names of the scene's nodes in creation order, only those of the given types.
class LsCommand : public MPxCommand {
public:
    static void* creator() { return new LsCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
