/*
 * Detaches the core in the middle of a re-simulation and checks that the take is closed before the
 * tools and the host are let go. The case starts a take from 0 to 400, runs the Qt event loop
 * until the probe has logged a frame, and only then detaches. Afterwards the logs must show one
 * end, one stop of the recording and no live probe.
 */
#include "ProbeRegistry.h"
#include "TakeAdaptor.h"
#include "TakeProbe.h"

#include "runtime/Core.h"
#include "runtime/CoreImplementation.h"
#include "runtime/InstanceReference.h"
#include "runtime/ResourceBundle.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kiv::mrl::core::test {
namespace {

// Detaching is once per process, so this program holds this one case.
TEST(CoreDetachTakeTest, DetachingEndsARunningRe_simulationFirst) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    registerResourceBundle();
    TemporaryHome home;
    TakeAdaptor adaptor;
    adaptor.fps = 25;
    CoreImplementation* core = attach(adaptor);
    ASSERT_NE(core, nullptr);
    gui::commoncontrol::Modes::silentmode = true;
    auto probes = std::make_unique<ProbeRegistry>("TakeProbes");
    auto script = std::make_shared<TakeScript>();
    script->frameMilliseconds = 1;
    auto* descriptor = new TakeProbePlugin("TakeProbe", probes->log, adaptor.log, script);
    Plugin::instanciate(probes->library, descriptor);
    ASSERT_NE(core->createInstance("TakeProbe", "Car", nullptr), nullptr);
    adaptor.flushUndoBuffer();
    // A starting time other than 0 makes the last logged host time of 0 below meaningful.
    adaptor.time = 7;

    ASSERT_EQ(core->resimulate(0, 400), 0);
    QElapsedTimer clock;
    clock.start();
    // The take advances while events are processed. The limit of 60 seconds turns a take that
    // yields no frame into a failed assertion instead of an endless wait.
    while (adaptor.log->frameTimes().empty() && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    ASSERT_FALSE(adaptor.log->frameTimes().empty());
    detach();

    EXPECT_FALSE(core->isResimulating());
    EXPECT_FALSE(core->isRecording());
    EXPECT_EQ(adaptor.log->of(TakeEvent::Kind::End).size(), 1u);
    EXPECT_EQ(std::count(adaptor.calls.begin(), adaptor.calls.end(), "stopRecording"), 1);
    EXPECT_EQ(adaptor.log->of(TakeEvent::Kind::HostTime).back().time, 0);
    EXPECT_FALSE(adaptor.isAcceptingUndo());
    EXPECT_EQ(probes->log->live, 0);
    // The registry goes first because its library was given the descriptor, which this case made
    // and has to destroy itself.
    probes.reset();
    descriptor->destroyMe();
}

} // namespace
} // namespace kiv::mrl::core::test
