/*
 * Joins the arguments with single blanks, none before the first; no arguments give an empty
 * result.
 */
#include "EchoCommand.h"

namespace standin {

MStatus EchoCommand::doIt(const MArgList& arguments) {
    std::string text;
    for (unsigned int i = 0; i < arguments.length(); ++i)
        text += (i ? " " : "") + arguments.asString(i).str();
    setResult(MString(text));
    return MStatus::kSuccess;
}

} // namespace standin
