#pragma once

#include <standin/AnimCurveData.h>
#include <standin/Node.h>

#include <maya/MPxCommand.h>

#include <vector>

namespace standin {

// "filterCurve CURVE…": the Euler filter. Each rotation curve's keys are shifted by whole turns so that no
// key jumps more than half a turn from the one before; other curves stay as they are.
class FilterCurveCommand : public MPxCommand {
public:
    static void* creator() { return new FilterCurveCommand; }
    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

private:
    struct Filtered {
        NodePtr curve;
        std::vector<AnimKey> before;
        std::vector<AnimKey> after;
    };

    std::vector<Filtered> filtered_;
};

} // namespace standin
