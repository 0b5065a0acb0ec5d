/*
 * Checks the whole command line before handing anything to ModalAnswerer, so a line that is
 * refused leaves no choice behind for a later dialog.
 */
#include "DialogCommand.h"

#include "ModalAnswerer.h"

#include <standin/ArgParser.h>

namespace standin {

MStatus DialogCommand::doIt(const MArgList& arguments) {
    ArgParser parser("dialog", {{"a", "answer", 1}, {"p", "picture", 1}});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    if (!parser.isSet("answer") && !parser.isSet("picture"))
        return parser.fail("give the button's text with -answer, or a picture's file with -picture");
    if (!(status = parser.needPositional(0, 0, "nothing")))
        return status;
    // Empty stands for an absent flag further down, so a flag given with empty text is refused
    // first.
    const std::string text = parser.isSet("answer") ? parser.flagText("answer") : "";
    if (parser.isSet("answer") && text.empty())
        return parser.fail("a button's text is not empty");
    const std::string file = parser.isSet("picture") ? parser.flagText("picture") : "";
    if (parser.isSet("picture") && file.empty())
        return parser.fail("a picture's file name is not empty");
    if (!text.empty())
        ModalAnswerer::chooseNextAnswer(text);
    // Not an alternative to the answer: one line may give both flags, and both are then passed on.
    if (!file.empty())
        ModalAnswerer::pictureNext(file);
    return MStatus::kSuccess;
}

} // namespace standin
