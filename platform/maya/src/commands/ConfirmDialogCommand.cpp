#include "ConfirmDialogCommand.h"

#include <standin/ArgParser.h>
#include <standin/Output.h>

namespace standin {

MStatus ConfirmDialogCommand::doIt(const MArgList& arguments) {
    ArgParser parser("confirmDialog", {{"t", "title", 1},
                                       {"m", "message", 1},
                                       {"b", "button", 1, true},
                                       {"db", "defaultButton", 1},
                                       {"cb", "cancelButton", 1},
                                       {"ds", "dismissString", 1}});
    MStatus status = parser.parse(arguments, 0, 0, "flags only");
    if (!status)
        return status;
    Output::info(parser.flagText("title") + ": " + parser.flagText("message"));
    const std::string answer = parser.isSet("defaultButton") ? parser.flagText("defaultButton")
                               : parser.isSet("button")      ? parser.flagText("button")
                                                             : parser.flagText("dismissString");
    setResult(MString(answer));
    return MStatus::kSuccess;
}

} // namespace standin
