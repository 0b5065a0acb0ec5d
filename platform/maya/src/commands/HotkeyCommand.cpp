/*
 * Gathers the modifier flags into one bit mask, then either looks up the command bound to a key
 * with those modifiers or binds one. Both paths use the same mask, so a query must repeat the
 * modifiers given when binding.
 */
#include "HotkeyCommand.h"

#include <standin/ArgParser.h>
#include <standin/Hotkeys.h>

namespace standin {

namespace {

// A query cannot name the key "-" itself, since a word beginning with "-" reads as a flag.
std::string queriedKey(const std::string& name) {
    return name == "Dash" ? "-" : name;
}

} // namespace

MStatus HotkeyCommand::doIt(const MArgList& arguments) {
    ArgParser parser("hotkey", {{"q", "query", 0},
                                {"k", "keyShortcut", 1},
                                {"ctl", "ctrlModifier", 0},
                                {"alt", "altModifier", 0},
                                {"sht", "shiftModifier", 0},
                                {"n", "name", 1}});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    int modifiers = Hotkeys::None;
    modifiers |= parser.isSet("ctrlModifier") ? Hotkeys::Control : 0;
    modifiers |= parser.isSet("altModifier") ? Hotkeys::Alt : 0;
    modifiers |= parser.isSet("shiftModifier") ? Hotkeys::Shift : 0;
    if (parser.isSet("query")) {
        status = parser.needPositional(0, 1, "the key");
        if (!status)
            return status;
        // In a query -name holds the key, whereas in a binding it holds the command. A key given
        // as a plain word takes precedence over -name.
        const std::string key =
            queriedKey(parser.positional().empty() ? parser.flagText("name") : parser.positional()[0]);
        if (key.empty())
            return parser.fail("-query needs the key");
        setResult(MString(Hotkeys::instance().binding(key, modifiers)));
        return MStatus::kSuccess;
    }
    // A stray word is reported first; the flags are checked only if there was none.
    status = parser.needPositional(0, 0, "flags only");
    if (status && (!parser.isSet("keyShortcut") || !parser.isSet("name")))
        status = parser.fail("binding a key needs -k KEY and -name NAMECOMMAND");
    if (!status)
        return status;
    // The check above asks whether -name was given, not whether it has text, so an empty name gets
    // through to unbind the key.
    Hotkeys::instance().bind(parser.flagText("keyShortcut"), modifiers, parser.flagText("name"));
    return MStatus::kSuccess;
}

} // namespace standin
