#include "HostProgram.h"
#include "RuntimeFolder.h"

#include <QtGlobal>

int main(int argc, char** argv) {
    // Headless unless the caller chose a display platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standin::RuntimeFolder runtimeFolder;
    standin::HostProgram program(argc, argv);
    return program.run();
}
