#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "expectFailure COMMAND": runs the command line as the script would and succeeds when it fails,
// writing "failed as expected: " and the reason to the standard output, so that a script can show a
// refused step and go on. It fails when the command succeeds.
class ExpectFailureCommand : public MPxCommand {
public:
    static void* creator() { return new ExpectFailureCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
