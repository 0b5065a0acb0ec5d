/*
 * Hands one name, its annotation and its command line to Hotkeys and returns the name as the
 * result.
 */
#include "NameCommandCommand.h"

#include <standin/ArgParser.h>
#include <standin/Hotkeys.h>

namespace standin {

MStatus NameCommandCommand::doIt(const MArgList& arguments) {
    ArgParser parser("nameCommand", {{"ann", "annotation", 1}, {"c", "command", 1}});
    MStatus status = parser.parse(arguments, 1, 1, "the name");
    // Tested only after a good parse, so a parse error is not replaced by this message.
    if (status && !parser.isSet("command"))
        status = parser.fail("missing -command");
    if (!status)
        return status;
    const std::string name = parser.positional()[0];
    Hotkeys::instance().defineNameCommand(name, parser.flagText("annotation"), parser.flagText("command"));
    setResult(MString(name));
    return MStatus::kSuccess;
}

} // namespace standin
