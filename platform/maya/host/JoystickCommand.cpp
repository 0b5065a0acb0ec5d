#include "JoystickCommand.h"

#include <standin/ArgParser.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace standin {

namespace {

constexpr int defaultAxes = 6;
constexpr int defaultButtons = 8;
// SDL allows no more on a virtual stick.
constexpr int mostControls = 255;

// The name the plug-in's input layer gives the thread that takes SDL's events off the queue and
// hands them to its stick devices.
constexpr const char* readerThreadName = "joystick reader";
// How long a value may take to reach the plug-in before the script fails: far beyond what a loaded
// machine needs, short enough that a reader that hangs ends the script.
constexpr std::chrono::seconds readerPatience(30);

// The sticks attached so far, opened so that their values can be set.
std::vector<SDL_Joystick*>& sticks() {
    static std::vector<SDL_Joystick*> attached;
    return attached;
}

// -1 maps to SDL's lowest raw value, 1 to its highest.
Sint16 rawAxis(double value) {
    return static_cast<Sint16>(std::lround(value < 0 ? value * 32768 : value * 32767));
}

MStatus attach(ArgParser& parser, int axes, int buttons) {
    if (axes < 0 || axes > mostControls || buttons < 0 || buttons > mostControls)
        return parser.fail("a stick has from 0 to " + std::to_string(mostControls) + " axes and buttons");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return parser.fail(std::string("SDL cannot start its joysticks: ") + SDL_GetError());
    const int deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, 0);
    SDL_Joystick* stick = deviceIndex < 0 ? nullptr : SDL_JoystickOpen(deviceIndex);
    if (!stick) {
        const std::string reason = SDL_GetError();
        if (deviceIndex >= 0)
            SDL_JoystickDetachVirtual(deviceIndex);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return parser.fail("SDL cannot attach a virtual stick: " + reason);
    }
    sticks().push_back(stick);
    MPxCommand::setResult(static_cast<int>(sticks().size() - 1));
    return MStatus::kSuccess;
}

bool readerRuns() {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == readerThreadName)
            return true;
    }
    return false;
}

// Returns once the plug-in's reader has taken every stick event SDL had queued, the new value's
// among them: SDL queues the value's event now, then a marker event; the reader takes events in
// order and hands each to its device before it takes the next, so once the marker is gone the
// device holds the value. Without a reader there is nobody to wait for: a plug-in loaded later reads
// the sticks' state as it starts.
MStatus awaitReader(ArgParser& parser) {
    if (!readerRuns())
        return MStatus::kSuccess;
    static const Uint32 markerType = SDL_RegisterEvents(1);
    if (markerType == static_cast<Uint32>(-1))
        return parser.fail("SDL has no event type left to mark a stick's new value");
    SDL_JoystickUpdate();
    SDL_Event marker{};
    marker.type = markerType;
    if (SDL_PushEvent(&marker) != 1)
        return parser.fail(std::string("SDL cannot queue the new value's marker: ") + SDL_GetError());
    const auto deadline = std::chrono::steady_clock::now() + readerPatience;
    while (SDL_HasEvent(markerType)) {
        if (std::chrono::steady_clock::now() > deadline) {
            SDL_FlushEvent(markerType);
            return parser.fail("the plug-in's stick reader did not take the new value within " +
                               std::to_string(readerPatience.count()) + " s");
        }
        SDL_Delay(1);
    }
    return MStatus::kSuccess;
}

} // namespace

MStatus JoystickCommand::doIt(const MArgList& arguments) {
    ArgParser parser("joystick", {{"at", "attach", 0},
                                  {"ax", "axes", 1},
                                  {"bs", "buttons", 1},
                                  {"i", "index", 1},
                                  {"a", "axis", 1},
                                  {"b", "button", 1},
                                  {"q", "query", 0}});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    if (parser.isSet("attach")) {
        int axes = defaultAxes;
        int buttons = defaultButtons;
        if (parser.isSet("axes") && !(status = parser.flagInt("axes", axes)))
            return status;
        if (parser.isSet("buttons") && !(status = parser.flagInt("buttons", buttons)))
            return status;
        if (!(status = parser.needPositional(0, 0, "nothing")))
            return status;
        return attach(parser, axes, buttons);
    }

    int index = 0;
    if (parser.isSet("index") && !(status = parser.flagInt("index", index)))
        return status;
    if (index < 0 || index >= static_cast<int>(sticks().size()))
        return parser.fail("there is no stick " + std::to_string(index) + "; attach one with -attach");
    SDL_Joystick* stick = sticks()[static_cast<std::size_t>(index)];
    const bool axis = parser.isSet("axis");
    if (axis == parser.isSet("button"))
        return parser.fail("give one -axis or one -button");
    int control = 0;
    if (!(status = parser.flagInt(axis ? "axis" : "button", control)))
        return status;
    const int count = axis ? SDL_JoystickNumAxes(stick) : SDL_JoystickNumButtons(stick);
    if (control < 0 || control >= count)
        return parser.fail(std::string("the stick has no ") + (axis ? "axis " : "button ") +
                           std::to_string(control));

    if (parser.isSet("query")) {
        if (!(status = parser.needPositional(0, 0, "nothing")))
            return status;
        SDL_JoystickUpdate();
        setResult(axis ? static_cast<int>(SDL_JoystickGetAxis(stick, control))
                       : static_cast<int>(SDL_JoystickGetButton(stick, control)));
        return MStatus::kSuccess;
    }
    if (!(status = parser.needPositional(1, 1, axis ? "the axis value" : "0 or 1")))
        return status;
    double value = 0;
    if (!ArgParser::toNumber(parser.positional()[0], value) || !(value >= -1 && value <= 1) ||
        (!axis && value != 0 && value != 1))
        return parser.fail(axis ? "an axis goes from -1 to 1" : "a button is 0 or 1");
    const int set =
        axis ? SDL_JoystickSetVirtualAxis(stick, control, rawAxis(value))
             : SDL_JoystickSetVirtualButton(stick, control, value == 1 ? SDL_PRESSED : SDL_RELEASED);
    if (set != 0)
        return parser.fail(std::string("SDL refused the value: ") + SDL_GetError());
    return awaitReader(parser);
}

void JoystickCommand::detachAll() {
    for (SDL_Joystick* stick : sticks()) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
        SDL_JoystickClose(stick);
        for (int device = 0; device < SDL_NumJoysticks(); ++device) {
            if (SDL_JoystickGetDeviceInstanceID(device) == id) {
                SDL_JoystickDetachVirtual(device);
                break;
            }
        }
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    sticks().clear();
}

} // namespace standin
