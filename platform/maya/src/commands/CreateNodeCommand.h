#pragma once

#include <standin/NodeRemoval.h>

#include <maya/MPxCommand.h>

namespace standin {

// "createNode TYPE [-n NAME] [-p PARENT]": a shape without a parent gets a transform above it.
// The result is the new node's name.
class CreateNodeCommand : public MPxCommand {
public:
    static void* creator() { return new CreateNodeCommand; }
    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

private:
    NodePtr top_;
    NodeRemoval removal_;
};

} // namespace standin
