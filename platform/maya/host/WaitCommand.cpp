/*
 * Waits without blocking Qt: both forms of the command pass their time in a nested event loop.
 * doIt() checks the arguments and then either runs events once for the given time or lets
 * waitWhile() alternate between checking the condition and running events.
 */
#include "WaitCommand.h"

#include <standin/ArgParser.h>
#include <standin/CommandResult.h>
#include <standin/Dispatcher.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace standin {

namespace {

constexpr int longestWait = 3600 * 1000;
constexpr int defaultTimeout = 60 * 1000;
// How long the events run between two checks of a condition.
constexpr int checkInterval = 10;

void runEvents(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

MStatus readMilliseconds(const ArgParser& parser, const std::string& text, int& milliseconds) {
    double value = 0.0;
    if (!ArgParser::toNumber(text, value) || value < 0.0 || value > longestWait)
        return parser.fail("the wait must be from 0 to " + std::to_string(longestWait) + " milliseconds");
    milliseconds = static_cast<int>(value);
    return MStatus::kSuccess;
}

// The condition's result: true unless it is empty or 0. The check is the host's own, so it neither
// joins the undo queue nor reaches command callbacks.
MStatus holds(const std::string& condition, bool& result) {
    Dispatcher::Options options;
    options.recordUndo = false;
    options.notify = false;
    CommandResult output;
    const MStatus status = Dispatcher::instance().execute(condition, options, output);
    // The comparison is with the text, so "0.0" counts as true. A failed command also gives false,
    // which is why the caller must look at the status first.
    result = status && !output.empty() && output.text() != "0";
    return status;
}

// The condition is checked before the clock, so even a time-out of 0 checks it once, and one that
// is already false returns without running events. With a time-out of 25 and a quick condition,
// the checks come at about 0, 10, 20 and 30 ms, and the last one fails.
MStatus waitWhile(const ArgParser& parser, const std::string& condition, int timeout) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        bool result = false;
        const MStatus status = holds(condition, result);
        if (!status)
            return parser.fail("the condition failed: " + status.errorString().str());
        if (!result)
            return MStatus::kSuccess;
        if (clock.elapsed() >= timeout)
            return parser.fail("'" + condition + "' still holds after " + std::to_string(timeout) +
                               " milliseconds");
        runEvents(checkInterval);
    }
}

} // namespace

MStatus WaitCommand::doIt(const MArgList& arguments) {
    ArgParser parser("wait", {{"w", "while", 1}, {"to", "timeout", 1}});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    if (parser.isSet("while")) {
        int timeout = defaultTimeout;
        if (parser.isSet("timeout"))
            status = readMilliseconds(parser, parser.flagText("timeout"), timeout);
        if (status)
            status = parser.needPositional(0, 0, "nothing besides the condition");
        return status ? waitWhile(parser, parser.flagText("while"), timeout) : status;
    }
    status = parser.needPositional(1, 1, "the milliseconds to wait");
    int milliseconds = 0;
    // The first positional argument is read only after needPositional has confirmed that it is
    // there.
    if (status)
        status = readMilliseconds(parser, parser.positional()[0], milliseconds);
    if (status)
        runEvents(milliseconds);
    return status;
}

} // namespace standin
