#pragma once

#include <standin/AnimCurveData.h>
#include <standin/Node.h>

#include <maya/MPxCommand.h>

#include <map>
#include <vector>

namespace standin {

// "filterCurve CURVE…": the Euler filter. Where the curves named drive all three rotations of one
// transform with keys at the same times, each key's rotation takes, of its two equivalent sets of
// angles ((x, y, z) and (x + half a turn, half a turn - y, z + half a turn)) shifted by whole turns,
// the one nearest the key before, so that a rotation decomposed at each key runs on without flips.
// Any other rotation curve's keys are shifted by whole turns so that no key jumps more than half a
// turn from the one before. Curves of other kinds stay as they are.
class FilterCurveCommand : public MPxCommand {
public:
    static void* creator() { return new FilterCurveCommand; }
    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

private:
    // The new keys of each rotation curve among the curves.
    static std::map<NodePtr, std::vector<AnimKey>> filteredKeys(const std::vector<NodePtr>& curves);

    struct Filtered {
        NodePtr curve;
        std::vector<AnimKey> before;
        std::vector<AnimKey> after;
    };

    std::vector<Filtered> filtered_;
};

} // namespace standin
