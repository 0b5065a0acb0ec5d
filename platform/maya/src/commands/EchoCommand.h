#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "echo TEXT…": the words, separated by blanks, as the result.
class EchoCommand : public MPxCommand {
public:
    static void* creator() { return new EchoCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
