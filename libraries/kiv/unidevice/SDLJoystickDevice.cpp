#include "kiv/unidevice/SDLJoystickDevice.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/ControlList.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/util/Singleton.h"

#include <SDL.h>

#include <pthread.h>

#include <algorithm>
#include <string>
#include <system_error>

namespace kiv::unidevice {

// Defined in this order so that the reader is stopped before the list it reads goes.
std::vector<SDLJoystickDevice*> SDLJoystickDevice::devices;
std::atomic<bool> SDLJoystickDevice::done(false);
SDLJoystickDevice::Reader SDLJoystickDevice::m_eventLoop;

namespace {

constexpr double controlThreshold = 0.1;
// How long the reader waits for an event before it looks at its stop flag again.
constexpr int readerWaitMilliseconds = 100;

bool isJoystickEvent(Uint32 type) {
    return type >= SDL_JOYAXISMOTION && type <= SDL_JOYBUTTONUP;
}

SDL_JoystickID joystickOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_JOYAXISMOTION:
        return event.jaxis.which;
    case SDL_JOYBALLMOTION:
        return event.jball.which;
    case SDL_JOYHATMOTION:
        return event.jhat.which;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        return event.jbutton.which;
    default:
        return -1;
    }
}

// Both ends of the signed 16-bit range reach exactly -1 and +1.
double axisValue(Sint16 value) {
    return value < 0 ? value / 32768.0 : value / 32767.0;
}

// The hat's "X axis" control carries the vertical direction (up negative) and its "Y axis" control
// the horizontal one (left negative); diagonals share 1/sqrt(2). Positions SDL never reports, such
// as up and down at once, read as centred.
struct HatValues {
    double x;
    double y;
};

HatValues hatValues(Uint8 position) {
    constexpr double diagonal = 0.7071067811865475;
    switch (position) {
    case SDL_HAT_UP:
        return {-1, 0};
    case SDL_HAT_RIGHT:
        return {0, 1};
    case SDL_HAT_RIGHTUP:
        return {-diagonal, diagonal};
    case SDL_HAT_DOWN:
        return {1, 0};
    case SDL_HAT_RIGHTDOWN:
        return {diagonal, diagonal};
    case SDL_HAT_LEFT:
        return {0, -1};
    case SDL_HAT_LEFTUP:
        return {-diagonal, -diagonal};
    case SDL_HAT_LEFTDOWN:
        return {diagonal, -diagonal};
    default:
        return {0, 0};
    }
}

DeviceHandler& registry() {
    return *util::Singleton<DeviceHandler>::instance();
}

} // namespace

int SDLJoystickDevice::loadJoysticks() {
    static bool loaded = false;
    if (loaded)
        return 0;
    // SDL would otherwise take the interrupt and termination signals over from the host process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const int initialised = SDL_Init(SDL_INIT_JOYSTICK);
    if (initialised < 0)
        return initialised;
    for (int joystick = 0; joystick < SDL_NumJoysticks(); ++joystick)
        devices.push_back(new SDLJoystickDevice(joystick));
    loaded = true;
    done = false;
    return m_eventLoop.start() ? 0 : -1;
}

void SDLJoystickDevice::stopReader() {
    m_eventLoop.stop();
}

SDLJoystickDevice::SDLJoystickDevice(int joystickIndex) : Device(true), opened(false), instance(-1) {
    SDL_Joystick* joystick = SDL_JoystickOpen(joystickIndex);
    if (!joystick)
        return;
    opened = true;
    instance = SDL_JoystickInstanceID(joystick);
    name = NAME;
    // Searching with no index of its own, the device never finds itself.
    index = -1;
    index = freeIndex();
    registerMeAtDriver(registry().getDriver(DummyDriver::NAME));

    for (int axis = 0; axis < SDL_JoystickNumAxes(joystick); ++axis)
        addControl(axes, "Axis", axis, "Axis " + std::to_string(axis), Control::TYPE_FINITE);
    const int hatCount = SDL_JoystickNumHats(joystick);
    for (int hat = 0; hat < hatCount; ++hat)
        addControl(hats, "Hat", 2 * hat, "Hat (X axis)", Control::TYPE_TRINARY);
    for (int hat = 0; hat < hatCount; ++hat)
        addControl(hats, "Hat", 2 * hat + 1, "Hat (Y axis)", Control::TYPE_TRINARY);
    for (int button = 0; button < SDL_JoystickNumButtons(joystick); ++button)
        addControl(buttons, "Button", button, "Button " + std::to_string(button), Control::TYPE_BINARY);
    holdState();
}

