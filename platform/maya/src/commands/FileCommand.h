#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "file -new", "file -open PATH", "file -import PATH [-namespace NS]", "file -save [PATH]",
// "file -query -sceneName".
class FileCommand : public MPxCommand {
public:
    static void* creator() { return new FileCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
