#pragma once

#include <standin/NodeRemoval.h>

#include <maya/MPxCommand.h>

#include <vector>

namespace standin {

// "duplicate [-un] [-st] [-n NAME] [NAME…]": copies the named (or selected) DAG nodes with everything below
// them (a shape stands for its transform), next to the originals, holding the originals' current values;
// copies join their originals' sets. -un also copies the animation curves driving them. The host remembers no
// earlier duplicates, so -st changes nothing. The result is the names of the copies.
class DuplicateCommand : public MPxCommand {
public:
    static void* creator() { return new DuplicateCommand; }
    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

private:
    std::vector<NodePtr> copies_;
    NodeRemoval removal_;
};

} // namespace standin