// A stick held away from its rest when the devices are made reads so at once, not only once it
// moves: a take started right away would otherwise read its first frames at rest. The events of
// this update reach the reader later with the same values.
void SDLJoystickDevice::holdState() {
    SDL_JoystickUpdate();
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instance);
    for (std::size_t axis = 0; axis < axes.size(); ++axis)
        axes[axis]->setValue(axisValue(SDL_JoystickGetAxis(joystick, static_cast<int>(axis))));
    for (std::size_t hat = 0; hat < hats.size() / 2; ++hat)
        setHat(hat, SDL_JoystickGetHat(joystick, static_cast<int>(hat)));
    for (std::size_t button = 0; button < buttons.size(); ++button)
        buttons[button]->setValue(
            SDL_JoystickGetButton(joystick, static_cast<int>(button)) == SDL_PRESSED ? 1.0 : 0.0);
}

void SDLJoystickDevice::setHat(std::size_t hat, Uint8 position) {
    const HatValues values = hatValues(position);
    hats[hat]->setValue(values.x);
    hats[hats.size() / 2 + hat]->setValue(values.y);
}

SDLJoystickDevice::~SDLJoystickDevice() {
    stopReader();
    devices.erase(std::remove(devices.begin(), devices.end(), this), devices.end());
}

int SDLJoystickDevice::numControls() const {
    return static_cast<int>(axes.size() + hats.size() + buttons.size());
}

Control* SDLJoystickDevice::getControl(int position) {
    if (position < 0)
        return nullptr;
    std::size_t rest = static_cast<std::size_t>(position);
    for (const Controls* list : {&axes, &hats, &buttons}) {
        if (rest < list->size())
            return (*list)[rest].get();
        rest -= list->size();
    }
    return nullptr;
}

bool SDLJoystickDevice::update(void* data) {
    if (!data)
        return true;
    const SDL_Event& event = *static_cast<const SDL_Event*>(data);
    switch (event.type) {
    case SDL_JOYAXISMOTION:
        if (Control* axis = controlAt(axes, event.jaxis.axis))
            axis->setValue(axisValue(event.jaxis.value));
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (Control* button = controlAt(buttons, event.jbutton.button))
            button->setValue(event.jbutton.state == SDL_PRESSED ? 1.0 : 0.0);
        break;
    case SDL_JOYHATMOTION:
        if (event.jhat.hat < hats.size() / 2)
            setHat(event.jhat.hat, event.jhat.value);
        break;
    default:
        break;
    }
    return true;
}

bool SDLJoystickDevice::prepareDetect(void*) {
    return true;
}

Control* SDLJoystickDevice::detect(const std::vector<Control*>* excluded, void*) {
    return detectAmongControls(excluded);
}

void SDLJoystickDevice::clear() {
    clearControls();
}

void SDLJoystickDevice::readEvents(std::promise<void>& running) {
    // Named, so that it can be told apart in the host process's thread list.
    pthread_setname_np(pthread_self(), readerThreadName);
    running.set_value();
    SDL_Event event;
    while (!done) {
        if (!SDL_WaitEventTimeout(&event, readerWaitMilliseconds) || !isJoystickEvent(event.type))
            continue;
        if (SDLJoystickDevice* device = deviceFor(joystickOf(event)))
            device->update(&event);
    }
}

SDLJoystickDevice* SDLJoystickDevice::deviceFor(std::int32_t joystickInstance) {
    for (SDLJoystickDevice* device : devices)
        if (device->opened && device->instance == joystickInstance)
            return device;
    return nullptr;
}

void SDLJoystickDevice::addControl(Controls& list, const std::string& controlName, int controlIndex,
                                   const std::string& controlDescription, int type) {
    list.push_back(std::make_unique<Control>(this, type, controlThreshold));
    Control& control = *list.back();
    control.name = controlName;
    control.index = controlIndex;
    control.description = controlDescription;
}

int SDLJoystickDevice::freeIndex() const {
    int candidate = 0;
    while (registry().getDevice(name, candidate))
        ++candidate;
    return candidate;
}

SDLJoystickDevice::Reader::~Reader() {
    stop();
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

// Returns once the reader runs under its name, so that whoever sets a stick's value afterwards can
// wait for the reader to take it.
bool SDLJoystickDevice::Reader::start() {
    std::promise<void> running;
    std::future<void> named = running.get_future();
    try {
        task =
            std::async(std::launch::async, [running = std::move(running)]() mutable { readEvents(running); });
    } catch (const std::system_error&) {
        return false;
    }
    named.wait();
    return true;
}

void SDLJoystickDevice::Reader::stop() {
    if (!task.valid())
        return;
    done = true;
    task.wait();
    task = std::future<void>();
}

} // namespace kiv::unidevice
