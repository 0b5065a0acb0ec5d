/*
 * Reads a tool name and an optional second value from a command's argument list.
 */
#include "adaptors/maya/commands/CommandArguments.h"

#include <maya/MString.h>

namespace kiv::mrl::adaptor::maya {

ToolNameArguments::ToolNameArguments(const MArgList& arguments) {
    const unsigned int flag = arguments.flagIndex("n", "name");
    if (flag == MArgList::kInvalidArgIndex) {
        return;
    }
    unsigned int index = flag + 1;
    MString value;
    if (!arguments.get(index, value)) {
        return;
    }
    nameValue = value.str();
    // get() advances index, so the position is kept to read the same argument as text and as a
    // number: in "-n arm 1" both reads use index 2.
    unsigned int numberIndex = index;
    if (arguments.get(index, value)) {
        secondValue = value.str();
    }
    int number = 0;
    if (arguments.get(numberIndex, number)) {
        secondNumber = number;
    }
}

} // namespace kiv::mrl::adaptor::maya
