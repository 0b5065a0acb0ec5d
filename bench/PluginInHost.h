#pragma once

// The stand-in host's process with the plug-in's pieces attached as its load attaches them, under a
// home of its own, and host command lines run in it; for benchmarks that drive tools through the
// core, the adaptor and the stand-in host.

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/commands/VexloUndoWrapper.h"

#include "runtime/CoreImplementation.h"
#include "runtime/ResourceBundle.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include <standin/CommandRegistry.h>
#include <standin/CommandResult.h>
#include <standin/Dispatcher.h>
#include <standin/UndoQueue.h>

#include <maya/MAnimControl.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace kiv::bench {

class PluginInHost {
public:
    PluginInHost() {
        setenv("HOME", home.path().toUtf8().constData(), 1);
        mrl::core::registerResourceBundle();
        standin::CommandRegistry::instance().add("VexloUndoWrapperII", mrl::adaptor::maya::VexloUndoWrapper::creator,
                                                 undoCommandOwner);
        mrl::adaptor::maya::MayaAdaptorInterface::instance();
        gui::commoncontrol::Modes::silentmode = true;
    }
    ~PluginInHost() {
        standin::UndoQueue::instance().flush();
        mrl::adaptor::maya::MayaAdaptorInterface::instance()->detach();
        standin::CommandRegistry::instance().remove("VexloUndoWrapperII", undoCommandOwner);
    }
    PluginInHost(const PluginInHost&) = delete;
    PluginInHost& operator=(const PluginInHost&) = delete;

    static void run(const std::string& line) {
        standin::CommandResult result;
        const MStatus status = standin::Dispatcher::instance().execute(line, {}, result);
        if (!status) {
            throw std::runtime_error("the host refused: " + line + ": " + status.errorString().asChar());
        }
    }

    // Re-simulates the scene's take from its start, as the user's command does, to its end.
    static void resimulateFromTheStart(double takeLength) {
        mrl::core::CoreImplementation& core = *mrl::core::CoreImplementation::instance();
        MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
        if (core.resimulate(0, takeLength) != 0) {
            throw std::runtime_error("the take was not re-simulated");
        }
        while (!core.resimulatestep()) {
        }
        core.resimulatestop();
    }

private:
    // The owner of the command the adaptor's undo entries run, as the plug-in's load registers it.
    static constexpr int undoCommandOwner = 1;

    QTemporaryDir home;
};

} // namespace kiv::bench
