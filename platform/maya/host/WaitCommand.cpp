#include "WaitCommand.h"

#include <standin/ArgParser.h>

#include <QEventLoop>
#include <QTimer>

namespace standin {

namespace {

constexpr int longestWait = 3600 * 1000;

} // namespace

MStatus WaitCommand::doIt(const MArgList& arguments) {
    ArgParser parser("wait", {});
    MStatus status = parser.parse(arguments);
    if (status)
        status = parser.needPositional(1, 1, "the milliseconds to wait");
    if (!status)
        return status;
    double milliseconds = 0.0;
    if (!ArgParser::toNumber(parser.positional()[0], milliseconds) || milliseconds < 0.0 ||
        milliseconds > longestWait)
        return parser.fail("the wait must be from 0 to " + std::to_string(longestWait) + " milliseconds");
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
    return MStatus::kSuccess;
}

} // namespace standin
