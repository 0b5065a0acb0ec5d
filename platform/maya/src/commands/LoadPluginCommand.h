#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "loadPlugin PATH": loads the library and runs its initializePlugin; the result is the plug-in's name.
class LoadPluginCommand : public MPxCommand {
public:
    static void* creator() { return new LoadPluginCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
