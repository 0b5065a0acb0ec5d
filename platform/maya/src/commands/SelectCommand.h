#pragma once

#include <standin/Node.h>

#include <maya/MPxCommand.h>

#include <vector>

namespace standin {

// "select NAME…" replaces the selection, "select -add NAME…" adds, "select -deselect NAME…" takes away,
// "select -clear" empties it.
class SelectCommand : public MPxCommand {
public:
    static void* creator() { return new SelectCommand; }
    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

private:
    std::vector<NodePtr> before_;
    std::vector<NodePtr> after_;
};

} // namespace standin
