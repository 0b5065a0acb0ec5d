// One live frame of a take with 40 tools in the stand-in host, the plug-in's pieces in its process:
// ten each of the observer camera, the zoom-and-focus camera, the distance ruler and the Sinusoid,
// each tool's first input that takes a stick axis bound to the same stick. A frame is what the
// take's timer does: the devices read, every tool's frame, the host's clock set (which shows the
// recorded poses). Its cost is shown as a fraction of a 25 fps frame period (the goal is 1/20 or less); the
// host's clock alone is the contender, its ratio the share of the frame that needs no tool.

#include "PluginInHost.h"
#include "RatioReporter.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/Property.h"
#include "kiv/unidevice/SDLJoystickDevice.h"
#include "kiv/util/Singleton.h"

#include <maya/MAnimControl.h>

#include <QApplication>

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kiv::mrl::adaptor::maya::MayaAdaptorInterface;
using kiv::mrl::core::CoreImplementation;

constexpr double framePeriod = 1 / 25.0;
constexpr int toolsOfEachKind = 10;
const char* const toolKinds[] = {"ZozuziduRorErav", "RizoZerIzezaDav", "DistanceRuler", "Sinusoid"};

using kiv::bench::PluginInHost;

// A game controller of SDL's virtual driver, plugged in before the core looks for devices.
class Stick {
public:
    Stick()
        : stick(SDL_Init(SDL_INIT_JOYSTICK) == 0
                    ? SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1))
                    : nullptr) {
        if (!stick) {
            throw std::runtime_error(std::string("no virtual stick: ") + SDL_GetError());
        }
        SDL_JoystickSetVirtualAxis(stick, 0, 16384);
    }

private:
    SDL_Joystick* stick;
};

// The host process with the plug-in's pieces attached, the 40 tools bound to the stick and a take
// running from time 0; the take ends with the program.
class Studio {
public:
    Studio() {
        PluginInHost::run("currentUnit -time pal");
        PluginInHost::run("playbackOptions -min 0 -max 100000");
        CoreImplementation& core = *CoreImplementation::instance();
        for (const char* kind : toolKinds) {
            for (int copy = 0; copy < toolsOfEachKind; ++copy) {
                core.createTool(kind);
            }
        }
        bindToTheStick(core.getInstanceList(false));
        MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
        if (core.start() != 0) {
            throw std::runtime_error("the take did not start");
        }
    }
    ~Studio() { CoreImplementation::instance()->stop(); }

    // The take's next frame as its timer runs it.
    void frame() {
        time += framePeriod;
        CoreImplementation::instance()->tick(time);
        showTime();
    }
    void showTime() { MayaAdaptorInterface::instance()->setTime(time); }

private:
    static void bindToTheStick(const std::vector<kiv::mrl::core::Instance*>& tools) {
        auto* devices = kiv::util::Singleton<kiv::unidevice::DeviceHandler>::instance();
        kiv::unidevice::Device* stick = devices->getDevice(kiv::unidevice::SDLJoystickDevice::NAME, 0);
        if (!stick || tools.size() != std::size(toolKinds) * toolsOfEachKind) {
            throw std::runtime_error("no stick or not every tool");
        }
        int bound = 0;
        for (kiv::mrl::core::Instance* tool : tools) {
            bound += bindFirstAxisInput(*tool, stick->getControl(0)) ? 1 : 0;
        }
        // The distance rulers take no input.
        if (bound != 3 * toolsOfEachKind) {
            throw std::runtime_error("not every camera and Sinusoid took the stick");
        }
    }

    // Binding answers the control's type where the input accepts it, else 0.
    static bool bindFirstAxisInput(kiv::mrl::core::Instance& tool, kiv::unidevice::Control* axis) {
        for (int index = 0; index < tool.getPropertyCount(); ++index) {
            kiv::unidevice::Property* input = tool.getProperty(index);
            if (input->bindControl(axis) != 0) {
                return true;
            }
            input->bindControl(nullptr);
        }
        return false;
    }

    PluginInHost host;
    double time = 0;
};

Studio* studio = nullptr;

void reportFramePeriodShare(benchmark::State& state) {
    state.counters["of 25 fps frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * framePeriod,
        benchmark::Counter::Flags(benchmark::Counter::kIsRate | benchmark::Counter::kInvert));
}

void BM_LiveFrame(benchmark::State& state) {
    for (auto _ : state) {
        studio->frame();
    }
    reportFramePeriodShare(state);
}
BENCHMARK(BM_LiveFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_HostClock(benchmark::State& state) {
    for (auto _ : state) {
        studio->showTime();
    }
    reportFramePeriodShare(state);
}
BENCHMARK(BM_HostClock)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const Stick stick;
    Studio theStudio;
    studio = &theStudio;
    const int result = kiv::bench::runWithRatios(
        argc, argv,
        {{"host clock / live frame, 40 tools", "BM_HostClock/real_time", "BM_LiveFrame/real_time"}});
    studio = nullptr;
    return result;
}
