/*
 * Attaches one core to a scripted take host for the whole test process and resets both around each
 * case. A global GoogleTest environment builds the host, the core and the probe tools once and
 * keeps them in static members, which the fixture's accessors hand out. The host and the take
 * tools write into one event log, and the tools read the one script that a case fills in.
 */
#include "TakeCore.h"

#include "ProbeRegistry.h"

#include "runtime/Core.h"
#include "runtime/InstanceReference.h"
#include "runtime/Plugin.h"
#include "runtime/ResourceBundle.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include <cstdlib>

namespace kiv::mrl::core::test {
namespace {

// The core attached once, as the plug-in's load does it: the resource bundle registered first.
class AttachedTakeCore : public testing::Environment {
public:
    void SetUp() override {
        // The last argument 0 keeps a platform that the caller's environment already names.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        registerResourceBundle();
        // HOME has to point at the temporary folder before the core attaches, or its per-user
        // files would land in the real one.
        home = std::make_unique<TemporaryHome>();
        adaptor = std::make_unique<TakeAdaptor>();
        core = attach(*adaptor);
        gui::commoncontrol::Modes::silentmode = true;
        probes = std::make_unique<ProbeRegistry>("TakeProbes");
        script = std::make_shared<TakeScript>();
        descriptor = new TakeProbePlugin(takeTool, probes->log, adaptor->log, script);
        Plugin::instanciate(probes->library, descriptor);
        probes->addTool(hiddenTool, [](ProbeToolPlugin& tool) { tool.hidden = true; });
        probes->addTool(blankNamedTool);
        probes->addTool(nodelessTool, [](ProbeToolPlugin& tool) {
            tool.createsNodes = false;
            tool.aliases = {"Bare"};
        });
    }

    void TearDown() override {
        // The core holds on to the adaptor by reference, so it detaches before the adaptor goes;
        // HOME is put back last.
        detach();
        probes.reset();
        descriptor->destroyMe();
        adaptor.reset();
        home.reset();
    }

    static inline std::unique_ptr<TemporaryHome> home;
    static inline std::unique_ptr<TakeAdaptor> adaptor;
    static inline std::unique_ptr<ProbeRegistry> probes;
    static inline std::shared_ptr<TakeScript> script;
    static inline TakeProbePlugin* descriptor = nullptr;
    static inline CoreImplementation* core = nullptr;
};

// The initializer registers the environment before main runs; GoogleTest then owns and deletes the
// object.
const auto* const environment = testing::AddGlobalTestEnvironment(new AttachedTakeCore);

} // namespace

std::vector<std::string> undoLabels(const ScriptedAdaptor& host) {
    std::vector<std::string> labels;
    for (const ScriptedAdaptor::UndoEntry& entry : host.undoList) {
        labels.push_back(entry.label);
    }
    return labels;
}

// The script is overwritten in place, not replaced, because the descriptor and its tools hold
// pointers to this same object.
void TakeCoreTest::SetUp() {
    TakeAdaptor& host = adaptor();
    host.fps = 25;
    host.time = 0;
    host.sliderSpan = {0, 1000};
    host.viewportUpdates = true;
    host.unrecordable.clear();
    *AttachedTakeCore::script = TakeScript();
}

void TakeCoreTest::TearDown() {
    // A case's callback may capture locals of a test body that has already returned, so it goes
    // before anything below can set a host time.
    adaptor().onSetTime = nullptr;
    core().stop();
    core().setSlowMotionFactor(1);
    core().resetContent();
    settle();
    adaptor().flushUndoBuffer();
    adaptor().calls.clear();
    adaptor().dividers.clear();
    adaptor().spans.clear();
    // Cleared after the stop and the reset, so that events they cause don't reach the next case.
    log().events.clear();
}

CoreImplementation& TakeCoreTest::core() {
    return *AttachedTakeCore::core;
}

TakeAdaptor& TakeCoreTest::adaptor() {
    return *AttachedTakeCore::adaptor;
}

TakeScript& TakeCoreTest::script() {
    return *AttachedTakeCore::script;
}

ProbeLog& TakeCoreTest::probeLog() {
    return *AttachedTakeCore::probes->log;
}

InstanceReference* TakeCoreTest::createTool(const std::string& name, InstanceReference* parent) {
    return core().createInstance(takeTool, name, parent);
}

} // namespace kiv::mrl::core::test
