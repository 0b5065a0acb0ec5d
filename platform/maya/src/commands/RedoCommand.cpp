/*
 * Passes on to the undo queue once the parse has found no stray arguments.
 */
#include "RedoCommand.h"

#include <standin/ArgParser.h>
#include <standin/UndoQueue.h>

namespace standin {

MStatus RedoCommand::doIt(const MArgList& arguments) {
    ArgParser parser("redo", {});
    MStatus status = parser.parse(arguments, 0, 0, "no arguments");
    return status ? UndoQueue::instance().redo() : status;
}

} // namespace standin
