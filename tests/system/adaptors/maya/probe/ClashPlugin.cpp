// A plug-in for the adaptor's tests that already owns one of the adaptor's command names, so that
// the adaptor's load fails partway through its registrations.

#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>

namespace {

class TakenName : public MPxCommand {
public:
    static void* creator() { return new TakenName; }
    MStatus doIt(const MArgList&) override {
        setResult("the clash plug-in's command");
        return MStatus::kSuccess;
    }
};

} // namespace

PLUGIN_EXPORT MStatus initializePlugin(MObject plugin) {
    return MFnPlugin(plugin, "Tests", "1.0").registerCommand("VexloCloneToolCmd", TakenName::creator);
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject plugin) {
    return MFnPlugin(plugin).deregisterCommand("VexloCloneToolCmd");
}
