/*
 * Turns the modifier flags into a bit mask and passes the key to Hotkeys.
 */
#include "PressKeyCommand.h"

#include <standin/ArgParser.h>
#include <standin/Hotkeys.h>

namespace standin {

MStatus PressKeyCommand::doIt(const MArgList& arguments) {
    ArgParser parser("pressKey",
                     {{"ctl", "ctrlModifier", 0}, {"alt", "altModifier", 0}, {"sht", "shiftModifier", 0}});
    MStatus status = parser.parse(arguments, 1, 1, "the key");
    if (!status)
        return status;
    // The flags combine: -ctl with -sht gives Control | Shift.
    int modifiers = Hotkeys::None;
    modifiers |= parser.isSet("ctrlModifier") ? Hotkeys::Control : 0;
    modifiers |= parser.isSet("altModifier") ? Hotkeys::Alt : 0;
    modifiers |= parser.isSet("shiftModifier") ? Hotkeys::Shift : 0;
    status = Hotkeys::instance().press(parser.positional()[0], modifiers);
    // A failed press is reported again through the parser, like the command's other errors.
    return status ? status : parser.fail(status.errorString().str());
}

} // namespace standin
