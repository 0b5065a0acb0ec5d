#include "HostProgram.h"
#include "RuntimeFolder.h"

#include <QtGlobal>

#include <csignal>

namespace {

// SIGTERM ends the host at once, as by default, also while a script or a frame hangs. Installed
// first, it stays: the joystick library puts its own handler, which only queues a quit event that
// nothing reads, only where none is installed.
extern "C" void endOnTerminate(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGTERM, endOnTerminate);
    // Headless unless the caller chose a display platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standin::RuntimeFolder runtimeFolder;
    standin::HostProgram program(argc, argv);
    return program.run();
}
