#include "DialogCommand.h"

#include "ModalAnswerer.h"

#include <standin/ArgParser.h>

namespace standin {

MStatus DialogCommand::doIt(const MArgList& arguments) {
    ArgParser parser("dialog", {{"a", "answer", 1}});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    if (!parser.isSet("answer"))
        return parser.fail("give the button's text with -answer");
    if (!(status = parser.needPositional(0, 0, "nothing")))
        return status;
    const std::string text = parser.flagText("answer");
    if (text.empty())
        return parser.fail("a button's text is not empty");
    ModalAnswerer::chooseNextAnswer(text);
    return MStatus::kSuccess;
}

} // namespace standin
