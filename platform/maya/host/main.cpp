#include "HostProgram.h"
#include "RuntimeFolder.h"

#include <QString>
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

// Qt's offscreen platform says this of every window it shows; it tells a headless run nothing.
const QLatin1String sizeHintsNotice("This plugin does not support propagateSizeHints()");
QtMessageHandler qtHandler = nullptr;

void withoutSizeHintsNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message != sizeHintsNotice && qtHandler)
        qtHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGTERM, endOnTerminate);
    // Headless unless the caller chose a display platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qtHandler = qInstallMessageHandler(withoutSizeHintsNotice);
    standin::RuntimeFolder runtimeFolder;
    standin::HostProgram program(argc, argv);
    return program.run();
}
