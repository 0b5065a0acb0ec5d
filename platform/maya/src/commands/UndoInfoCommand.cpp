/*
 * Reads or changes the limit of the undo queue. With -query it only sets the command's result;
 * without it, -length is applied and then -infinity, and either may be left out.
 */
#include "UndoInfoCommand.h"

#include <standin/ArgParser.h>
#include <standin/UndoQueue.h>

namespace standin {

MStatus UndoInfoCommand::doIt(const MArgList& arguments) {
    // Whether -length and -infinity take a value depends on -query, so it is looked for before the
    // parser is built: "-q -length" has no value, "-length 50" has one.
    const bool query = arguments.flagIndex("q", "query") != MArgList::kInvalidArgIndex;
    ArgParser parser("undoInfo",
                     {{"q", "query", 0}, {"l", "length", query ? 0 : 1}, {"in", "infinity", query ? 0 : 1}});
    MStatus status = parser.parse(arguments, 0, 0, "flags only");
    if (!status)
        return status;
    UndoQueue& queue = UndoQueue::instance();
    if (query) {
        if (parser.isSet("length"))
            setResult(static_cast<int>(queue.limit()));
        else if (parser.isSet("infinity"))
            setResult(queue.infinite());
        else
            return parser.fail("-query needs -length or -infinity");
        return MStatus::kSuccess;
    }
    if (parser.isSet("length")) {
        int length = 0;
        status = parser.flagInt("length", length);
        if (!status)
            return status;
        // Zero and negative numbers stop here; -1 cast to size_t would be a huge limit.
        if (length < 1)
            return parser.fail("-length must be at least 1");
        queue.setLimit(static_cast<size_t>(length));
    }
    if (parser.isSet("infinity")) {
        bool infinite = false;
        status = parser.flagBool("infinity", infinite);
        if (!status)
            return status;
        queue.setInfinite(infinite);
    }
    return MStatus::kSuccess;
}

} // namespace standin
