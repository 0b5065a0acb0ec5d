#pragma once

#include <maya/MAnimCurveChange.h>
#include <maya/MDGModifier.h>
#include <maya/MPxCommand.h>

#include <memory>

namespace standin {

// "setKeyframe NODE.ATTR [-time SECONDS] [-value VALUE]": a linear key on a numeric channel, at the
// current time and with the channel's value there unless given (VALUE as setAttr takes it). A channel
// without a curve gets one; a key at the same time is replaced. Channels connected to anything but
// an animation curve cannot be keyed.
class SetKeyframeCommand : public MPxCommand {
public:
    static void* creator() { return new SetKeyframeCommand; }
    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

private:
    // The curve made for the channel; empty when it had one.
    std::unique_ptr<MDGModifier> curveCreation_;
    MAnimCurveChange keyChange_;
};

} // namespace standin
