#pragma once

#include <standin/Node.h>
#include <standin/Value.h>

#include <maya/MPxCommand.h>

#include <vector>

namespace standin {

// "parent CHILD… PARENT" and "parent -world CHILD…": moves transforms, keeping where they are in the world
// unless -relative is given (then their local values stay). The result is the children's names.
class ParentCommand : public MPxCommand {
public:
    static void* creator() { return new ParentCommand; }
    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

private:
    struct Move {
        NodePtr child;
        NodePtr oldParent;
        size_t oldIndex;
        NodePtr newParent;
        std::vector<Value> oldChannels;
        std::vector<Value> newChannels;
    };

    std::vector<Move> moves_;
};

} // namespace standin
