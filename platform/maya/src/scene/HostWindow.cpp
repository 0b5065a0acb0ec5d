/*
 * Holds the main window pointer, null until one is set, and a running count of refreshes for the
 * whole process.
 */
#include <standin/HostWindow.h>

namespace standin {

namespace {

QWidget* window = nullptr;
unsigned long refreshes = 0;

} // namespace

QWidget* HostWindow::mainWindow() {
    return window;
}

void HostWindow::setMainWindow(QWidget* mainWindow) {
    window = mainWindow;
}

void HostWindow::countRefresh() {
    ++refreshes;
}

unsigned long HostWindow::refreshCount() {
    return refreshes;
}

} // namespace standin
