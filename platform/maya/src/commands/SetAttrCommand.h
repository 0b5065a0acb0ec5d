#pragma once

#include <standin/Connection.h>
#include <standin/Value.h>

#include <maya/MPxCommand.h>

#include <vector>

namespace standin {

// "setAttr NODE.ATTR VALUE…": a number per channel (three for translate, rotate, scale and colour),
// on/off for booleans, "-type string TEXT", "-type stringArray N TEXT…". Values are in the attribute's
// internal unit: centimetres, radians. Connected plugs cannot be set.
class SetAttrCommand : public MPxCommand {
public:
    static void* creator() { return new SetAttrCommand; }
    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

private:
    struct Change {
        PlugRef plug;
        Value before;
        Value after;
    };

    std::vector<Change> changes_;
};

} // namespace standin
