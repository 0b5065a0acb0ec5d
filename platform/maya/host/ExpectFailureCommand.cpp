/*
 * Runs another command line through the Dispatcher and turns its outcome around: failure there is
 * success here, and success an error.
 */
#include "ExpectFailureCommand.h"

#include <standin/ArgParser.h>
#include <standin/CommandResult.h>
#include <standin/Dispatcher.h>
#include <standin/Output.h>

namespace standin {

MStatus ExpectFailureCommand::doIt(const MArgList& arguments) {
    ArgParser parser("expectFailure", {});
    MStatus status = parser.parse(arguments);
    if (status)
        status = parser.needPositional(1, 1, "the command line expected to fail");
    if (!status)
        return status;
    const std::string line = parser.positional()[0];
    CommandResult result;
    const MStatus outcome = Dispatcher::instance().execute(line, Dispatcher::Options(), result);
    if (outcome)
        return parser.fail("'" + line + "' succeeded");
    // Any failure counts, whatever its cause, so the error text is printed to show which one it
    // was.
    Output::info("failed as expected: " + outcome.errorString().str());
    return MStatus::kSuccess;
}

} // namespace standin
