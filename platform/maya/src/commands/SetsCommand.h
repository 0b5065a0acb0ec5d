#pragma once

#include <standin/NodeRemoval.h>

#include <maya/MPxCommand.h>

namespace standin {

// "sets [-renderable on] [-noSurfaceShader on] [-empty] [-name NAME] [MEMBER…]": a renderable set is a
// shading group, any other a plain set. The result is the set's name. "sets -query SET" gives the names
// of the set's members instead and changes nothing.
class SetsCommand : public MPxCommand {
public:
    static void* creator() { return new SetsCommand; }
    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return set_ != nullptr; }

private:
    NodePtr set_;
    NodeRemoval removal_;
};

} // namespace standin
