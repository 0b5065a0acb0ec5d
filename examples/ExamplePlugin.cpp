// The plug-in of `make run`, never installed: the delivered plug-in with a command that tells a
// script whether a take or a re-simulation still runs.

#include "PluginWithCommand.h"

#include "runtime/CoreInterface.h"

#include <maya/MPxCommand.h>
#include <maya/MTypes.h>

namespace {

// "VexloExampleTakeRunning": 1 while a take or a re-simulation runs, for "wait -while".
class TakeRunning : public MPxCommand {
public:
    static void* creator() { return new TakeRunning; }

    MStatus doIt(const MArgList&) override {
        setResult(kiv::mrl::core::CoreInterface::cip()->isRecording());
        return MStatus::kSuccess;
    }
};

} // namespace

PLUGIN_EXPORT MStatus initializePlugin(MObject plugin) {
    return tovrin::example::initializeWithCommand(plugin, "VexloExampleTakeRunning", TakeRunning::creator);
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject plugin) {
    return tovrin::example::uninitializeWithCommand(plugin, "VexloExampleTakeRunning");
}
