/*
 * Answers questions about the shelf or presses one of its buttons. -tabs is looked at first and
 * takes no tab, then -press, then -images and -commands, which share one loop over the tab's
 * buttons; of several modes given together, the first in that order wins.
 */
#include "ShelfCommand.h"

#include <standin/ArgParser.h>
#include <standin/Shelf.h>

namespace standin {

MStatus ShelfCommand::doIt(const MArgList& arguments) {
    ArgParser parser("shelf",
                     {{"t", "tabs", 0}, {"c", "commands", 0}, {"i", "images", 0}, {"p", "press", 1}});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    Shelf& shelf = Shelf::instance();
    if (parser.isSet("tabs")) {
        status = parser.needPositional(0, 0, "no tab");
        if (!status)
            return status;
        MStringArray names;
        for (const ShelfTab& tab : shelf.tabs())
            names.append(MString(tab.name));
        setResult(names);
        return MStatus::kSuccess;
    }
    status = parser.needPositional(1, 1, "the tab");
    if (!status)
        return status;
    const std::string& tabName = parser.positional()[0];
    if (parser.isSet("press")) {
        int button = 0;
        status = parser.flagInt("press", button);
        // The sign is checked before the cast: -1 as a size_t would become a huge button number.
        if (status && button < 0)
            status = parser.fail("-press needs a button number from 0");
        return status ? shelf.press(tabName, static_cast<size_t>(button)) : status;
    }
    // The tab is looked up before the mode is checked, so an unknown tab is reported even without
    // a mode flag.
    const ShelfTab* tab = shelf.find(tabName);
    if (!tab)
        return parser.fail("no shelf tab " + tabName);
    const bool images = parser.isSet("images");
    if (!images && !parser.isSet("commands"))
        return parser.fail("needs -tabs, -commands, -images or -press");
    MStringArray values;
    for (const ShelfButton& button : tab->buttons)
        values.append(MString(images ? button.image : button.command));
    setResult(values);
    return MStatus::kSuccess;
}

} // namespace standin
