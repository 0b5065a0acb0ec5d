#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "unloadPlugin NAME": runs the plug-in's uninitializePlugin and closes its library.
class UnloadPluginCommand : public MPxCommand {
public:
    static void* creator() { return new UnloadPluginCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
