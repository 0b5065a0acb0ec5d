// The plug-in of `make run`, never installed: the delivered plug-in with one more tool, the mover,
// whose helper follows a known path during takes, and a command that tells a script whether a take
// or a re-simulation still runs.

#include "MoverProbe.h"

#include "adaptors/maya/plugin/PluginLifecycle.h"

#include "runtime/CoreInterface.h"
#include "runtime/Library.h"
#include "runtime/Plugin.h"

#include <maya/MFnPlugin.h>
#include <maya/MPxCommand.h>
#include <maya/MTypes.h>

#include <memory>

namespace {

using kiv::mrl::adaptor::maya::test::MoverProbePlugin;

// The mover's descriptor in a library of its own, for as long as the plug-in is loaded.
class MoverTool {
public:
    MoverTool()
        : library(new kiv::mrl::core::Library(nullptr, "Example")),
          mover(new MoverProbePlugin("Mover", std::make_shared<kiv::mrl::core::test::ProbeLog>(),
                                     std::make_shared<kiv::mrl::core::test::TakeLog>(),
                                     std::make_shared<kiv::mrl::core::test::TakeScript>())) {
        kiv::mrl::core::Plugin::instanciate(library, mover);
    }
    MoverTool(const MoverTool&) = delete;
    MoverTool& operator=(const MoverTool&) = delete;
    ~MoverTool() {
        library->destroyMe();
        mover->destroyMe();
    }

private:
    kiv::mrl::core::Library* library;
    MoverProbePlugin* mover;
};

std::unique_ptr<MoverTool>& moverTool() {
    static std::unique_ptr<MoverTool> tool;
    return tool;
}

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
    moverTool() = std::make_unique<MoverTool>();
    MStatus status = kiv::mrl::adaptor::maya::initializeAdaptor(plugin);
    if (status) {
        status = MFnPlugin(plugin).registerCommand("VexloExampleTakeRunning", TakeRunning::creator);
    }
    if (!status) {
        moverTool().reset();
    }
    return status;
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject plugin) {
    MFnPlugin(plugin).deregisterCommand("VexloExampleTakeRunning");
    const MStatus status = kiv::mrl::adaptor::maya::uninitializeAdaptor(plugin);
    moverTool().reset();
    return status;
}
