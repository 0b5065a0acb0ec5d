/*
 * Refuses any argument, then hands the work to the undo queue and returns its status unchanged.
 */
#include "UndoCommand.h"

#include <standin/ArgParser.h>
#include <standin/UndoQueue.h>

namespace standin {

MStatus UndoCommand::doIt(const MArgList& arguments) {
    ArgParser parser("undo", {});
    MStatus status = parser.parse(arguments, 0, 0, "no arguments");
    return status ? UndoQueue::instance().undo() : status;
}

} // namespace standin
